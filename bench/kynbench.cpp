// kynbench: the speed of the viewer and of printing on the benchmark databases (bench_databases.h),
// printed as one table of medians against their targets.
//
// The in-process benchmarks run the viewer's own code in this process: a real main window of
// 1920 x 1080 on the screen back end with the fonts the viewer makes at start. `charts` and `start`
// time whole kyntool and kynvw processes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_databases.h"
#include "database/name_index.h"
#include "database/record_files.h"
#include "database/records.h"
#include "pedigree/UPDATETAFEL.h"
#include "pedigree/descendants.h"
#include "pedigree/display_text.h"
#include "platform/bench/limits.h"
#include "platform/gdi/pdf_navigation.h"
#include "platform/kernel/process.h"
#include "platform/windows.h"
#include "printing/PRINTDESC.h"
#include "printing/PRINTFGS.h"
#include "printing/cascade.h"
#include "printing/fgs_options.h"
#include "support/TestSupport.h"
#include "viewer/WINMAIN.h"
#include "viewer/dialogs.h"
#include "viewer/pedigree_screen.h"
#include "viewer/viewer_state.h"

namespace fs = std::filesystem;

namespace {

const std::string kData = KYN_BENCH_DATA;
const std::string kPeople = kData + "/people";
const std::string kCharts = kData + "/charts";
constexpr int kWidth = 1920, kHeight = 1080;

// A fresh directory for this run's profiles and printed files, removed at the end.
struct Scratch {
    fs::path root;
    Scratch() {
        root = fs::temp_directory_path() /
               ("kynbench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(root / "config");
        fs::create_directories(root / "start-config");
        fs::create_directories(root / "out");
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string AutoOpenIni(const std::string& directory) {
    return "[KYNVW]\nVersion=1.2\n[Display]\nAutoOpenPath=" + directory + "\nAutoOpenStartingRIN=1\n";
}

// Runs a shell command line and returns its wall-clock seconds; throws when it fails.
double TimedCommand(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto end = std::chrono::steady_clock::now();
    if (status != 0) throw std::runtime_error("failed: " + command);
    return std::chrono::duration<double>(end - start).count();
}

std::string& TheProgramPath() {
    static std::string path;
    return path;
}
const std::string& ProgramPath() { return TheProgramPath(); }

std::string Quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Peak resident memory of this process in bytes (VmHWM of /proc/self/status).
double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024.0;
    return 0;
}

// The viewer: its main window on the people database, 1920 x 1080, six generations.
class Viewer {
public:
    static Viewer& Get() {
        static Viewer viewer;
        return viewer;
    }
    HWND Hwnd() const { return hwnd_; }

private:
    Viewer() {
        WriteText(TheScratch().root / "config/KYNVW.INI", AutoOpenIni(kPeople));
        static int argc = 1;
        static char name[] = "kynbench";
        static char* argv[] = {name, nullptr};
        HINSTANCE hInst = kyn::PlatformStartup(argc, argv);
        RegisterMainWindowClass(hInst);
        hwnd_ = CreateMainWindow(hInst, nullptr);
        if (!hwnd_ || TafelIndividual[1].RIN == 0)
            throw std::runtime_error("the viewer did not open the people database");
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        // The window's size is the client area's plus its frame and menu bar: corrected until it fits.
        int w = kWidth, h = kHeight;
        for (int attempt = 0; attempt < 4; ++attempt) {
            MoveWindow(hwnd_, 0, 0, w, h, TRUE);
            Pump();
            RECT client;
            GetClientRect(hwnd_, &client);
            if (client.right - client.left == kWidth && client.bottom - client.top == kHeight) break;
            w += kWidth - (client.right - client.left);
            h += kHeight - (client.bottom - client.top);
        }
        RECT client;
        GetClientRect(hwnd_, &client);
        if (client.right - client.left != kWidth || client.bottom - client.top != kHeight)
            throw std::runtime_error("the main window's client area is " + std::to_string(client.right - client.left) +
                                     " x " + std::to_string(client.bottom - client.top) + ", not 1920 x 1080");
        SendMessage(hwnd_, WM_COMMAND, 106, 0);  // Options > 6 generations
        Pump();
        if (iGenerations != 6 || TafelIndividual[63].RIN == 0)
            throw std::runtime_error("the viewer does not show six generations");
    }
    static void Pump() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    HWND hwnd_ = nullptr;
};

// A different person for every call: steps through the whole database.
WORD NextRin(WORD rin) {
    return static_cast<WORD>((rin + 7919u) % static_cast<unsigned>(kynbench::kPeopleCount - kynbench::kSheetChildren) +
                             1);
}

// The fills of the benchmarks: a cycle of persons spread over the whole database.
constexpr int kFillCycle = 256;

const std::vector<WORD>& FillPersons() {
    static const std::vector<WORD> persons = [] {
        std::vector<WORD> rins;
        WORD rin = 1;
        for (int i = 0; i < kFillCycle; ++i) rins.push_back(rin = NextRin(rin));
        return rins;
    }();
    return persons;
}

// What a fill of six generations at `rin` reads, each record and name once: the records of the
// persons shown and of their parents' marriages (and of position 1's marriage), and the names and
// places those records point to. Taken from the database after a fill.
std::vector<kyn::bench::FileReads> FillReads(WORD rin) {
    AreFilesOpened = 1;
    iMaxShownTafel = 63;
    UPDATETAFEL(rin);
    std::set<unsigned> persons, marriages, names;
    const RecordFiles files;
    auto addNames = [&](const Record& record, std::initializer_list<unsigned> offsets) {
        for (unsigned offset : offsets)
            if (const WORD index = record.Word(offset)) names.insert(index);
    };
    auto addPlace = [&](const Record& record, unsigned offset) {
        addNames(record, {offset, offset + 2, offset + 4, offset + 6});
    };
    for (int j = 0; j <= 63; ++j) {
        const WORD person = TafelIndividual[j].RIN;
        if (person == 0) continue;
        persons.insert(person);
        const Record record = IndivRecord(person);
        addNames(record, {indiv2::Surname, indiv2::Given1, indiv2::Given2, indiv2::Given3, indiv2::Title});
        if (j == 0) continue;
        addPlace(record, indiv2::BirthPlace1);
        addPlace(record, indiv2::DeathPlace1);
        if (j <= 31) {
            if (const WORD parents = record.Word(indiv2::ParentsMRIN)) {
                marriages.insert(parents);
                addPlace(MarrRecord(parents), marr2::MarriagePlace1);
            }
        }
        if (j == 1 && TafelIndividual[1].MRIN != 0) marriages.insert(TafelIndividual[1].MRIN);
    }
    auto list = [](const char* name, unsigned size, const std::set<unsigned>& records) {
        return kyn::bench::FileReads{name, size, std::vector<unsigned>(records.begin(), records.end())};
    };
    return {list("INDIV2.DAT", INDIV2_SIZE, persons), list("MARR2.DAT", MARR2_SIZE, marriages),
            list("NAME2.DAT", NAME2_SIZE, names)};
}

const std::vector<std::vector<kyn::bench::FileReads>>& FillReadsOfCycle() {
    static const std::vector<std::vector<kyn::bench::FileReads>> reads = [] {
        const std::string previous = getcwd();
        chdir(kPeople);
        std::vector<std::vector<kyn::bench::FileReads>> all;
        for (WORD rin : FillPersons()) all.push_back(FillReads(rin));
        chdir(previous);
        return all;
    }();
    return reads;
}

void BM_fill(benchmark::State& state) {
    const std::string previous = getcwd();
    chdir(kPeople);
    AreFilesOpened = 1;
    iMaxShownTafel = 63;
    std::size_t next = 0;
    for (auto _ : state) {
        UPDATETAFEL(FillPersons()[next]);
        next = (next + 1) % FillPersons().size();
    }
    if (TafelIndividual[63].RIN == 0) state.SkipWithError("six generations were not filled");
    chdir(previous);
}

void FillLimit(benchmark::State& state, bool namesAsSpan) {
    std::vector<std::vector<kyn::bench::FileReads>> reads = FillReadsOfCycle();
    for (auto& fill : reads) fill.back().span = namesAsSpan;
    std::size_t next = 0, bytes = 0;
    for (auto _ : state) {
        bytes += kyn::bench::ReadLimit(kPeople, reads[next]);
        next = (next + 1) % reads.size();
    }
    benchmark::DoNotOptimize(bytes);
}
void BM_fill_limit(benchmark::State& state) { FillLimit(state, false); }
void BM_fill_span(benchmark::State& state) { FillLimit(state, true); }

void BM_fit(benchmark::State& state) {
    Viewer& viewer = Viewer::Get();
    UPDATETAFEL(TafelOneRIN);
    HDC dc = GetDC(viewer.Hwnd());
    const int width = (kWidth - 10) / 6 - 3;
    for (auto _ : state)
        for (int j = 0; j <= 63; ++j) UPDATEDISPLAYVARS(dc, width, 1, j);
    ReleaseDC(viewer.Hwnd(), dc);
}

void BM_paint(benchmark::State& state) {
    HWND hwnd = Viewer::Get().Hwnd();
    for (auto _ : state) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    }
}

// The limit of a paint: the same texts, lines and rectangles as the viewer's paint of the person
// shown, drawn with QPainter straight into an image of the same size.
void CapturePaint(kyn::bench::PaintLimit& limit) {
    HWND hwnd = Viewer::Get().Hwnd();
    HDC dc = limit.Capture(kWidth, kHeight);
    const RECT client{0, 0, kWidth, kHeight};
    PaintPedigree(hwnd, dc, client);
    DeleteDC(dc);
}

kyn::bench::PaintLimit& ThePaintLimit() {
    static kyn::bench::PaintLimit limit;
    static bool captured = false;
    if (!captured) {
        CapturePaint(limit);
        captured = true;
    }
    return limit;
}

void BM_paint_limit(benchmark::State& state) {
    kyn::bench::PaintLimit& limit = ThePaintLimit();
    for (auto _ : state) limit.Draw();
    if (limit.Calls() < 100) state.SkipWithError("the paint took down too few calls");
}

void BM_memory(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PeakResidentBytes());
    state.counters["value"] = PeakResidentBytes();
}

// A left click on the father's line (position 2), as the last paint placed it.
void BM_navigate(benchmark::State& state) {
    HWND hwnd = Viewer::Get().Hwnd();
    for (auto _ : state) {
        const WORD father = TafelIndividual[2].RIN;
        const POINT p{ptCorner[2].x + 10, ptCorner[2].y - 2};
        SendMessage(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        if (TafelIndividual[1].RIN != father) {
            state.SkipWithError("the click did not move to the father");
            break;
        }
    }
}

// The limit of a click: the reads of a fill (the names in one read of their span) and the paint
// limit, back to back.
void BM_navigate_limit(benchmark::State& state) {
    std::vector<std::vector<kyn::bench::FileReads>> reads = FillReadsOfCycle();
    for (auto& fill : reads) fill.back().span = true;
    kyn::bench::PaintLimit& limit = ThePaintLimit();
    std::size_t next = 0, bytes = 0;
    for (auto _ : state) {
        bytes += kyn::bench::ReadLimit(kPeople, reads[next]);
        limit.Draw();
        next = (next + 1) % reads.size();
    }
    benchmark::DoNotOptimize(bytes);
}

void BM_plan(benchmark::State& state) {
    const std::string previous = getcwd();
    chdir(kCharts);
    CascadePlan plan;
    WORD charts = 0;
    for (auto _ : state) charts = CREATECASCADE(1);
    if (charts != kMaxCascadePages) state.SkipWithError("the plan does not hold 499 charts");
    chdir(previous);
}

// The family group sheet of the 19-child family with every option, to one PDF file.
void BM_sheet(benchmark::State& state) {
    const std::string previous = getcwd();
    chdir(kPeople);
    const std::string output = (TheScratch().root / "out/sheet.pdf").string();
    for (auto _ : state) {
        HDC prn = CreateDC("pdf", "PDF", output.c_str(), nullptr);
        const PrintResult result = PrintFGSDocument(prn, kynbench::kSheetMRIN, FGSOptions{}, nullptr);
        DeleteDC(prn);
        if (result.outcome != PrintOutcome::Printed || result.writtenFiles.size() != 1) {
            state.SkipWithError("the sheet was not printed");
            break;
        }
    }
    chdir(previous);
}

// Ten generations of descendants of RIN 1 (about a thousand entries), the record files opened and
// closed as the dialog does.
constexpr int kDescendantGenerations = 10;

void BM_descendants(benchmark::State& state) {
    const std::string previous = getcwd();
    chdir(kPeople);
    std::size_t entries = 0;
    for (auto _ : state) {
        const RecordFiles files;
        entries = ListDescendants(1, kDescendantGenerations).size();
    }
    state.counters["entries"] = static_cast<double>(entries);
    if (entries < 1000) state.SkipWithError("ten generations list fewer than 1,000 entries");
    chdir(previous);
}

// The same descendants printed as a report to one PDF file.
void BM_descendants_print(benchmark::State& state) {
    const std::string previous = getcwd();
    chdir(kPeople);
    const std::string output = (TheScratch().root / "out/descendants.pdf").string();
    DescendantsOptions options;
    options.iGenerations = kDescendantGenerations;
    for (auto _ : state) {
        HDC prn = CreateDC("pdf", "PDF", output.c_str(), nullptr);
        const PrintResult result = PrintDescendantsDocument(prn, 1, options, nullptr);
        DeleteDC(prn);
        if (result.outcome != PrintOutcome::Printed || result.writtenFiles.size() != 1) {
            state.SkipWithError("the report was not printed");
            break;
        }
        state.counters["pages"] = result.pages;
    }
    chdir(previous);
}

// The 499-chart cascade by a whole kyntool process to `output`, with `options`: its seconds.
double CascadeJob(const fs::path& output, const std::string& options = "") {
    return TimedCommand(Quoted(KYN_KYNTOOL) + " print pedigree " + Quoted(kCharts) + " 1 --cascade" + options +
                        " --output " + Quoted(output.string()) + " > /dev/null 2>&1");
}

// The 499-chart cascade to one PDF by kyntool; `options` are added to its command line.
void ChartsJob(benchmark::State& state, const std::string& file, const std::string& options) {
    const fs::path output = TheScratch().root / "out" / file;
    for (auto _ : state) state.SetIterationTime(CascadeJob(output, options));
    state.counters["bytes_per_chart"] = static_cast<double>(fs::file_size(output)) / kMaxCascadePages;
}

void BM_charts(benchmark::State& state) { ChartsJob(state, "charts.pdf", ""); }

// The same 499 charts into a folder, one file each: a folder of its own for every run.
// The cascade into a folder of its own, removed afterwards: its seconds, and the PDF files it held.
double FolderJob(const std::string& name, std::size_t& files) {
    const fs::path folder = TheScratch().root / "out" / name;
    fs::create_directories(folder);
    const double seconds = CascadeJob(folder);
    files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.path().extension() == ".pdf";
    fs::remove_all(folder);
    return seconds;
}

void BM_folder(benchmark::State& state) {
    int run = 0;
    for (auto _ : state) {
        std::size_t files = 0;
        state.SetIterationTime(FolderJob("folder-" + std::to_string(++run), files));
        if (files != kMaxCascadePages) {
            state.SkipWithError("the folder does not hold 499 files");
            break;
        }
    }
}
void BM_plain(benchmark::State& state) { ChartsJob(state, "plain.pdf", " --no-links"); }

// The family book of the same person by a whole kyntool process: the 499 charts, the family group
// sheet of every couple on them and the index, one PDF: its seconds.
double BookJob(const fs::path& output) {
    return TimedCommand(Quoted(KYN_KYNTOOL) + " print book " + Quoted(kCharts) + " 1 --output " +
                        Quoted(output.string()) + " > /dev/null 2>&1");
}

void BM_book(benchmark::State& state) {
    const fs::path output = TheScratch().root / "out" / "book.pdf";
    for (auto _ : state) state.SetIterationTime(BookJob(output));
    gdi::PdfParts book;
    std::string error;
    const double pages = book.Read(ReadText(output), error) ? book.PageCount() : 0;
    state.counters["bytes_per_page"] = pages > 0 ? static_cast<double>(fs::file_size(output)) / pages : 0;
}
// The people database as a GEDCOM file (made once by kyntool gedcom), imported by a whole kyntool
// process into a new directory each time.
void BM_import(benchmark::State& state) {
    const fs::path ged = TheScratch().root / "out/people.ged";
    if (!fs::exists(ged))
        TimedCommand(Quoted(KYN_KYNTOOL) + " gedcom " + Quoted(kPeople) + " " + Quoted(ged.string()) + " > /dev/null");
    static int run = 0;  // a new directory in every repetition too
    for (auto _ : state) {
        const fs::path target = TheScratch().root / ("out/import" + std::to_string(run++));
        state.SetIterationTime(TimedCommand(Quoted(KYN_KYNTOOL) + " import " + Quoted(ged.string()) + " " +
                                            Quoted(target.string()) + " > /dev/null 2>&1"));
        if (fs::file_size(target / "INDIV2.DAT") < 92u * kynbench::kPeopleCount)
            state.SkipWithError("the import does not hold the database");
    }
}

void BM_start(benchmark::State& state) {
    const fs::path config = TheScratch().root / "start-config";
    const std::string command = "env KYNVW_CONFIG_DIR=" + Quoted(config.string()) +
                                " QT_QPA_PLATFORM=offscreen KYNVW_QUIT_AFTER_PAINT=1 " + Quoted(KYN_KYNVW) +
                                " > /dev/null 2>&1";
    for (auto _ : state) {
        WriteText(config / "KYNVW.INI", AutoOpenIni(kPeople));
        state.SetIterationTime(TimedCommand(command));
    }
}

// One search of the name dialog per keystroke: the index is read once when the dialog opens, and
// every keystroke searches it again for the whole text typed so far.
void BM_search(benchmark::State& state) {
    const std::string previous = getcwd();
    chdir(kPeople);
    const NameIndex index = NameIndex::Read();
    const char* const typed[] = {"e", "el", "ell", "a", "an", "ann", "m", "ma", "mar", "s", "so", "son"};
    std::size_t next = 0, found = 0;
    for (auto _ : state) {
        found += index.Find(typed[next]).size();
        next = (next + 1) % (sizeof typed / sizeof typed[0]);
    }
    benchmark::DoNotOptimize(found);
    if (index.size() < 60000) state.SkipWithError("the name index does not hold the database");
    chdir(previous);
}

// The GoTo Name dialog as the command opens it: the name index read, the dialog shown with its list
// filled, then closed (a Cancel posted at its start, handled once it is up).
BOOL GotoNameThenCancel(HWND hDlg, UINT messg, WPARAM wParam, LPARAM lParam) {
    const BOOL handled = GOTONAMEDLGPROC(hDlg, messg, wParam, lParam);
    if (messg == WM_INITDIALOG) PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
    return handled;
}

void BM_gotoname(benchmark::State& state) {
    HWND hwnd = Viewer::Get().Hwnd();
    const std::string previous = getcwd();
    chdir(kPeople);
    for (auto _ : state) {
        const NameIndex index = NameIndex::Read();
        if (DialogBoxParam(hInst1, "GOTO_NAME", hwnd, GotoNameThenCancel, reinterpret_cast<LPARAM>(&index)) != 0 ||
            index.size() < 60000) {
            state.SkipWithError("the GoTo Name dialog did not open on the whole database");
            break;
        }
    }
    chdir(previous);
}

void BM_name_index(benchmark::State& state) {
    const std::string previous = getcwd();
    chdir(kPeople);
    std::size_t entries = 0;
    for (auto _ : state) entries += NameIndex::Read().size();
    benchmark::DoNotOptimize(entries);
    chdir(previous);
}

// ---- Each row against its limit, in turns ---------------------------------------------------------------

// One measured batch: its seconds.
using Batch = std::function<double()>;

Batch Repeated(int times, const std::function<void()>& step) {
    return [times, step] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < times; ++i) step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

// How many times `operation` takes as long as `limit` when both run under the same load: rounds
// that time a batch of each in turn (which goes first alternates); the median of the rounds'
// ratios. Measured apart, a row and its limit meet different loads on a busy machine.
double RatioInTurns(const Batch& operation, const Batch& limit, int rounds) {
    operation();  // warm both
    limit();
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        double op = 0, lim = 0;
        if (round % 2 == 0) {
            op = operation();
            lim = limit();
        } else {
            lim = limit();
            op = operation();
        }
        if (lim > 0) ratios.push_back(op / lim);
    }
    if (ratios.empty()) return 0;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

// A fill against the reads of the same records and names (the names in one read of their span).
void BM_fill_ratio(benchmark::State& state) {
    const std::string previous = getcwd();
    chdir(kPeople);
    AreFilesOpened = 1;
    iMaxShownTafel = 63;
    std::vector<std::vector<kyn::bench::FileReads>> reads = FillReadsOfCycle();
    for (auto& fill : reads) fill.back().span = true;
    std::size_t nextFill = 0, nextRead = 0, bytes = 0;
    const Batch fill = Repeated(100, [&] {
        UPDATETAFEL(FillPersons()[nextFill]);
        nextFill = (nextFill + 1) % FillPersons().size();
    });
    const Batch limit = Repeated(100, [&] {
        bytes += kyn::bench::ReadLimit(kPeople, reads[nextRead]);
        nextRead = (nextRead + 1) % reads.size();
    });
    for (auto _ : state) state.counters["value"] = RatioInTurns(fill, limit, 21);
    benchmark::DoNotOptimize(bytes);
    chdir(previous);
}

// Against the limit of the person shown now (other benchmarks may have moved the view).
void BM_paint_ratio(benchmark::State& state) {
    HWND hwnd = Viewer::Get().Hwnd();
    kyn::bench::PaintLimit limit;
    CapturePaint(limit);
    const Batch paint = Repeated(10, [hwnd] {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    });
    for (auto _ : state) state.counters["value"] = RatioInTurns(paint, Repeated(10, [&] { limit.Draw(); }), 21);
}

void BM_navigate_ratio(benchmark::State& state) {
    HWND hwnd = Viewer::Get().Hwnd();
    std::vector<std::vector<kyn::bench::FileReads>> reads = FillReadsOfCycle();
    for (auto& fill : reads) fill.back().span = true;
    kyn::bench::PaintLimit& limit = ThePaintLimit();
    std::size_t next = 0, bytes = 0;
    const Batch click = Repeated(10, [hwnd] {
        const POINT p{ptCorner[2].x + 10, ptCorner[2].y - 2};
        SendMessage(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    });
    const Batch reference = Repeated(10, [&] {
        bytes += kyn::bench::ReadLimit(kPeople, reads[next]);
        limit.Draw();
        next = (next + 1) % reads.size();
    });
    for (auto _ : state) state.counters["value"] = RatioInTurns(click, reference, 21);
    benchmark::DoNotOptimize(bytes);
}

// The folder job against the one-file job, whole kyntool processes in turn.
void BM_folder_ratio(benchmark::State& state) {
    int run = 0;
    const Batch oneFile = [] { return CascadeJob(TheScratch().root / "out" / "turns.pdf"); };
    const Batch folder = [&] {
        std::size_t files = 0;
        return FolderJob("turns-" + std::to_string(++run), files);
    };
    for (auto _ : state) state.counters["value"] = RatioInTurns(folder, oneFile, 5);
}

// The book against the cascade alone, both to one file, whole kyntool processes in turn. Each job
// starts with the disk's write-back done (untimed), so that neither waits at its own sync for the
// other's 30 MB or 4 MB still being written.
void BM_book_ratio(benchmark::State& state) {
    const Batch book = [] {
        TimedCommand("sync");
        return BookJob(TheScratch().root / "out" / "turns-book.pdf");
    };
    const Batch charts = [] {
        TimedCommand("sync");
        return CascadeJob(TheScratch().root / "out" / "turns-charts.pdf");
    };
    for (auto _ : state) state.counters["value"] = RatioInTurns(book, charts, 5);
}

// The one-file job with its outline and links against the same job without them, in turn.
void BM_links_ratio(benchmark::State& state) {
    const Batch linked = [] { return CascadeJob(TheScratch().root / "out" / "turns-linked.pdf"); };
    const Batch plain = [] { return CascadeJob(TheScratch().root / "out" / "turns-plain.pdf", " --no-links"); };
    for (auto _ : state) state.counters["value"] = RatioInTurns(linked, plain, 5);
}

// ---- GEDCOM files of long CONC chains ----------------------------------------------------------------
// kyntool imports them as child processes measured by wait4. The kernel counts the memory a child had
// when it was forked into its peak, so the peak is read by a fresh small process, this program
// started again with --peak-of, which runs the import as its own child and prints what it took.

fs::path ConcFile(std::size_t megabytes) {
    const fs::path path = TheScratch().root / ("out/conc" + std::to_string(megabytes) + ".ged");
    if (!fs::exists(path))
        WriteText(path, megabytes == 0 ? std::string("0 HEAD\n0 TRLR\n") : kyntest::LongConcChains(megabytes << 20));
    return path;
}

ChildRun ImportConc(std::size_t megabytes) {
    static int run = 0;
    const fs::path target = TheScratch().root / ("out/conc-import" + std::to_string(run++));
    const std::string command = Quoted(ProgramPath()) + " --peak-of " + Quoted(KYN_KYNTOOL) + " import " +
                                Quoted(ConcFile(megabytes).string()) + " " + Quoted(target.string());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("failed: " + command);
    ChildRun measured;
    if (std::fscanf(pipe, "%d %lf %zu", &measured.status, &measured.seconds, &measured.peakResidentBytes) != 3)
        measured.status = -1;
    pclose(pipe);
    fs::remove_all(target);
    if (measured.status != 0) throw std::runtime_error("the import failed: " + command);
    return measured;
}

void BM_conc_import(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(ImportConc(10).seconds);
}

// Above an empty import, in bytes: the median of five pairs.
void BM_conc_memory(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> above;
        for (int k = 0; k < 5; ++k)
            above.push_back(static_cast<double>(ImportConc(10).peakResidentBytes) -
                            static_cast<double>(ImportConc(0).peakResidentBytes));
        std::sort(above.begin(), above.end());
        state.counters["value"] = above[2];
    }
}

// Twice the file, in turns: linear time reads about 2.
void BM_conc_linear_ratio(benchmark::State& state) {
    const Batch ten = [] { return ImportConc(10).seconds; };
    const Batch five = [] { return ImportConc(5).seconds; };
    for (auto _ : state) state.counters["value"] = RatioInTurns(ten, five, 5);
}

// ---- The table ----------------------------------------------------------------------------------------

struct Row {
    const char* name;
    const char* what;
    double target;      // seconds, or bytes for memory
    const char* unit;   // how the median is shown
    const char* limit;  // the rows this one is measured against, by commas: the lowest (nullptr: none)
    double goal;        // the ratio to the limit aimed at
};

const Row kRows[] = {
    {"fill", "UPDATETAFEL, six generations at a new person, files opened and closed", 100e-6, "us",
     "fill limit,fill span", 2.0},
    {"fill limit", "open, one positioned read per record and name of that fill, close", 0, "us", nullptr, 0},
    {"fill span", "the same with the names in one read of the span they cover", 0, "us", nullptr, 0},
    {"fit", "UPDATEDISPLAYVARS for positions 0 to 63, screen back end, real fonts", 1e-3, "ms", nullptr, 0},
    {"paint", "a whole WM_PAINT, six generations, 1920 x 1080, screen back end", 4e-3, "ms", "paint limit", 1.5},
    {"paint limit", "the same texts, lines, boxes by QPainter straight into a 1920 x 1080 image", 0, "ms", nullptr, 0},
    {"navigate", "a left click on position 2 to the end of the repaint", 5e-3, "ms", "nav limit", 0},
    {"nav limit", "the fill span and the paint limit, back to back", 0, "ms", nullptr, 0},
    {"plan", "CREATECASCADE to the 499-chart limit", 5e-3, "ms", nullptr, 0},
    {"charts", "499 cascading charts to one PDF, whole kyntool process", 1.5, "s", nullptr, 0},
    {"charts size", "PDF bytes per chart of that job", 30 * 1024.0, "KB", nullptr, 0},
    {"folder", "the same 499 charts into a folder, a file each, whole kyntool process", 3.0, "s", "charts", 2.0},
    {"plain", "the same job without bookmarks and links (--no-links)", 1.5, "s", nullptr, 0},
    {"book", "the book: those 499 charts, 3,493 sheets and an index, one PDF, kyntool", 4.5, "s", "charts", 3.0},
    {"book size", "PDF bytes per page of the book", 30 * 1024.0, "KB", nullptr, 0},
    {"links", "charts over plain, in turns: the time the outline and 1,000 links add", 1.2, "x", nullptr, 0},
    {"sheet", "a 19-child family group sheet to PDF", 50e-3, "ms", nullptr, 0},
    {"descendants", "ten generations of descendants of RIN 1 listed (1,042 entries)", 50e-3, "ms", nullptr, 0},
    {"desc print", "the same printed as a report to one PDF (bookmarks and links)", 1.0, "s", nullptr, 0},
    {"start", "kynvw start to its first painted pedigree (auto-open), whole process", 300e-3, "ms", nullptr, 0},
    {"import", "kyntool import of the people database's GEDCOM (65,000 persons), whole run", 1.0, "s", nullptr, 0},
    {"conc import", "kyntool import of 10 MB of long CONC chains, whole run", 0.5, "ms", nullptr, 0},
    {"conc linear", "the same with 10 MB over 5 MB, in turns: linear time is 2", 2.5, "x", nullptr, 0},
    {"conc memory", "its peak resident memory above an empty import's (wait4): <= 4 x the file", 40 * 1024.0 * 1024.0,
     "MB", nullptr, 0},
    {"gotoname", "GoTo Name opened and closed on 65,000 persons (index read, list filled)", 150e-3, "ms", nullptr, 0},
    {"name index", "of which reading the name index (NameIndex::Read)", 0, "ms", nullptr, 0},
    {"search", "a name search per keystroke on 65,000 persons (GoTo, Name...)", 30e-3, "ms", nullptr, 0},
    {"memory", "peak resident memory of the viewer after the paint benchmark", 80 * 1024.0 * 1024.0, "MB", nullptr, 0},
};

std::string Shown(double value, const std::string& unit) {
    double scaled = value;
    if (unit == "us")
        scaled = value * 1e6;
    else if (unit == "ms")
        scaled = value * 1e3;
    else if (unit == "KB")
        scaled = value / 1024.0;
    else if (unit == "MB")
        scaled = value / (1024.0 * 1024.0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, scaled < 10 ? "%.2f %s" : "%.1f %s", scaled, unit.c_str());
    return buffer;
}

// Keeps the median of every benchmark (and its counters); prints nothing while the runs go on.
class MedianReporter : public benchmark::BenchmarkReporter {
public:
    std::map<std::string, double> values;  // row name -> seconds or bytes
    std::vector<std::string> errors;

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            std::string name = run.run_name.function_name.substr(3);  // "BM_fill_limit" -> "fill limit"
            for (char& c : name)
                if (c == '_') c = ' ';
            if (name == "navigate limit") name = "nav limit";
            if (name == "descendants print") name = "desc print";
            if (run.error_occurred) {
                errors.push_back(name + ": " + run.error_message);
                continue;
            }
            const bool ratio = name.size() > 6 && name.compare(name.size() - 6, 6, " ratio") == 0;
            if (name == "memory" || name == "conc memory" || ratio) {
                // One run: a reading, not a time. The links and conc linear rows are themselves ratios.
                values[name == "links ratio" ? "links" : name == "conc linear ratio" ? "conc linear" : name] =
                    Counter(run, "value");
                continue;
            }
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            values[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (name == "charts") values["charts size"] = Counter(run, "bytes_per_chart");
            if (name == "book") values["book size"] = Counter(run, "bytes_per_page");
        }
    }
    static double Counter(const Run& run, const char* key) {
        auto found = run.counters.find(key);
        return found == run.counters.end() ? 0.0 : static_cast<double>(found->second);
    }
};

// Each row: its median; against its limit (the ratio, with the ratio aimed at when there is one);
// against its fixed target.
void PrintTable(const MedianReporter& reporter) {
    std::printf(
        "| benchmark   | what it measures                                                           | median    | x "
        "limit | aim    |      | target      |      |\n");
    std::printf(
        "|-------------|----------------------------------------------------------------------------|-----------|------"
        "---|--------|------|-------------|------|\n");
    for (const Row& row : kRows) {
        auto found = reporter.values.find(row.name);
        const bool measured = found != reporter.values.end();
        const std::string median = measured ? Shown(found->second, row.unit) : "-";
        std::string ratio, aim, ratioVerdict;
        if (row.limit) {
            double lowest = 0;
            std::string names = row.limit;
            for (std::size_t start = 0; start <= names.size();) {
                const std::size_t comma = std::min(names.find(',', start), names.size());
                auto limit = reporter.values.find(names.substr(start, comma - start));
                if (limit != reporter.values.end() && limit->second > 0 && (lowest == 0 || limit->second < lowest))
                    lowest = limit->second;
                start = comma + 1;
            }
            const auto inTurns = reporter.values.find(std::string(row.name) + " ratio");
            if (inTurns != reporter.values.end() || (measured && lowest > 0)) {
                const double r = inTurns != reporter.values.end() ? inTurns->second : found->second / lowest;
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "%.2f x", r);
                ratio = buffer;
                if (row.goal > 0) ratioVerdict = r <= row.goal ? "ok" : "OVER";
            }
            if (row.goal > 0) {
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "<= %.1f", row.goal);
                aim = buffer;
            }
        }
        std::string target, verdict;
        if (row.target > 0) {
            target = "<= " + Shown(row.target, row.unit);
            verdict = !measured ? "?" : found->second <= row.target ? "ok" : "OVER";
        }
        std::printf("| %-11s | %-74s | %9s | %7s | %-6s | %-4s | %11s | %-4s |\n", row.name, row.what, median.c_str(),
                    ratio.c_str(), aim.c_str(), ratioVerdict.c_str(), target.c_str(), verdict.c_str());
    }
    std::printf(
        "\nx limit: each row and its lowest limit timed in turns, the median of the rounds' ratios (so that both "
        "meet the same load).\n");
    for (const std::string& error : reporter.errors) std::printf("error: %s\n", error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // kynbench --peak-of PROGRAM ARGS...: runs the program and prints its status, seconds and peak
    // resident bytes, from this small process before anything else is loaded.
    if (argc >= 3 && std::string(argv[1]) == "--peak-of") {
        const ChildRun run = kyn::RunChild(std::vector<std::string>(argv + 2, argv + argc));
        std::printf("%d %.6f %zu\n", run.status, run.seconds, run.peakResidentBytes);
        return 0;
    }
    TheProgramPath() = fs::canonical("/proc/self/exe").string();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KYNVW_CONFIG_DIR", (TheScratch().root / "config").string().c_str(), 1);
    if (!fs::exists(kPeople + "/INDIV2.DAT") || !fs::exists(kCharts + "/INDIV2.DAT")) {
        std::fprintf(stderr, "kynbench: the benchmark databases are missing in %s (build the target kynbench_data)\n",
                     kData.c_str());
        return 1;
    }

    const int repetitions = 5;
    auto inProcess = [&](const char* name, void (*fn)(benchmark::State&)) {
        return benchmark::RegisterBenchmark(name, fn)
            ->UseRealTime()
            ->MinTime(0.2)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true);
    };
    // Readings taken once: the memory, and the ratios timed in turns.
    auto once = [](const char* name, void (*fn)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, fn)->Iterations(1);
    };
    // Whole processes, one run per repetition, each timed by the benchmark itself.
    auto wholeProcess = [&](const char* name, void (*fn)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, fn)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    };
    // First, while this process is small: a child starts with a copy of its memory.
    wholeProcess("BM_conc_import", BM_conc_import);
    once("BM_conc_memory", BM_conc_memory);
    once("BM_conc_linear_ratio", BM_conc_linear_ratio);
    inProcess("BM_fill", BM_fill)->Unit(benchmark::kMicrosecond);
    inProcess("BM_fill_limit", BM_fill_limit)->Unit(benchmark::kMicrosecond);
    inProcess("BM_fill_span", BM_fill_span)->Unit(benchmark::kMicrosecond);
    inProcess("BM_fit", BM_fit)->Unit(benchmark::kMicrosecond);
    inProcess("BM_paint", BM_paint)->Unit(benchmark::kMicrosecond);
    inProcess("BM_paint_limit", BM_paint_limit)->Unit(benchmark::kMicrosecond);
    once("BM_memory", BM_memory);
    inProcess("BM_navigate", BM_navigate)->Unit(benchmark::kMicrosecond);
    inProcess("BM_navigate_limit", BM_navigate_limit)->Unit(benchmark::kMicrosecond);
    inProcess("BM_plan", BM_plan)->Unit(benchmark::kMicrosecond);
    inProcess("BM_sheet", BM_sheet)->Unit(benchmark::kMillisecond);
    inProcess("BM_descendants", BM_descendants)->Unit(benchmark::kMillisecond);
    inProcess("BM_descendants_print", BM_descendants_print)->Unit(benchmark::kMillisecond);
    inProcess("BM_search", BM_search)->Unit(benchmark::kMillisecond);
    inProcess("BM_gotoname", BM_gotoname)->Unit(benchmark::kMillisecond);
    inProcess("BM_name_index", BM_name_index)->Unit(benchmark::kMillisecond);
    wholeProcess("BM_charts", BM_charts);
    wholeProcess("BM_folder", BM_folder);
    wholeProcess("BM_plain", BM_plain);
    wholeProcess("BM_book", BM_book);
    once("BM_fill_ratio", BM_fill_ratio);
    once("BM_paint_ratio", BM_paint_ratio);
    once("BM_navigate_ratio", BM_navigate_ratio);
    once("BM_folder_ratio", BM_folder_ratio);
    once("BM_links_ratio", BM_links_ratio);
    once("BM_book_ratio", BM_book_ratio);
    wholeProcess("BM_import", BM_import);
    wholeProcess("BM_start", BM_start);

    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kynbench: %s\n", e.what());
        return 1;
    }
    PrintTable(reporter);
    benchmark::Shutdown();
    return reporter.errors.empty() ? 0 : 1;
}
