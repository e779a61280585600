// The papers a printer context can print on, where the forms' Letter page lands on them, and the
// PDF printer's paper from the locale or, where it names none, from the system's paper setting.
#include <algorithm>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <paper.h>
#include <strings.h>
#include "platform/gdi/gdi.h"

namespace {

constexpr double kUnitsPerInch = 300;
// 75 units, which makes the page below 2400 by 3150 units.
constexpr double kInset = kUnitsPerInch / 4;
constexpr double kPageWidth = 8.0 * kUnitsPerInch;  // Letter less two quarter inches
constexpr double kPageHeight = 10.5 * kUnitsPerInch;

struct Sheet {
    short paper;
    double widthMm, heightMm;
};
// Letter must stay first, because SheetOf falls back to the first entry for an unknown paper.
constexpr Sheet kSheets[] = {
    {DMPAPER_LETTER, 215.9, 279.4},
    {DMPAPER_A4, 210.0, 297.0},
    {DMPAPER_LEGAL, 215.9, 355.6},
};

const Sheet& SheetOf(short paper) {
    for (const Sheet& sheet : kSheets)
        if (sheet.paper == paper) return sheet;
    return kSheets[0];
}

// The locale that decides LC_PAPER, as setlocale would find it.
std::string PaperLocaleName() {
    // The order is that of precedence. A variable set to nothing counts as unset: with LC_ALL
    // empty and LC_PAPER=de_DE.UTF-8, the second decides.
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

// An empty name means that no variable decided. The prefixes catch forms such as "C.UTF-8".
bool IsCLocale(const std::string& name) {
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0 || name.rfind("C@", 0) == 0;
}

}  // namespace

const kyn::PaperName kyn::kPaperNames[3] = {
    {DMPAPER_LETTER, "letter", "Letter"},
    {DMPAPER_A4, "a4", "A4"},
    {DMPAPER_LEGAL, "legal", "Legal"},
};

short kyn::PaperFromKey(const std::string& key) {
    for (const kyn::PaperName& p : kyn::kPaperNames)
        if (strcasecmp(p.key, key.c_str()) == 0) return p.paper;
    return 0;
}

const char* kyn::PaperKey(short paper) {
    for (const kyn::PaperName& p : kyn::kPaperNames)
        if (p.paper == paper) return p.key;
    return kyn::kPaperNames[0].key;
}

const char* kyn::PaperDisplayName(short paper) {
    for (const kyn::PaperName& p : kyn::kPaperNames)
        if (p.paper == paper) return p.name;
    return kyn::kPaperNames[0].name;
}

kyn::PaperPlacement kyn::PlacePageOnPaper(short paper, double width, double height) {
    const Sheet& sheet = SheetOf(paper);
    kyn::PaperPlacement place;
    place.sheetWidth = sheet.widthMm / 25.4 * kUnitsPerInch;
    place.sheetHeight = sheet.heightMm / 25.4 * kUnitsPerInch;
    if (width <= 0) width = place.sheetWidth - 2 * kInset;
    if (height <= 0) height = place.sheetHeight - 2 * kInset;
    place.scale = std::min({1.0, width / kPageWidth, height / kPageHeight});
    place.x = (width - kPageWidth * place.scale) / 2;
    place.y = (height - kPageHeight * place.scale) / 2;  // 0 on Letter; centred on a taller paper too
    return place;
}

namespace {

// The system's paper as libpaper gives it ($PAPERSIZE, else the file $PAPERCONF or /etc/papersize,
// as Debian sets it); Letter for none or one of another size.
short SystemPaper() {
    paperinit();
    char* name = systempapername();
    const short paper = name != nullptr ? kyn::PaperFromKey(name) : 0;
    std::free(name);
    paperdone();
    return paper != 0 ? paper : DMPAPER_LETTER;
}

}  // namespace

short kyn::PdfDefaultPaper() {
    const std::string name = PaperLocaleName();
    if (IsCLocale(name)) return SystemPaper();
    locale_t paperLocale = newlocale(LC_PAPER_MASK, name.c_str(), static_cast<locale_t>(0));
    if (paperLocale == static_cast<locale_t>(0)) return SystemPaper();  // a locale that is not installed
    // glibc gives the width in millimetres as an int in the pointer's place.
    const auto width = static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paperLocale)));
    freelocale(paperLocale);
    return width == 210 ? DMPAPER_A4 : DMPAPER_LETTER;
}
