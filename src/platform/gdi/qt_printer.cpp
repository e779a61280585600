// Printer back ends: the built-in PDF printer and CUPS queues through QPrinter, and CreateDC.
//
// Both collect the pages of a document as state-machine calls and paint them only at EndDoc, so a
// document the abort procedure abandons, or one without pages, leaves nothing behind: no file, no job.
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTransform>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>
#include "platform/gdi/document_links.h"
#include "platform/gdi/pdf_navigation.h"
#include "platform/gdi/qt_dc.h"
#include "platform/gdi/qt_paint.h"
#include "platform/kernel/folder.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile.h"

namespace {

constexpr int kDpi = 300;
using Page = std::vector<gdi::DrawCall>;

QPageSize PageSizeOf(short paper) {
    switch (paper) {
    case DMPAPER_A4: return QPageSize(QPageSize::A4);
    case DMPAPER_LEGAL: return QPageSize(QPageSize::Legal);
    default: return QPageSize(QPageSize::Letter);
    }
}

short PaperOf(const QPageSize& size) {
    switch (size.id()) {
    case QPageSize::A4: return DMPAPER_A4;
    case QPageSize::Legal: return DMPAPER_LEGAL;
    case QPageSize::Letter: return DMPAPER_LETTER;
    default: return 0;
    }
}

// Where the forms' Letter page goes on a printable area of the device (device units).
QTransform PageOnPaper(short paper, const QRect& printable) {
    const kyn::PaperPlacement place = kyn::PlacePageOnPaper(paper, printable.width(), printable.height());
    return QTransform::fromTranslate(place.x, place.y).scale(place.scale, place.scale);
}

class PrinterBackend : public gdi::QtBackend {
public:
    explicit PrinterBackend(short paper) : QtBackend(kDpi, true), paper_(PaperOf(PageSizeOf(paper))) {}
    bool IsPrinter() const override { return true; }
    // Every paper is drawn on as the printable area of Letter; Replay maps it onto the sheet.
    int HorzRes() const override { return kDpi * 8; }       // 8.5 in less two quarter inches
    int VertRes() const override { return kDpi * 21 / 2; }  // 11 in likewise
    double UnitsPerMmX() const override { return kDpi / 25.4; }
    double UnitsPerMmY() const override { return kDpi / 25.4; }

    void Draw(const gdi::DrawCall& call) override {
        if (inPage_) pages_.back().push_back(call);
    }
    bool StartDoc(const std::string& name) override {
        pages_.clear();
        name_ = name;
        return CanCreate();
    }
    void StartPage() override {
        pages_.emplace_back();
        inPage_ = true;
    }
    void EndPage() override { inPage_ = false; }
    bool EndDoc() override {
        inPage_ = false;
        std::vector<Page> pages;
        pages.swap(pages_);
        return pages.empty() || Keep(name_, pages);
    }
    void AbortDoc() override {
        inPage_ = false;
        pages_.clear();
    }

protected:
    virtual bool CanCreate() = 0;
    // The page being drawn, 0-based within the document; -1 outside a page.
    int OpenPage() const { return inPage_ ? static_cast<int>(pages_.size()) - 1 : -1; }
    virtual bool Keep(const std::string& name, const std::vector<Page>& pages) = 0;

    // Paints pages on a device whose first page is open; `continuing`: a page is already there.
    void Replay(QPainter& painter, QPagedPaintDevice& device, const std::vector<Page>& pages, bool continuing) const {
        const QTransform onPaper = PageOnPaper(paper_, device.pageLayout().paintRectPixels(kDpi));
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0 || continuing) device.newPage();
            painter.setTransform(onPaper);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            for (const gdi::DrawCall& call : pages[i]) gdi::Paint(painter, call, kDpi, true);
        }
    }

    short paper_;

private:
    std::vector<Page> pages_;
    bool inPage_ = false;
    std::string name_;
};

// ---- The PDF printer ----------------------------------------------------------------------------------------

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A directory accepts files when a file can really be made there (permissions alone do not tell, for
// root). Only the default folder is made when it is missing.
bool CanWriteIn(const std::string& directory, bool create) {
    if (create && !kyn::MakeDirectories(directory)) return false;
    kyn::Folder folder;
    return folder.Open(directory, nullptr) && folder.CanCreateFiles(nullptr);
}

void SetUp(QPdfWriter& writer, const std::string& title, short paper) {
    writer.setResolution(kDpi);
    // The chosen paper, printable area a quarter inch in from every edge.
    writer.setPageLayout(
        QPageLayout(PageSizeOf(paper), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    writer.setTitle(QString::fromUtf8(title.c_str()));
    writer.setCreator("KYN Viewer");
}

// While SOURCE_DATE_EPOCH is in force, local time is UTC for the scope: Qt writes the PDF's creation
// date in local time with its offset ("+14'00'"), which would make the bytes follow the time zone.
class UtcForSourceDate {
public:
    UtcForSourceDate() {
        if (kyn::SourceDateEpoch() < 0) return;
        active_ = true;
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_) tz_ = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    ~UtcForSourceDate() {
        if (!active_) return;
        if (hadTz_)
            ::setenv("TZ", tz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    UtcForSourceDate(const UtcForSourceDate&) = delete;
    UtcForSourceDate& operator=(const UtcForSourceDate&) = delete;

private:
    bool active_ = false, hadTz_ = false;
    std::string tz_;
};

// The creation date follows SOURCE_DATE_EPOCH when it is set: the date written by Qt (in UTC, see
// UtcForSourceDate) is replaced in place by one of the same form and length.
void ApplySourceDate(QByteArray& pdf) {
    const long long seconds = kyn::SourceDateEpoch();
    if (seconds < 0) return;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr) return;
    char stamp[16];
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &utc) != 14) return;
    const QByteArray key = "/CreationDate (D:";
    int at = pdf.indexOf(key);
    if (at < 0) return;
    at += key.size();
    if (at + 15 > pdf.size() || pdf[at + 14] != 'Z') return;
    for (int i = 0; i < 14; ++i) {
        if (pdf[at + i] < '0' || pdf[at + i] > '9') return;
    }
    for (int i = 0; i < 14; ++i) pdf[at + i] = stamp[i];
}

// A file name from a document name: separators and control characters become '_', trailing spaces
// and dots go, and the name is kept short enough for any file system.
std::string FileBaseName(const std::string& documentName) {
    std::string name;
    for (char c : documentName) {
        unsigned char u = static_cast<unsigned char>(c);
        name += (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) ? '_' : c;
    }
    if (name.size() > 200) {
        size_t cut = 200;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    return name.empty() ? "Document" : name;
}

// The name of a document's file in its folder: the document's name, or with " (n)" for n >= 2.
std::string FileName(const std::string& documentName, int n) {
    return FileBaseName(documentName) + (n > 1 ? " (" + std::to_string(n) + ")" : std::string()) + ".pdf";
}

// The first of those names that nothing stands at in `folder` (not even a dangling link) and that is
// not `chosen` already; empty past 99,999 of them.
std::string FreeName(const kyn::Folder& folder, const std::string& documentName, std::set<std::string>& chosen) {
    for (int n = 1; n < 100000; ++n) {
        std::string candidate = FileName(documentName, n);
        if (folder.IsFree(candidate) && chosen.insert(candidate).second) return candidate;
    }
    return {};
}

// The port of the PDF printer that writes its one file to the standard output.
constexpr char kStandardOutput[] = "-";

class PdfBackend : public PrinterBackend {
public:
    PdfBackend(const kyn::PdfPort& port, short paper)
        : PrinterBackend(paper), port_(port.path), singleFile_(port.singleFile), createFolder_(port.createFolder) {}
    ~PdfBackend() override { Close(); }

    // Every document is painted by one writer, so that each font is embedded once. Its output is put
    // in place at DeleteDC, or when the files are taken, once a document has ended: as the single
    // file, or taken apart into a file for each document of the folder.
    void Close() override {
        if (!painter_) return;
        painter_->end();
        painter_.reset();
        writer_.reset();
        QByteArray bytes = buffer_.data();
        buffer_.close();
        buffer_.setData(QByteArray());  // a later document starts a file of its own
        pagesWritten_ = 0;
        ApplySourceDate(bytes);
        if (singleFile_)
            PlaceSingleFile(bytes);
        else
            PlaceFolderFiles(bytes);
    }

    bool StartDoc(const std::string& name) override {
        links_.StartDocument();
        title_.clear();
        fileName_.clear();
        return PrinterBackend::StartDoc(name);
    }
    bool MarkPage(const gdi::PageMark& mark) override {
        if (OpenPage() < 0) return false;
        links_.Mark(OpenPage(), mark);
        return true;
    }
    bool AddLink(const gdi::LinkArea& link) override {
        if (OpenPage() < 0) return false;
        links_.Link(OpenPage(), link);
        return true;
    }
    void SetDocumentInfo(const gdi::DocumentInfo& info) override {
        links_.SetInfo(info);
        if (!info.fileName.empty()) fileName_ = info.fileName;
        if (info.title.empty()) return;
        title_ = info.title;
    }
    void SetNavigation(bool on) override { navigation_ = on; }

protected:
    bool CanCreate() override {
        const std::string& port = port_;  // whole and clean (CheckPdfPort), as bytes: never through QString
        if (port == kStandardOutput) return true;
        if (!singleFile_) {
            // The folder is tried once per context, not for each of its documents: each file is made
            // there as a new one anyway, and one that cannot be is told as not kept.
            if (!folderAccepted_) folderAccepted_ = CanWriteIn(port, createFolder_);
            return folderAccepted_;
        }
        if (createFolder_ && !kyn::DirectoryExists(DirectoryOf(port))) kyn::MakeDirectories(DirectoryOf(port));
        return !kyn::DirectoryExists(port) && kyn::DirectoryExists(DirectoryOf(port)) &&
               kyn::CanWriteOutput(port_, nullptr);
    }

    bool Keep(const std::string& name, const std::vector<Page>& pages) override {
        const bool continuing = painter_ != nullptr;
        if (!continuing) {
            buffer_.open(QIODevice::WriteOnly);
            writer_ = std::make_unique<QPdfWriter>(&buffer_);
            SetUp(*writer_, TitleOf(name), paper_);
            painter_ = std::make_unique<QPainter>();
            const UtcForSourceDate utc;  // Qt writes the creation date as it begins, in local time
            if (!painter_->begin(writer_.get())) {
                painter_.reset();
                writer_.reset();
                buffer_.close();
                return false;
            }
        }
        Replay(*painter_, *writer_, pages, continuing);
        const int first = pagesWritten_;
        pagesWritten_ += static_cast<int>(pages.size());
        if (singleFile_) {
            links_.EndDocument(port_, first, Geometry(*writer_));
            return true;
        }
        // A file of the folder is named when it is placed; until then its links are kept under a key
        // that no path can be.
        documents_.push_back(
            Document{fileName_.empty() ? name : fileName_, TitleOf(name), first, static_cast<int>(pages.size())});
        links_.EndDocument(DocumentKey(documents_.size() - 1), 0, Geometry(*writer_));
        return true;
    }

private:
    struct Document {
        std::string name, title;   // name: of its file (the document's own name unless told otherwise)
        int firstPage, pageCount;  // in the writer's output
    };

    static std::string DocumentKey(size_t index) { return "#" + std::to_string(index); }
    std::string TitleOf(const std::string& documentName) const { return title_.empty() ? documentName : title_; }

    void PlaceSingleFile(const QByteArray& bytes) {
        bool complete = true;
        const QByteArray linked = WithNavigation(bytes, links_.NavigationOf(port_, complete));
        links_.Rename(port_, std::string());  // a later document's file links only its own pages
        const std::string_view whole(linked.constData(), static_cast<size_t>(linked.size()));
        if (port_ == kStandardOutput) {
            if (kyn::WriteStandardOutput(whole, &printError)) printedFiles.push_back(port_);
            return;
        }
        if (kyn::WriteWholeFile(port_, whole, &printError)) printedFiles.push_back(port_);
    }

    // Every name is chosen before any file is written, so that each file is written once, with its
    // links to the files after it as well. All of it happens in the folder opened once: a name is
    // taken only while it is new, so nothing is ever replaced, and a name that another program takes
    // meanwhile moves its file to the next free one. The files written before a name moved, or before
    // a file could not be written, are written again (their links then lead to where the files are,
    // and never to a file not written), each only while it is still the file this job placed. The
    // files are on the disk when the job ends: one sync of the folder's file system after the last.
    void PlaceFolderFiles(const QByteArray& bytes) {
        std::vector<Document> documents;
        documents.swap(documents_);
        gdi::PdfParts parts;
        std::string reason;
        if (!parts.Read(bytes.toStdString(), reason)) {
            printError = reason;
            return;
        }
        kyn::Folder folder;
        if (!folder.Open(port_, &reason)) {
            printError = reason;
            return;
        }
        std::vector<std::string> names;
        std::set<std::string> chosen;
        for (size_t i = 0; i < documents.size(); ++i) {
            names.push_back(FreeName(folder, documents[i].name, chosen));
            links_.Rename(DocumentKey(i), folder.PathOf(names.back()));
        }
        std::vector<std::string> problems;
        size_t stale = 0;  // the files before this one link to a name that has changed since
        size_t placed = 0;
        for (; placed < documents.size(); ++placed) {
            const std::string part = PartOf(parts, documents[placed], folder.PathOf(names[placed]), reason);
            if (part.empty()) break;
            bool written = false, taken = false;
            while (!(written = folder.Place(names[placed], part, &taken, &reason, kyn::Sync::Later)) && taken) {
                std::string next = FreeName(folder, documents[placed].name, chosen);
                links_.Rename(folder.PathOf(names[placed]), folder.PathOf(next));
                names[placed] = std::move(next);
                stale = placed;
            }
            if (!written) break;
        }
        if (placed < documents.size()) {
            const size_t missing = documents.size() - placed;
            problems.push_back(names[placed] + ": " + reason +
                               (missing > 1 ? " (" + std::to_string(missing) + " charts not written)" : ""));
            for (size_t i = placed; i < documents.size(); ++i) links_.Rename(folder.PathOf(names[i]), std::string());
            stale = placed;
        }
        std::vector<bool> ours(placed, true);
        for (size_t i = 0; i < stale; ++i) {
            std::string why;
            const std::string part = PartOf(parts, documents[i], folder.PathOf(names[i]), why);
            if (!part.empty() && folder.Rewrite(names[i], part, &why, kyn::Sync::Later)) continue;
            ours[i] = folder.HoldsPlaced(names[i]);
            problems.push_back(
                names[i] + ": " + why +
                (placed < documents.size() && ours[i] ? ", its links to the charts not written remain" : ""));
        }
        for (size_t i = 0; i < placed; ++i)
            if (ours[i]) printedFiles.push_back(folder.PathOf(names[i]));
        if (placed > 0 && !folder.SyncToDisk(&reason) && problems.empty()) problems.push_back(reason);
        for (const std::string& problem : problems) printError += (printError.empty() ? "" : "; ") + problem;
    }

    // The document's pages as a file placed at `path`, with its title and (when on) its navigation.
    std::string PartOf(const gdi::PdfParts& parts, const Document& document, const std::string& path,
                       std::string& reason) const {
        gdi::PdfNavigation navigation;
        if (navigation_) {
            bool complete = true;
            navigation = links_.NavigationOf(path, complete);
        }
        if (navigation.title.empty()) navigation.title = document.title;
        return parts.Part(document.firstPage, document.pageCount, navigation, reason);
    }

    // Where device units fall on the page: the forms' Letter page as Replay places it on the paper.
    gdi::PdfPageGeometry Geometry(const QPdfWriter& writer) const {
        const QPageLayout layout = writer.pageLayout();
        const QRectF paint = layout.paintRect(QPageLayout::Point);
        const double unit = 72.0 / kDpi;
        const kyn::PaperPlacement place = kyn::PlacePageOnPaper(paper_, paint.width() / unit, paint.height() / unit);
        return gdi::PdfPageGeometry{paint.left() + place.x * unit, paint.top() + place.y * unit, place.scale * unit,
                                    layout.fullRect(QPageLayout::Point).height()};
    }

    // `bytes` with `navigation`; as they are when there is none, when navigation is off, or when the
    // library cannot read them (the pages are kept either way).
    QByteArray WithNavigation(const QByteArray& bytes, const gdi::PdfNavigation& navigation) const {
        if (!navigation_ || navigation.Empty()) return bytes;
        std::string error;
        const std::string linked = gdi::AddPdfNavigation(bytes.toStdString(), navigation, error);
        return linked.empty() ? bytes : QByteArray(linked.data(), static_cast<qsizetype>(linked.size()));
    }

    // `reason` (may be 0) receives the system's reason when the file cannot be put in place.

    gdi::DocumentLinks links_;
    bool navigation_ = true;
    std::string title_;     // the document information's title, for the writer's own
    std::string fileName_;  // the document information's file name, for a folder's file
    int pagesWritten_ = 0;
    std::vector<Document> documents_;  // of the folder, kept and not yet placed

    std::string port_;
    bool singleFile_;
    bool createFolder_;
    bool folderAccepted_ = false;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
};

// ---- CUPS queues ----------------------------------------------------------------------------------------------

class CupsBackend : public PrinterBackend {
public:
    CupsBackend(const QString& name, short paper) : PrinterBackend(paper), printer_(QPrinter::HighResolution) {
        printer_.setPrinterName(name);
        printer_.setResolution(kDpi);
        printer_.setFullPage(false);
        printer_.setPageSize(PageSizeOf(paper_));
        // A quarter inch in, as the forms expect, unless the queue needs more.
        printer_.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        printer_.setCreator("KYN Viewer");
    }

protected:
    bool CanCreate() override { return printer_.isValid(); }

    // Each document is one job, sent when its painter ends.
    bool Keep(const std::string& name, const std::vector<Page>& pages) override {
        printer_.setDocName(QString::fromUtf8(name.c_str()));
        QPainter painter;
        if (!painter.begin(&printer_)) return false;
        Replay(painter, printer_, pages, false);
        return painter.end();
    }

private:
    QPrinter printer_;
};

// ---- The preview printer -----------------------------------------------------------------------------------

class PreviewBackend : public PrinterBackend {
public:
    explicit PreviewBackend(short paper) : PrinterBackend(paper) {}

    QSizeF Sheet() const {
        const kyn::PaperPlacement place = kyn::PlacePageOnPaper(paper_);
        return {place.sheetWidth, place.sheetHeight};
    }
    int Pages() const { return static_cast<int>(kept_.size()); }

    // The page drawn as Replay draws it on the sheet's printable area, on an image whose resolution
    // is the printer's, so that fonts keep their printed sizes, scaled down to `width` pixels.
    QImage Render(int page, int width) const {
        if (page < 0 || page >= Pages() || width <= 0) return {};
        const QSizeF size = Sheet();
        const double k = width / size.width();
        QImage image(width, std::max(1, static_cast<int>(std::lround(size.height() * k))), QImage::Format_RGB32);
        const int dotsPerMetre = static_cast<int>(std::lround(kDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        image.fill(Qt::white);
        QPainter painter(&image);
        const double inset = kDpi / 4.0;
        const QRect printable(0, 0, static_cast<int>(std::lround(size.width() - 2 * inset)),
                              static_cast<int>(std::lround(size.height() - 2 * inset)));
        painter.setTransform(PageOnPaper(paper_, printable) * QTransform::fromTranslate(inset, inset) *
                             QTransform::fromScale(k, k));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        for (const gdi::DrawCall& call : kept_[static_cast<std::size_t>(page)]) gdi::Paint(painter, call, kDpi, true);
        return image;
    }

protected:
    bool CanCreate() override { return true; }
    bool Keep(const std::string&, const std::vector<Page>& pages) override {
        kept_.insert(kept_.end(), pages.begin(), pages.end());
        return true;
    }

private:
    std::vector<Page> kept_;
};

PreviewBackend* Preview(HDC dc) { return dynamic_cast<PreviewBackend*>(gdi::BackendOf(dc)); }

}  // namespace

std::string kyn::DefaultPrinterEntry(const std::string& cupsQueue) {
    if (!cupsQueue.empty()) return cupsQueue + ",cups," + cupsQueue;
    return "PDF,pdf," + kyn::DefaultPdfFolder();
}

std::string kyn::PrinterDeviceEntry() {
    // A line break is never part of a profile value: it tells that the key is missing. The entry
    // holds a whole port path, which may be longer than the 80 characters of old.
    char entry[4096] = {};
    GetProfileString("windows", "device", "\n", entry, sizeof entry);
    if (std::string(entry) != "\n") return entry;
    kyn::EnsureQtApplication();
    return kyn::DefaultPrinterEntry(QPrinterInfo::defaultPrinterName().toStdString());
}

HDC CreateDC(const char* driver, const char* device, const char* output, const DEVMODE* initData) {
    if (driver == nullptr || device == nullptr) return nullptr;
    kyn::EnsureQtApplication();
    const short paper = initData != nullptr ? initData->dmPaperSize : DMPAPER_LETTER;
    if (QString::fromUtf8(driver).compare("pdf", Qt::CaseInsensitive) == 0) {
        const kyn::PdfPort port = kyn::CheckPdfPort(output != nullptr ? output : "");
        if (!port.problem.empty()) return nullptr;
        return gdi::MakeDC(std::make_unique<PdfBackend>(port, paper));
    }
    QString name = QString::fromUtf8(device);
    if (name.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(name)) return nullptr;
    return gdi::MakeDC(std::make_unique<CupsBackend>(name, paper));
}

std::vector<kyn::SystemPrinter> kyn::ListSystemPrinters() {
    kyn::EnsureQtApplication();
    std::vector<kyn::SystemPrinter> printers;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        kyn::SystemPrinter printer;
        printer.name = info.printerName().toStdString();
        printer.isDefault = info.printerName() == defaultName;
        printer.defaultPaper = PaperOf(info.defaultPageSize());
        printers.push_back(printer);
    }
    return printers;
}

HDC kyn::CreateStandardOutputPdfDC(const DEVMODE* initData) {
    kyn::EnsureQtApplication();
    kyn::PdfPort port;
    port.path = kStandardOutput;
    port.singleFile = true;
    return gdi::MakeDC(
        std::make_unique<PdfBackend>(port, initData != nullptr ? initData->dmPaperSize : DMPAPER_LETTER));
}

HDC kyn::CreatePreviewDC(const DEVMODE* initData) {
    kyn::EnsureQtApplication();
    return gdi::MakeDC(std::make_unique<PreviewBackend>(initData != nullptr ? initData->dmPaperSize : DMPAPER_LETTER));
}

int kyn::PreviewPageCount(HDC preview) {
    const PreviewBackend* backend = Preview(preview);
    return backend != nullptr ? backend->Pages() : 0;
}

QImage kyn::RenderPreviewPage(HDC preview, int page, int width) {
    const PreviewBackend* backend = Preview(preview);
    return backend != nullptr ? backend->Render(page, width) : QImage();
}

QSizeF kyn::PreviewSheetSize(HDC preview) {
    const PreviewBackend* backend = Preview(preview);
    return backend != nullptr ? backend->Sheet() : QSizeF();
}
