// The built-in PDF printer, read back with poppler: placement against the recording back end, real
// font metrics, embedded fonts, pens, and the rules of its directory and single-file ports.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include "gdi_test_util.h"
#include "platform/gdi/navigation.h"
#include "platform/gdi/recording.h"
#include "platform/kernel/folder.h"

namespace {

using testutil::TempDir;
namespace fs = std::filesystem;

// A logical unit of MM_LOMETRIC is also 0.1 mm, so the factor serves for logical lengths too: 254
// units make one inch, or 72 points.
constexpr double kPointsPerDeviceUnit = 72.0 / 254.0;  // recording printer: 0.1 mm
constexpr double kMargin = 18.0;                       // printable area a quarter inch in

// Page position in points of a recording printer's device point.
double Pt(int device) { return kMargin + device * kPointsPerDeviceUnit; }

// The height is in logical units, so the size follows the mapping in force when the font is used,
// not when it is made. The caller owns the font and must select another one before deleting it.
HFONT Times(int height) {
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      PROOF_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
}
HFONT Arial(int height, int weight = FW_NORMAL) {
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
}

// Prints one page through `draw` as document `name`; returns EndDoc's result.
template <typename Draw>
int PrintPage(HDC dc, const char* name, Draw draw) {
    DOCINFO di{10, name, nullptr};
    // `draw` never runs without an open document, and callers see the failure as a result that is
    // not above 0.
    if (StartDoc(dc, &di) <= 0) return SP_ERROR;
    StartPage(dc);
    // A page end puts the mapping back to MM_TEXT, so it is set inside the page. In MM_LOMETRIC y
    // grows upwards, which is why the drawings go down the page with negative values.
    SetMapMode(dc, MM_LOMETRIC);
    draw(dc);
    EndPage(dc);
    return EndDoc(dc);
}

// Gives null when the port is refused. Otherwise the caller owns the context and must take its
// files before DeleteDC, because TakePrintedFiles needs the live handle.
HDC PdfPrinter(const std::string& port) { return CreateDC("pdf", "PDF", port.c_str(), nullptr); }

// A point in MM_LOMETRIC units, and the alignment that decides which part of the UTF-8 text sits
// on it.
struct Placed {
    int x, y;
    UINT align;
    const char* text;
};
// The rows cover each horizontal and each vertical alignment at least once. Every text is a single
// word, because the check looks up whole words of the PDF by their text.
const Placed kPlaced[] = {
    {300, -400, TA_LEFT | TA_TOP, "Alpha"},
    {1500, -800, TA_RIGHT | TA_BASELINE, "Omega"},
    {1000, -1200, TA_CENTER | TA_BOTTOM, "Centre"},
    {200, -2400, TA_LEFT | TA_BASELINE, "M\xC3\xBCller"},
};

// Run unchanged on the recording and the PDF context, so both receive the same logical calls and
// their results can be compared.
void DrawPlaced(HDC dc) {
    HFONT font = Times(50);
    HFONT old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    for (const Placed& p : kPlaced) {
        SetTextAlign(dc, p.align);
        TextOut(dc, p.x, p.y, p.text, static_cast<int>(std::strlen(p.text)));
    }
    // A second face and weight, so that the file must carry two fonts. Selecting it releases the
    // first font and selecting `old` releases this one; a font still selected could not be
    // deleted.
    HFONT sans = Arial(40, FW_BOLD);
    SelectObject(dc, sans);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    TextOut(dc, 300, -2600, "Sans", 4);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteObject(sans);
}

TEST(GdiPdf, TextLandsWhereTheRecordingPutsIt) {
    TempDir dir;
    HDC rec = kyn::CreateRecordingPrinterDC();
    PrintPage(rec, "Placement", DrawPlaced);
    HDC pdf = PdfPrinter(dir.Path());
    ASSERT_NE(pdf, nullptr);
    ASSERT_GT(PrintPage(pdf, "Placement", DrawPlaced), 0);
    std::vector<std::string> files = kyn::TakePrintedFiles(pdf);
    DeleteDC(pdf);
    ASSERT_EQ(files, std::vector<std::string>{dir.File("Placement.pdf")});

    std::vector<testutil::Word> words = testutil::PdfWords(files[0]);
    for (const DrawRecord& r : kyn::Recorded(rec)) {
        if (r.kind != RecordKind::Text || r.text == "Sans") continue;
        SCOPED_TRACE(r.text);
        auto w = std::find_if(words.begin(), words.end(), [&](const testutil::Word& x) { return x.text == r.text; });
        ASSERT_NE(w, words.end());
        const double x = Pt(r.device.x), y = Pt(r.device.y);
        switch (r.align & TA_CENTER) {
        case TA_LEFT: EXPECT_NEAR(w->xMin, x, 1.0); break;
        case TA_RIGHT: EXPECT_NEAR(w->xMax, x, 1.0); break;
        default: EXPECT_NEAR((w->xMin + w->xMax) / 2, x, 1.0); break;
        }
        switch (r.align & TA_BASELINE) {
        case TA_TOP: EXPECT_NEAR(w->yMin, y, 1.0); break;
        case TA_BOTTOM: EXPECT_NEAR(w->yMax, y, 1.0); break;
        default:  // the baseline lies in the lower part of the box
            EXPECT_GT(y, w->yMin + (w->yMax - w->yMin) * 0.6);
            EXPECT_LT(y, w->yMax);
        }
    }
    DeleteDC(rec);

    std::string fonts = testutil::Run("pdffonts " + testutil::Quote(files[0]));
    EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(LiberationSerif\S*\s.*\byes\b)"))) << fonts;
    EXPECT_TRUE(std::regex_search(fonts, std::regex(R"(LiberationSans-Bold\S*\s.*\byes\b)"))) << fonts;
}

TEST(GdiPdf, FontMetricsAndExtentsInLogicalUnits) {
    TempDir dir;
    HDC pdf = PdfPrinter(dir.Path());
    ASSERT_NE(pdf, nullptr);
    HFONT font = Times(50);
    HFONT old = SelectObject(pdf, font);
    // The font was selected under the default mapping. Its metrics must still come out in the
    // units of the mapping set now.
    SetMapMode(pdf, MM_LOMETRIC);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(pdf, &tm));
    // 50 units are 5 mm, about 59.06 pixels at 300 dpi, so rounding to whole pixels can move the
    // converted height slightly.
    EXPECT_NEAR(tm.tmHeight, 50, 1);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GT(tm.tmInternalLeading, 0);
    EXPECT_LT(tm.tmInternalLeading, 10);
    // The low word is the width. It is taken while the 50-unit font is selected, the same one that
    // prints the word later.
    int extent = LOWORD(GetTextExtent(pdf, "Alpha", 5));

    // A negative height is the character height: the cell is larger by the internal leading.
    HFONT character = Times(-50);
    SelectObject(pdf, character);
    TEXTMETRIC tc;
    GetTextMetrics(pdf, &tc);
    EXPECT_NEAR(tc.tmHeight - tc.tmInternalLeading, 50, 1);

    // The printed word is as wide as GetTextExtent said.
    SelectObject(pdf, font);
    DOCINFO di{10, "Extent", nullptr};
    ASSERT_GT(StartDoc(pdf, &di), 0);
    StartPage(pdf);
    SetMapMode(pdf, MM_LOMETRIC);
    TextOut(pdf, 100, -100, "Alpha", 5);
    EndPage(pdf);
    EndDoc(pdf);
    SelectObject(pdf, old);
    DeleteObject(font);
    DeleteObject(character);
    const std::string file = kyn::TakePrintedFiles(pdf).at(0);
    DeleteDC(pdf);
    std::vector<testutil::Word> words = testutil::PdfWords(file);
    ASSERT_EQ(words.size(), 1u);
    // The extent is in 0.1 mm units, so the factor for the recording printer's device units fits
    // it as well.
    EXPECT_NEAR(words[0].xMax - words[0].xMin, extent * kPointsPerDeviceUnit, 0.5);
}

TEST(GdiPdf, TextIsNotMirrored) {
    TempDir dir;
    HDC pdf = PdfPrinter(dir.Path());
    PrintPage(pdf, "Upright", [](HDC dc) {
        HFONT big = Arial(600);
        HFONT old = SelectObject(dc, big);
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        TextOut(dc, 500, -500, "L", 1);
        SelectObject(dc, old);
        DeleteObject(big);
    });
    std::string file = kyn::TakePrintedFiles(pdf).at(0);
    DeleteDC(pdf);
    // The whole page at 50 dpi: find the ink of the "L".
    testutil::Grey g = testutil::Render(file, dir, 50, 0, 0, 425, 550);
    ASSERT_GT(g.width, 0);
    int x0 = g.width, x1 = -1, y0 = g.height, y1 = -1;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.Ink(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GT(x1, x0);
    // Below and to the right of the reference point (18 pt + 50 mm from the corner), not above it.
    const double reference = (18.0 / 72.0 + 50.0 / 25.4) * 50.0;
    EXPECT_GE(y0, reference - 1);
    EXPECT_GE(x0, reference - 1);
    auto inkIn = [&](int ax, int ay, int bx, int by) {
        int n = 0;
        for (int y = ay; y <= by; ++y)
            for (int x = ax; x <= bx; ++x) n += g.Ink(x, y);
        return n;
    };
    const int h = (y1 - y0) / 5, w = (x1 - x0) / 3;
    EXPECT_GT(inkIn(x0, y1 - h, x1, y1), 2 * inkIn(x0, y0, x1, y0 + h));  // the foot of the L is at the bottom
    EXPECT_GT(inkIn(x0, y0, x0 + w, y1), 2 * inkIn(x1 - w, y0, x1, y1));  // and its stem on the left
}

TEST(GdiPdf, InsideFrameBordersAndPenWidthsInLogicalUnits) {
    TempDir dir;
    HDC pdf = PdfPrinter(dir.Path());
    PrintPage(pdf, "Pens", [](HDC dc) {
        HPEN frame = CreatePen(PS_INSIDEFRAME, 30, RGB(0, 0, 0));
        HPEN thin = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
        HPEN old = SelectObject(dc, frame);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 200, -200, 800, -600);
        SelectObject(dc, thin);
        MoveTo(dc, 200, -1000);
        LineTo(dc, 1200, -1000);
        SelectObject(dc, old);
        DeleteObject(frame);
        DeleteObject(thin);
    });
    std::string file = kyn::TakePrintedFiles(pdf).at(0);
    DeleteDC(pdf);

    // At 300 dpi one device unit is one pixel; the printable area starts 75 pixels in.
    // The frame's bounds: 75 + round(200 * 300 / 254) = 311 to 75 + round(800 * 300 / 254) = 1020 (exclusive),
    // and 311 to 75 + round(600 * 300 / 254) = 784 (exclusive) down the page.
    testutil::Grey g = testutil::Render(file, dir, 300, 290, 290, 760, 520);
    ASSERT_GT(g.width, 0);
    auto at = [&](int x, int y) { return g.Ink(x - 290, y - 290); };
    for (int y = 300; y < 800; ++y) {
        EXPECT_FALSE(at(309, y)) << y;
        EXPECT_FALSE(at(1021, y)) << y;
    }
    for (int x = 300; x < 1040; ++x) {
        EXPECT_FALSE(at(x, 309)) << x;
        EXPECT_FALSE(at(x, 785)) << x;
    }
    const int mid = (311 + 784) / 2;
    EXPECT_TRUE(at(312, mid));
    EXPECT_TRUE(at(311 + 33, mid));  // 3 mm = 35.4 pixels of border
    EXPECT_FALSE(at(311 + 38, mid));
    EXPECT_TRUE(at(1018, mid));
    EXPECT_TRUE(at(mid, 782));

    // Width 3 is 0.3 mm: 14.2 pixels at 1200 dpi, across a line at device row 75 + 1181.
    testutil::Grey line = testutil::Render(file, dir, 1200, 2400, 4980, 40, 100);
    ASSERT_GT(line.width, 0);
    int thickness = 0;
    for (int y = 0; y < line.height; ++y) thickness += line.Ink(20, y);
    EXPECT_NEAR(thickness, 0.3 / 25.4 * 1200, 1.0);
}

TEST(GdiPdf, DirectoryPortNeverOverwrites) {
    TempDir dir;
    const std::string port = dir.File("new/sub");
    fs::create_directories(port);
    // The trailing slash must not show up as a double slash in the names returned below.
    HDC pdf = PdfPrinter(port + "/");
    ASSERT_NE(pdf, nullptr);
    auto page = [](HDC dc) { TextOut(dc, 100, -100, "page", 4); };
    ASSERT_GT(PrintPage(pdf, "Chart", page), 0);
    // A file the printer did not make takes the next number between two prints. The second "Chart"
    // must pass over it to (3), and the third goes on to (4).
    testutil::WriteFile(port + "/Chart (2).pdf", "keep");
    ASSERT_GT(PrintPage(pdf, "Chart", page), 0);
    ASSERT_GT(PrintPage(pdf, "Chart", page), 0);
    // The slash, the backslash and the control character each become an underscore, and the
    // trailing dot and space are dropped: "a_b_c_".
    ASSERT_GT(PrintPage(pdf, "a/b\\c\x01. ", page), 0);
    ASSERT_GT(PrintPage(pdf, "Other", [](HDC dc) { TextOut(dc, 100, -100, "other", 5); }), 0);
    EXPECT_EQ(kyn::TakePrintedFiles(pdf),
              (std::vector<std::string>{port + "/Chart.pdf", port + "/Chart (3).pdf", port + "/Chart (4).pdf",
                                        port + "/a_b_c_.pdf", port + "/Other.pdf"}));
    DeleteDC(pdf);
    EXPECT_EQ(testutil::ReadFile(port + "/Chart (2).pdf"), "keep");
    EXPECT_EQ(testutil::PdfPages(port + "/Chart (4).pdf"), 1);
    // Each file holds its own document alone, titled by it, with the fonts it uses embedded.
    const std::vector<testutil::Word> words = testutil::PdfWords(port + "/Other.pdf");
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "other");
    EXPECT_NE(testutil::Run("pdfinfo " + testutil::Quote(port + "/Other.pdf")).find("Title:           Other\n"),
              std::string::npos);
    const std::string fonts = testutil::Run("pdffonts " + testutil::Quote(port + "/Other.pdf"));
    // In the table of pdffonts the column after the encoding tells whether the font is embedded,
    // hence the match on the name with its padding.
    EXPECT_NE(fonts.find("Identity-H       yes"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("Identity-H       no"), std::string::npos) << fonts;
    int entries = 0;
    // A hidden file counts as 100, so a leftover one cannot pass for a missing PDF. The six are
    // five printed files and the one written by hand.
    for (const auto& e : fs::directory_iterator(port)) entries += (e.path().filename().string()[0] != '.') ? 1 : 100;
    EXPECT_EQ(entries, 6);  // and no temporary file left
}

// A dangling symlink's name is not free: the files take the next names, and the link is neither
// followed nor replaced.
TEST(GdiPdf, DirectoryPortPassesOverADanglingLink) {
    TempDir dir;
    // A plain existence test follows the link and reports the name as free, because the target is
    // missing.
    fs::create_symlink(dir.File("nowhere.pdf"), dir.File("Chart.pdf"));
    HDC pdf = PdfPrinter(dir.Path());
    ASSERT_NE(pdf, nullptr);
    for (int i = 0; i < 2; ++i) ASSERT_GT(PrintPage(pdf, "Chart", [](HDC dc) { TextOut(dc, 100, -100, "c", 1); }), 0);
    EXPECT_EQ(kyn::TakePrintedFiles(pdf),
              (std::vector<std::string>{dir.File("Chart (2).pdf"), dir.File("Chart (3).pdf")}));
    DeleteDC(pdf);
    EXPECT_TRUE(fs::is_symlink(dir.File("Chart.pdf")));
    EXPECT_FALSE(fs::exists(dir.File("nowhere.pdf")));
    EXPECT_EQ(testutil::PdfPages(dir.File("Chart (3).pdf")), 1);
}

// ---- A folder's files against another writer of the folder ----------------------------------------------
// The hook stages what another program does while a job places its files: it takes a chosen name
// before the job gets to it, swaps a placed file for a link, or makes the disk refuse more.
struct Staged {
    std::string takeName;     // made by "another program" just before the job places it
    std::string swapForLink;  // replaced by a link to `outside` just before the job writes it again
    std::string outside;
    std::string failFrom;       // from this file on nothing more can be written ...
    bool failRewrites = false;  // ... and, with this, neither can the files be written again
};
Staged g_staged;

bool g_diskFull = false;

int StageOtherWriter(const std::string& path, bool rewrite) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (!rewrite && name == g_staged.takeName) testutil::WriteFile(path, "theirs");
    if (rewrite && name == g_staged.swapForLink) {
        fs::remove(path);
        fs::create_symlink(g_staged.outside, path);
    }
    if (!rewrite && name == g_staged.failFrom) g_diskFull = true;
    if (rewrite && !g_staged.failRewrites) g_diskFull = false;
    return g_diskFull ? ENOSPC : 0;
}

// Three charts, each linking to the next: the targets of the links in `file` (as "file:NAME:page").
std::multiset<std::string> LinkTargets(const std::string& file) {
    const std::string script = std::string(KYN_SOURCE_DIR) + "/tests/printing/pdf_navigation.pl";
    std::istringstream lines(testutil::Run("perl " + testutil::Quote(script) + " " + testutil::Quote(file)));
    std::multiset<std::string> targets;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("link\t", 0) == 0) targets.insert(line.substr(line.rfind('\t') + 1));
    return targets;
}

TEST(GdiPdf, AFolderJobWritesOnlyTheFilesItPlaced) {
    struct Case {
        const char* what;
        Staged staged;
        std::vector<std::string> printed;
        std::string error;  // a part of TakePrintError; "" for none
        std::multiset<std::string> oneLinksTo;
    };
    const Case cases[] = {
        {"a name taken meanwhile moves its file, and the files before it link to the new name",
         {"Two.pdf", "", "", "", false},
         {"One.pdf", "Two (2).pdf", "Three.pdf"},
         "",
         {"file:Two (2).pdf:1"}},
        {"a placed file swapped for a link is not written again, nor what the link points at",
         {"Two.pdf", "One.pdf", "", "", false},
         {"Two (2).pdf", "Three.pdf"},
         "One.pdf: another program replaced it",
         {}},
        {"on a full disk the links to the files never written are taken out",
         {"", "", "", "Three.pdf", false},
         {"One.pdf", "Two.pdf"},
         "Three.pdf: No space left on device",
         {"file:Two.pdf:1"}},
        {"and when they cannot be, the job says so",
         {"", "", "", "Three.pdf", true},
         {"One.pdf", "Two.pdf"},
         "Two.pdf: No space left on device, its links to the charts not written remain",
         {"file:Two.pdf:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir, elsewhere;
        g_staged = c.staged;
        g_staged.outside = elsewhere.File("precious");
        testutil::WriteFile(g_staged.outside, "precious");
        HDC pdf = PdfPrinter(dir.Path());
        ASSERT_NE(pdf, nullptr);
        const char* names[] = {"One", "Two", "Three"};
        for (int i = 0; i < 3; ++i) {
            DOCINFO di{10, names[i], nullptr};
            ASSERT_GT(StartDoc(pdf, &di), 0);
            StartPage(pdf);
            kyn::MarkPage(pdf, gdi::PageMark{names[i], names[i], ""});
            TextOut(pdf, 100, 100, names[i], static_cast<int>(std::strlen(names[i])));
            if (i < 2) kyn::AddPageLink(pdf, RECT{100, 100, 400, 200}, names[i + 1]);
            EndPage(pdf);
            ASSERT_GT(EndDoc(pdf), 0);
        }
        kyn::SetFolderWriteHook(StageOtherWriter);
        std::vector<std::string> printed = kyn::TakePrintedFiles(pdf);
        kyn::SetFolderWriteHook(nullptr);
        g_diskFull = false;
        const std::string error = kyn::TakePrintError(pdf);
        DeleteDC(pdf);
        for (std::string& path : printed) path = path.substr(dir.Path().size() + 1);
        EXPECT_EQ(printed, c.printed);
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        EXPECT_EQ(testutil::ReadFile(g_staged.outside), "precious");
        if (!c.staged.takeName.empty()) {
            EXPECT_EQ(testutil::ReadFile(dir.File(c.staged.takeName)), "theirs");
        }
        if (!c.staged.swapForLink.empty()) {
            EXPECT_TRUE(fs::is_symlink(dir.File(c.staged.swapForLink)));
            continue;
        }
        EXPECT_EQ(LinkTargets(dir.File("One.pdf")), c.oneLinksTo);
        const std::string two = c.staged.takeName.empty() ? "Two.pdf" : "Two (2).pdf";
        EXPECT_EQ(LinkTargets(dir.File(two)).size(),
                  c.staged.failFrom.empty() || c.staged.failRewrites ? 1u : 0u);  // Two's link to Three
        for (const auto& e : fs::directory_iterator(dir.Path()))
            EXPECT_NE(e.path().filename().string()[0], '.') << "a file left aside: " << e.path();
    }
}

// Returning FALSE from an abort procedure abandons the document at the page end that called it.
BOOL StopAtFirstPageEnd(HDC, int) { return FALSE; }

int g_abortCalls = 0;
// Counts across documents, so a test has to reset the counter before installing it.
BOOL AbandonSecondDocument(HDC, int) {
    ++g_abortCalls;
    return g_abortCalls != 3;  // pages: doc 1 page 1; doc 2 page 1, page 2 (abandoned)
}

TEST(GdiPdf, AbandonedOrEmptyDocumentsLeaveNothing) {
    TempDir dir;
    HDC pdf = PdfPrinter(dir.Path());
    SetAbortProc(pdf, StopAtFirstPageEnd);
    DOCINFO di{10, "Stopped", nullptr};
    ASSERT_GT(StartDoc(pdf, &di), 0);
    StartPage(pdf);
    TextOut(pdf, 10, 10, "x", 1);
    EXPECT_EQ(EndPage(pdf), SP_ERROR);
    EXPECT_EQ(EndDoc(pdf), SP_ERROR);

    SetAbortProc(pdf, nullptr);
    DOCINFO empty{10, "Empty", nullptr};
    ASSERT_GT(StartDoc(pdf, &empty), 0);
    // A document without pages ends successfully, yet produces no file.
    EXPECT_GT(EndDoc(pdf), 0);

    DOCINFO unfinished{10, "Unfinished", nullptr};
    ASSERT_GT(StartDoc(pdf, &unfinished), 0);
    StartPage(pdf);
    TextOut(pdf, 10, 10, "x", 1);
    EXPECT_TRUE(kyn::TakePrintedFiles(pdf).empty());  // never ended
    DeleteDC(pdf);

    // Covers temporary files as well: none of the three documents may leave anything behind once
    // the context is gone.
    EXPECT_TRUE(fs::is_empty(fs::path(dir.Path())));
}

TEST(GdiPdf, SingleFilePortCollectsTheDocumentsAtDeleteDC) {
    TempDir dir;
    const std::string port = dir.File("Out.PDF");
    // Unlike a folder port, a file port replaces an existing file. The old content shows when that
    // happens.
    testutil::WriteFile(port, "old");
    HDC pdf = PdfPrinter(port);
    g_abortCalls = 0;
    SetAbortProc(pdf, AbandonSecondDocument);
    PrintPage(pdf, "One", [](HDC dc) { TextOut(dc, 100, -100, "first", 5); });
    DOCINFO two{10, "Two", nullptr};
    StartDoc(pdf, &two);
    // The procedure accepts the first page and refuses the second. The whole document is dropped,
    // including the page already accepted.
    for (int i = 0; i < 2; ++i) {
        StartPage(pdf);
        TextOut(pdf, 100, 100, "abandoned", 9);
        EndPage(pdf);
    }
    EXPECT_EQ(EndDoc(pdf), SP_ERROR);
    DOCINFO three{10, "Three", nullptr};
    StartDoc(pdf, &three);
    for (const char* text : {"third", "fourth"}) {
        StartPage(pdf);
        TextOut(pdf, 100, 100, text, static_cast<int>(std::strlen(text)));
        EndPage(pdf);
    }
    EXPECT_GT(EndDoc(pdf), 0);
    // One call for the first document, two for the second and two for the third.
    EXPECT_EQ(g_abortCalls, 5);                  // at every page end
    EXPECT_EQ(testutil::ReadFile(port), "old");  // not before the files are taken
    EXPECT_EQ(kyn::TakePrintedFiles(pdf), std::vector<std::string>{port});
    EXPECT_TRUE(kyn::TakePrintedFiles(pdf).empty());  // given out once
    DeleteDC(pdf);
    EXPECT_EQ(testutil::PdfPages(port), 3);
    std::string all;
    for (const auto& w : testutil::PdfWords(port)) all += w.text + std::to_string(w.page) + " ";
    // Pages are numbered through the joined file, so the third document follows the first with no
    // gap for the abandoned one.
    EXPECT_EQ(all, "first1 third2 fourth3 ");

    // A device context whose only document was abandoned leaves the file alone.
    HDC again = PdfPrinter(port);
    SetAbortProc(again, StopAtFirstPageEnd);
    PrintPage(again, "Gone", [](HDC dc) { TextOut(dc, 100, -100, "gone", 4); });
    EXPECT_TRUE(kyn::TakePrintedFiles(again).empty());
    DeleteDC(again);
    EXPECT_EQ(testutil::PdfPages(port), 3);
}

// The port table: what a port names, and why the PDF printer refuses it (no context is made then).
TEST(GdiPdf, PortsAreWholePathsOfFoldersThatExist) {
    TempDir dir, home, documents;
    testutil::WriteFile(dir.File("file"), "x");
    fs::create_directories(dir.File("folder.pdf"));
    const std::string realHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.Path().c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", documents.Path().c_str(), 1);
    struct Case {
        std::string port;
        std::string path;     // "" when refused
        std::string problem;  // the start of the reason
    };
    const Case cases[] = {
        {dir.Path(), dir.Path(), ""},
        {dir.Path() + "//.//", dir.Path(), ""},
        {dir.File("sheet.PDF"), dir.File("sheet.PDF"), ""},
        {dir.File("missing"), "", "the folder " + dir.File("missing") + " does not exist"},
        {dir.File("missing/out.pdf"), "", "the folder " + dir.File("missing") + " does not exist"},
        {dir.File("file/sub"), "", dir.File("file") + " is a file, not a folder"},
        {dir.File("file/sub/out.pdf"), "", dir.File("file") + " is a file, not a folder"},
        {dir.File("file"), "", dir.File("file") + " is a file, not a folder"},
        {dir.File("folder.pdf"), "", dir.File("folder.pdf") + " is a folder, not a file"},
        {"charts", "", "\"charts\" is not a whole path"},
        {"./charts.pdf", "", "\"./charts.pdf\" is not a whole path"},
        {"~user/x", "", "\"~user/x\" is not a whole path"},
        {"~", home.Path(), ""},
        {"~/tree.pdf", home.File("tree.pdf"), ""},
        // A file in the default folder, and the folder itself: the folder is made when needed.
        {documents.File("KYN Viewer/KYN Viewer.pdf"), documents.File("KYN Viewer/KYN Viewer.pdf"), ""},
        {documents.File("KYN Viewer"), documents.File("KYN Viewer"), ""},
        {documents.File("Other/KYN Viewer.pdf"), "", "the folder " + documents.File("Other") + " does not exist"},
        {"", "", "it names no folder and no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        const kyn::PdfPort port = kyn::CheckPdfPort(c.port);
        EXPECT_EQ(port.problem.rfind(c.problem, 0), 0u) << port.problem;
        EXPECT_EQ(port.problem.empty(), c.problem.empty()) << port.problem;
        HDC pdf = PdfPrinter(c.port);
        EXPECT_EQ(pdf != nullptr, c.problem.empty());
        if (!pdf) continue;
        EXPECT_EQ(port.path, c.path);
        EXPECT_EQ(PrintPage(pdf, "Doc", [](HDC dc) { TextOut(dc, 100, -100, "page", 4); }), 1);
        const std::vector<std::string> files = kyn::TakePrintedFiles(pdf);
        DeleteDC(pdf);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0], port.singleFile ? c.path : c.path + "/Doc.pdf");
        fs::remove(files[0]);
    }
    ::unsetenv("XDG_DOCUMENTS_DIR");
    ::setenv("HOME", realHome.c_str(), 1);
}

TEST(GdiPdf, StartDocFailsWhenTheOutputCannotBeCreated) {
    TempDir dir;
    fs::create_directories(dir.File("gone"));
    HDC pdf = PdfPrinter(dir.File("gone"));
    ASSERT_NE(pdf, nullptr);
    // Removes the folder only if it is empty, so this also relies on CreateDC having put nothing
    // in it.
    fs::remove(dir.File("gone"));  // not made again: only the default folder is
    DOCINFO di{10, "Doc", nullptr};
    EXPECT_EQ(StartDoc(pdf, &di), SP_ERROR);
    // The failed StartDoc left no document open, so a page cannot start either.
    EXPECT_EQ(StartPage(pdf), SP_ERROR);
    DeleteDC(pdf);
    EXPECT_FALSE(fs::exists(dir.File("gone")));
    EXPECT_EQ(CreateDC("cups", "no-such-queue-here", "no-such-queue-here", nullptr), nullptr);
}

// The files of a context are written when its output is taken; when that fails, the system's reason
// is given, for the one file and for a folder's files alike.
TEST(GdiPdf, OutputThatCannotBePutInPlaceTellsWhy) {
    // Covers both kinds of port: one file for all documents, and a folder with a file for each.
    for (const char* port : {"sub/all.pdf", "sub"}) {
        TempDir dir;
        fs::create_directories(dir.File("sub"));
        HDC pdf = PdfPrinter(dir.File(port));
        ASSERT_NE(pdf, nullptr) << port;
        ASSERT_EQ(PrintPage(pdf, "Doc", [](HDC dc) { TextOut(dc, 100, -100, "page", 4); }), 1) << port;
        fs::remove_all(dir.File("sub"));  // the folder goes before the file is put in place
        EXPECT_TRUE(kyn::TakePrintedFiles(pdf).empty()) << port;
        // The reason is set by the failed take, so it has to be read after it and before the
        // context is deleted.
        const std::string reason = kyn::TakePrintError(pdf);
        EXPECT_NE(reason.find("No such file or directory"), std::string::npos) << port << ": " << reason;
        EXPECT_EQ(kyn::TakePrintError(pdf), "") << port;  // given once
        DeleteDC(pdf);
    }
}

TEST(GdiPdf, CreationDateFollowsSourceDateEpoch) {
    TempDir dir;
    ::setenv("SOURCE_DATE_EPOCH", "1000000000", 1);
    HDC pdf = PdfPrinter(dir.Path());
    PrintPage(pdf, "Dated", [](HDC dc) { TextOut(dc, 100, -100, "x", 1); });
    const std::string file = kyn::TakePrintedFiles(pdf).at(0);
    DeleteDC(pdf);
    ::unsetenv("SOURCE_DATE_EPOCH");
    std::string info = testutil::Run("pdfinfo -isodates " + testutil::Quote(file));
    // 1000000000 seconds after the start of 1970 in UTC is 9 September 2001, 01:46:40.
    EXPECT_NE(info.find("2001-09-09T01:46:40"), std::string::npos) << info;
}

}  // namespace
