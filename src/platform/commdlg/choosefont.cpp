// ChooseFont: the installed fonts with their styles, sizes, underline and strike-out, the sixteen
// standard colours and a sample; or the choice a test pushed.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <deque>
#include "platform/commdlg/commdlg.h"
#include "platform/user/internal.h"

namespace {

// First in, first out: each ChooseFont call that gets past its null checks takes one choice while
// there are any.
std::deque<FontChoice>& FontChoiceQueue() {
    static std::deque<FontChoice> value;
    return value;
}

struct NamedColour {
    const char* name;
    COLORREF colour;
};
// The order matters: the colour box is filled from this table in sequence, so a row of the box is
// an index here, both for NearestColour's result and for Colour(). The loop in NearestColour has
// the count of 16 written out and must change with the table.
const NamedColour kColours[16] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Compares squared distances in RGB and returns an index into kColours. RGB(200, 0, 0) is 72 * 72
// = 5184 from Maroon but 55 * 55 = 3025 from Red, so it gives Red. On a tie the earlier entry
// stays: RGB(64, 0, 0) is as far from Black as from Maroon and gives Black.
int NearestColour(COLORREF c) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        long dr = GetRValue(c) - GetRValue(kColours[i].colour), dg = GetGValue(c) - GetGValue(kColours[i].colour),
             db = GetBValue(c) - GetBValue(kColours[i].colour);
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

// Falls back to 96 dots per inch when there is no screen.
double ScreenDpi() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

// The sign of lfHeight is dropped, so cell and character heights are converted alike: -16 at 96
// dpi is 16 * 72 / 96 = 12 points. A height of 0, which leaves the size open, counts as 12.
int PointsOf(const LOGFONT& lf) {
    if (lf.lfHeight == 0) return 12;
    return static_cast<int>(std::lround(std::abs(lf.lfHeight) * 72.0 / ScreenDpi()));
}

// The fonts dialog, built from Qt widgets; every text in it is plain.
class FontDialog {
public:
    // Builds the widgets, fills the family list, then connects the signals and only then calls
    // Initialise. Filling the list before connecting keeps FillStyles and Update from running
    // while families are still being added.
    FontDialog(const CHOOSEFONT& cf, const LOGFONT& initial)
        : cf_(cf), initial_(initial), dialog_(user::OwnerWidget(cf.hwndOwner)) {
        dialog_.setWindowTitle(QStringLiteral("Font"));
        auto* grid = new QGridLayout(&dialog_);
        // Each label's mnemonic (Alt+F, Alt+Y, Alt+S, Alt+C) takes the focus to its list or field.
        auto label = [](const char* text, QWidget* buddy) {
            auto* l = new QLabel(QString::fromLatin1(text));
            l->setBuddy(buddy);
            return l;
        };
        grid->addWidget(label("&Font:", &families_), 0, 0);
        grid->addWidget(label("Font st&yle:", &styles_), 0, 1);
        grid->addWidget(label("&Size:", &size_), 0, 2);
        grid->addWidget(&families_, 1, 0);
        grid->addWidget(&styles_, 1, 1);
        grid->addWidget(&size_, 1, 2, Qt::AlignTop);
        int minSize = 5, maxSize = 50;
        // Bounds that make no range are pulled into one: a minimum below 1 becomes 1, and a
        // maximum below the minimum is raised to it, so 10 and 8 allow just 10.
        if (cf.Flags & CF_LIMITSIZE) minSize = std::max(1, cf.nSizeMin), maxSize = std::max(minSize, cf.nSizeMax);
        size_.setRange(minSize, maxSize);
        size_.setSuffix(QStringLiteral(" pt"));

        bool effects = (cf.Flags & CF_EFFECTS) != 0;
        auto* effectsBox = new QGroupBox(QStringLiteral("Effects"));
        auto* eg = new QGridLayout(effectsBox);
        underline_.setText(QStringLiteral("&Underline"));
        strike_.setText(QStringLiteral("Stri&keout"));
        eg->addWidget(&strike_, 0, 0);
        eg->addWidget(&underline_, 1, 0);
        eg->addWidget(label("&Color:", &colour_), 2, 0);
        for (const auto& c : kColours) {
            QPixmap swatch(16, 12);
            swatch.fill(ToQColor(c.colour));
            colour_.addItem(QIcon(swatch), QString::fromLatin1(c.name));
        }
        eg->addWidget(&colour_, 3, 0);
        // Qt's lists read no buddy: a screen reader gets their label's text as their name.
        families_.setAccessibleName(QStringLiteral("Font:"));
        styles_.setAccessibleName(QStringLiteral("Font style:"));
        // Without CF_EFFECTS the box is hidden, but its controls still hold values: Result goes on
        // reading underline and strike-out from them, so those of an initial LOGFONT survive.
        effectsBox->setVisible(effects);
        grid->addWidget(effectsBox, 2, 0);

        auto* sampleBox = new QGroupBox(QStringLiteral("Sample"));
        auto* sg = new QGridLayout(sampleBox);
        sample_.setTextFormat(Qt::PlainText);
        sample_.setText(QStringLiteral("AaBbYyZz"));
        sample_.setAlignment(Qt::AlignCenter);
        sample_.setMinimumSize(200, 70);
        sg->addWidget(&sample_, 0, 0);
        grid->addWidget(sampleBox, 2, 1, 1, 2);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        grid->addWidget(buttons, 3, 0, 1, 3);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog_, [this] {
            answer_ = 1;
            dialog_.hide();
        });
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog_, [this] {
            answer_ = 2;
            dialog_.hide();
        });
        // Escape and the window's close button go through QDialog::reject and not through the
        // button box, so they need their own way to set the answer.
        QObject::connect(&dialog_, &QDialog::rejected, &dialog_, [this] { answer_ = 2; });

        // CF_ANSIONLY narrows the list to families that support Latin; otherwise the writing
        // system does not matter.
        QFontDatabase::WritingSystem ws = (cf.Flags & CF_ANSIONLY) ? QFontDatabase::Latin : QFontDatabase::Any;
        for (const QString& f : QFontDatabase::families(ws))
            if (!QFontDatabase::isPrivateFamily(f)) families_.addItem(f);
        // The styles belong to the family, so they are refilled before the sample is drawn from
        // the pair.
        QObject::connect(&families_, &QListWidget::currentTextChanged, &dialog_, [this] {
            FillStyles();
            Update();
        });
        QObject::connect(&styles_, &QListWidget::currentTextChanged, &dialog_, [this] { Update(); });
        QObject::connect(&size_, &QSpinBox::valueChanged, &dialog_, [this] { Update(); });
        QObject::connect(&underline_, &QCheckBox::toggled, &dialog_, [this] { Update(); });
        QObject::connect(&strike_, &QCheckBox::toggled, &dialog_, [this] { Update(); });
        QObject::connect(&colour_, &QComboBox::currentIndexChanged, &dialog_, [this] { Update(); });
        Initialise();
    }

    // Waits in the layer's modal loop until a button or a rejection sets answer_, or the dialog is
    // no longer visible. Hidden without an answer counts as Cancel, since only 1 gives true.
    bool Run() {
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.show();
        user::Raise(&dialog_);
        dialog_.activateWindow();
        user::RunModalLoop([this] { return answer_ != 0 || !dialog_.isVisible(); });
        dialog_.hide();
        return answer_ == 1;
    }

    // Starts from the initial LOGFONT so that fields the dialog does not offer, such as the
    // character set, come back unchanged. With no current family or style, empty names go to the
    // font database.
    LOGFONT Result() const {
        LOGFONT lf = initial_;
        QString family = families_.currentItem() ? families_.currentItem()->text() : QString();
        QString style = styles_.currentItem() ? styles_.currentItem()->text() : QString();
        // Negative, as the size is a character height: 12 points at 96 dpi give -16, which
        // PointsOf turns back into 12.
        lf.lfHeight = static_cast<short>(-std::lround(size_.value() * ScreenDpi() / 72.0));
        lf.lfWidth = 0;
        lf.lfWeight = static_cast<short>(QFontDatabase::weight(family, style));
        lf.lfItalic = QFontDatabase::italic(family, style) ? 1 : 0;
        lf.lfUnderline = underline_.isChecked() ? 1 : 0;
        lf.lfStrikeOut = strike_.isChecked() ? 1 : 0;
        BYTE pitch = QFontDatabase::isFixedPitch(family, style) ? FIXED_PITCH : VARIABLE_PITCH;
        // Keeps the family class in the high four bits and replaces the pitch in the low ones:
        // 0x12 with a fixed-pitch style becomes 0x10 | FIXED_PITCH.
        lf.lfPitchAndFamily = static_cast<BYTE>((initial_.lfPitchAndFamily & 0xF0) | pitch);
        user::CopyText(user::S(family), lf.lfFaceName, LF_FACESIZE);
        return lf;
    }
    int PointSize() const { return size_.value(); }
    // With no current row the index is -1, which is raised to 0, Black.
    COLORREF Colour() const { return kColours[std::max(0, colour_.currentIndex())].colour; }

private:
    // Sets the controls from the LOGFONT when CF_INITTOLOGFONTSTRUCT is given, otherwise to a
    // default face at 12 points. The family has to come first, because the styles to choose from
    // depend on it.
    void Initialise() {
        bool init = (cf_.Flags & CF_INITTOLOGFONTSTRUCT) != 0;
        QString face = init ? user::Q(initial_.lfFaceName) : QString();
        // QFontInfo names the font Qt would really use, so a face that is not installed selects
        // its substitute in the list.
        QString family = QFontInfo(QFont(face.isEmpty() ? QStringLiteral("Liberation Serif") : face)).family();
        auto found = families_.findItems(family, Qt::MatchFixedString);
        // The match ignores case. A family that is not listed selects the first one; in an empty
        // list that is null, which the readers of currentItem() check for.
        families_.setCurrentItem(found.isEmpty() ? families_.item(0) : found.first());
        // Called directly because a selection that does not change sends no signal.
        FillStyles();
        if (init) {
            // The style whose weight and slant come nearest to the LOGFONT's.
            int weight = initial_.lfWeight ? initial_.lfWeight : FW_NORMAL;
            int best = -1, bestScore = 0;
            QString fam = families_.currentItem() ? families_.currentItem()->text() : QString();
            for (int i = 0; i < styles_.count(); ++i) {
                QString s = styles_.item(i)->text();
                // A wrong slant costs 1000, more than the usual weights of 100 to 900 can differ.
                // For bold italic (700), a plain Italic of 400 scores 300 and an upright Bold
                // 1000, so Italic wins.
                int score = std::abs(QFontDatabase::weight(fam, s) - weight) +
                            (QFontDatabase::italic(fam, s) != (initial_.lfItalic != 0) ? 1000 : 0);
                if (best < 0 || score < bestScore) best = i, bestScore = score;
            }
            if (best >= 0) styles_.setCurrentRow(best);
            size_.setValue(PointsOf(initial_));
            underline_.setChecked(initial_.lfUnderline != 0);
            strike_.setChecked(initial_.lfStrikeOut != 0);
        } else {
            size_.setValue(12);
        }
        colour_.setCurrentIndex(NearestColour(cf_.rgbColors));
        // Setters that leave a value as it was send no signal, so the sample is brought up to date
        // once explicitly.
        Update();
    }
    // Rebuilds the list for the current family and keeps the chosen style if the new family has
    // one of that name: moving from one family's Bold to another stays on Bold. Otherwise the
    // first row is chosen, the lightest.
    void FillStyles() {
        // The name is copied before clear() deletes the item that holds it.
        QString keep = styles_.currentItem() ? styles_.currentItem()->text() : QString();
        styles_.clear();
        QString family = families_.currentItem() ? families_.currentItem()->text() : QString();
        // Lightest first, upright before slanted: Regular, Italic, Bold, Bold Italic.
        QStringList styles = QFontDatabase::styles(family);
        // Styles equal in weight and slant keep the order Qt listed them in, thanks to the stable
        // sort.
        std::stable_sort(styles.begin(), styles.end(), [&family](const QString& a, const QString& b) {
            int wa = QFontDatabase::weight(family, a), wb = QFontDatabase::weight(family, b);
            if (wa != wb) return wa < wb;
            return !QFontDatabase::italic(family, a) && QFontDatabase::italic(family, b);
        });
        for (const QString& s : styles) styles_.addItem(s);
        auto found = styles_.findItems(keep, Qt::MatchFixedString);
        styles_.setCurrentRow(found.isEmpty() ? 0 : styles_.row(found.first()));
    }
    // Builds the sample's font from the controls' present state, so it can run after any change
    // and in any order.
    void Update() {
        QString family = families_.currentItem() ? families_.currentItem()->text() : QString();
        QString style = styles_.currentItem() ? styles_.currentItem()->text() : QString();
        QFont font = QFontDatabase::font(family, style, size_.value());
        font.setUnderline(underline_.isChecked());
        font.setStrikeOut(strike_.isChecked());
        sample_.setFont(font);
        QPalette pal = sample_.palette();
        pal.setColor(QPalette::WindowText, ToQColor(Colour()));
        sample_.setPalette(pal);
    }

    // A reference to the caller's structure, which must outlive the dialog; the LOGFONT beside it
    // is a copy.
    const CHOOSEFONT& cf_;
    LOGFONT initial_;
    // Declared before the widgets placed in it, so they are destroyed first and take themselves
    // out of it. The other way round, the dialog would try to delete its children, which are
    // members and not on the heap.
    QDialog dialog_;
    QListWidget families_, styles_;
    QSpinBox size_;
    QCheckBox underline_, strike_;
    QComboBox colour_;
    QLabel sample_;
    int answer_ = 0;  // 1 OK, 2 Cancel
};

}  // namespace

void kyn::PushFontChoice(FontChoice choice) { FontChoiceQueue().push_back(choice); }
void kyn::ClearFontChoices() { FontChoiceQueue().clear(); }

// Writes to the caller's structure only after OK, so a cancel, scripted or real, leaves it as it
// was. A null structure or LOGFONT gives FALSE before a queued choice is used up.
BOOL ChooseFont(CHOOSEFONT* cf) {
    if (!cf || !cf->lpLogFont) return FALSE;
    user::EnsureApplication();
    if (!FontChoiceQueue().empty()) {
        FontChoice choice = FontChoiceQueue().front();
        // Taken off the queue before ok is looked at, so a scripted cancel is used up too.
        FontChoiceQueue().pop_front();
        if (!choice.ok) return FALSE;
        *cf->lpLogFont = choice.font;
        // In tenths of a point: a height of -16 at 96 dpi is 12 points, stored as 120.
        cf->iPointSize = PointsOf(choice.font) * 10;
        if (cf->Flags & CF_EFFECTS) cf->rgbColors = choice.colour;
        cf->nFontType = SCREEN_FONTTYPE;
        return TRUE;
    }
    user::ModalOwner modalOwner(cf->hwndOwner);  // before the dialog, which must not be disabled with it
    FontDialog dialog(*cf, *cf->lpLogFont);
    if (!dialog.Run()) return FALSE;
    *cf->lpLogFont = dialog.Result();
    cf->iPointSize = dialog.PointSize() * 10;
    if (cf->Flags & CF_EFFECTS) cf->rgbColors = dialog.Colour();
    cf->nFontType = SCREEN_FONTTYPE;
    return TRUE;
}
