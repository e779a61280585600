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
#include <cstdlib>
#include <ctime>
#include <memory>
#include "platform/gdi/qt_dc.h"
#include "platform/gdi/qt_paint.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile.h"

namespace {

constexpr int kDpi = 300;
using Page = std::vector<gdi::DrawCall>;

class PrinterBackend : public gdi::QtBackend {
public:
    PrinterBackend() : QtBackend(kDpi, true) {}
    bool isPrinter() const override { return true; }
    double unitsPerMmX() const override { return kDpi / 25.4; }
    double unitsPerMmY() const override { return kDpi / 25.4; }

    void draw(const gdi::DrawCall& call) override {
        if (inPage_) pages_.back().push_back(call);
    }
    bool startDoc(const std::string& name) override {
        pages_.clear();
        name_ = name;
        return canCreate();
    }
    void startPage() override {
        pages_.emplace_back();
        inPage_ = true;
    }
    void endPage() override { inPage_ = false; }
    bool endDoc() override {
        inPage_ = false;
        std::vector<Page> pages;
        pages.swap(pages_);
        return pages.empty() || keep(name_, pages);
    }
    void abortDoc() override {
        inPage_ = false;
        pages_.clear();
    }

protected:
    virtual bool canCreate() = 0;
    virtual bool keep(const std::string& name, const std::vector<Page>& pages) = 0;

    // Paints pages on a device whose first page is open; `continuing`: a page is already there.
    static void Replay(QPainter& painter, QPagedPaintDevice& device, const std::vector<Page>& pages, bool continuing) {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0 || continuing) device.newPage();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            for (const gdi::DrawCall& call : pages[i]) gdi::Paint(painter, call, kDpi, true);
        }
    }

private:
    std::vector<Page> pages_;
    bool inPage_ = false;
    std::string name_;
};

// ---- The PDF printer ----------------------------------------------------------------------------------------

bool EndsWithPdf(const std::string& port) {
    return port.size() >= 4 && QString::fromUtf8(port.substr(port.size() - 4).c_str()).compare(".pdf", Qt::CaseInsensitive) == 0;
}

// The port as an absolute path of bytes (never through QString, so a name that is not UTF-8 stays as
// it is), without trailing slashes.
std::string AbsolutePort(const std::string& port) {
    std::string path = port.front() == '/' ? port : getcwd() + "/" + port;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A directory accepts files when a file can really be made there (permissions alone do not tell, for
// root); it is made when it is missing.
bool CanWriteIn(const std::string& directory) {
    return MakeDirectories(directory) && CanWriteOutput(directory + "/.kynvw-probe", nullptr);
}

void SetUp(QPdfWriter& writer, const std::string& title) {
    writer.setResolution(kDpi);
    // US Letter whatever the system's paper, printable area a quarter inch in from every edge.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                     QPageLayout::Point));
    writer.setTitle(QString::fromUtf8(title.c_str()));
    writer.setCreator("KYN Viewer");
}

// The creation date follows SOURCE_DATE_EPOCH when it is set: the date written by Qt is replaced in
// place by one of the same form and length.
void ApplySourceDate(QByteArray& pdf) {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0') return;
    char* end = nullptr;
    long long seconds = std::strtoll(epoch, &end, 10);
    if (*end != '\0' || seconds < 0) return;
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

// Puts `bytes` into `directory` under the document's name, or the name with " (n)" and the lowest free
// n >= 2: each name is taken only if it is new, so nothing is ever replaced.
std::string PlaceNew(const std::string& directory, const std::string& documentName, const QByteArray& bytes) {
    const std::string base = (directory == "/" ? "" : directory) + "/" + FileBaseName(documentName);
    const std::string_view contents(bytes.constData(), static_cast<size_t>(bytes.size()));
    for (int n = 1; n < 100000; ++n) {
        std::string candidate = base + (n > 1 ? " (" + std::to_string(n) + ")" : std::string()) + ".pdf";
        bool taken = false;
        if (WriteNewFile(candidate, contents, &taken, nullptr)) return candidate;
        if (!taken) return {};
    }
    return {};
}

class PdfBackend : public PrinterBackend {
public:
    explicit PdfBackend(std::string port) : port_(std::move(port)), singleFile_(EndsWithPdf(port_)) {}
    ~PdfBackend() override { close(); }

    int horzRes() const override { return kDpi * 8; }         // 8.5 in less two quarter inches
    int vertRes() const override { return kDpi * 21 / 2; }    // 11 in likewise

    // The single file is put in place (created or replaced) at DeleteDC, or when the files are taken,
    // once a document has ended.
    void close() override {
        if (!painter_) return;
        painter_->end();
        painter_.reset();
        writer_.reset();
        QByteArray bytes = buffer_.data();
        buffer_.close();
        buffer_.setData(QByteArray());  // a later document starts a file of its own
        ApplySourceDate(bytes);
        if (WriteWholeFile(port_, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), nullptr))
            printedFiles.push_back(port_);
    }

protected:
    bool canCreate() override {
        const std::string port = AbsolutePort(port_);
        if (!singleFile_) return CanWriteIn(port);
        return MakeDirectories(DirectoryOf(port)) && CanWriteOutput(port_, nullptr);
    }

    bool keep(const std::string& name, const std::vector<Page>& pages) override {
        if (singleFile_) {
            bool continuing = painter_ != nullptr;
            if (!continuing) {
                buffer_.open(QIODevice::WriteOnly);
                writer_ = std::make_unique<QPdfWriter>(&buffer_);
                SetUp(*writer_, name);
                painter_ = std::make_unique<QPainter>();
                if (!painter_->begin(writer_.get())) {
                    painter_.reset();
                    return false;
                }
            }
            Replay(*painter_, *writer_, pages, continuing);
            return true;
        }
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            SetUp(writer, name);
            QPainter painter;
            if (!painter.begin(&writer)) return false;
            Replay(painter, writer, pages, false);
            painter.end();
        }
        QByteArray bytes = buffer.data();
        ApplySourceDate(bytes);
        std::string path = PlaceNew(AbsolutePort(port_), name, bytes);
        if (path.empty()) return false;
        printedFiles.push_back(path);
        return true;
    }

private:
    std::string port_;
    bool singleFile_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
};

// ---- CUPS queues ----------------------------------------------------------------------------------------------

class CupsBackend : public PrinterBackend {
public:
    explicit CupsBackend(const QString& name) : printer_(QPrinter::HighResolution) {
        printer_.setPrinterName(name);
        printer_.setResolution(kDpi);
        printer_.setFullPage(false);
        printer_.setCreator("KYN Viewer");
    }

    int horzRes() const override { return printer_.pageLayout().paintRectPixels(kDpi).width(); }
    int vertRes() const override { return printer_.pageLayout().paintRectPixels(kDpi).height(); }

protected:
    bool canCreate() override { return printer_.isValid(); }

    // Each document is one job, sent when its painter ends.
    bool keep(const std::string& name, const std::vector<Page>& pages) override {
        printer_.setDocName(QString::fromUtf8(name.c_str()));
        QPainter painter;
        if (!painter.begin(&printer_)) return false;
        Replay(painter, printer_, pages, false);
        return painter.end();
    }

private:
    QPrinter printer_;
};

}  // namespace

std::string DefaultPrinterEntry(const std::string& cupsQueue) {
    if (!cupsQueue.empty()) return cupsQueue + ",cups," + cupsQueue;
    return "PDF,pdf," + DocumentsDirectory() + "/KYN Viewer";
}

std::string PrinterDeviceEntry() {
    // A line break is never part of a profile value: it tells that the key is missing. The entry
    // holds a whole port path, which may be longer than the 80 characters of old.
    char entry[4096] = {};
    GetProfileString("windows", "device", "\n", entry, sizeof entry);
    if (std::string(entry) != "\n") return entry;
    EnsureQtApplication();
    return DefaultPrinterEntry(QPrinterInfo::defaultPrinterName().toStdString());
}

HDC CreateDC(const char* driver, const char* device, const char* output, const void* /*initData*/) {
    if (driver == nullptr || device == nullptr) return nullptr;
    EnsureQtApplication();
    if (QString::fromUtf8(driver).compare("pdf", Qt::CaseInsensitive) == 0) {
        if (output == nullptr || *output == '\0') return nullptr;
        return gdi::MakeDC(std::make_unique<PdfBackend>(output));
    }
    QString name = QString::fromUtf8(device);
    if (name.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(name)) return nullptr;
    return gdi::MakeDC(std::make_unique<CupsBackend>(name));
}
