// Files that would make a reader wait or take all memory: FIFOs in the place of the record files and
// of KYNVW.INI (refused at once, each run under a watchdog instead of a time limit), and a vast sparse
// NAME2.DAT read under a small address space.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "Session.h"
#include "Tool.h"
#include "platform/kernel/profile.h"
#include "support/DatabaseBuilder.h"

using namespace robustness;
namespace fs = std::filesystem;

namespace {

// Ends the test program when the scope has not ended within a minute: a read that waits on a FIFO
// would otherwise wait for ever.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(60), [this] { return finished_; })) {
                  std::fprintf(stderr, "watchdog: still waiting after 60 s\n");
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

bool MakeFifo(const std::string& path) { return std::system(("mkfifo " + Quote(path)).c_str()) == 0; }

kyntest::DatabaseFiles SmallFamily() {
    kyntest::DatabaseBuilder b;
    const WORD dad = b.AddPerson({.surname = "Bront\xEB", .given1 = "Patrick", .sex = 'M'});
    const WORD mum = b.AddPerson({.surname = "Branwell", .given1 = "Maria", .sex = 'F'});
    const WORD kid = b.AddPerson({.surname = "Bront\xEB", .given1 = "Anne", .sex = 'F'});
    b.AddMarriage({.husband = dad, .wife = mum, .children = {kid}});
    b.SetSubmitter({.name = "Tester"});
    return b.Build();
}

TEST(BlockingFiles, AFifoAsARecordFileIsRefusedAtOnce) {
    for (const char* name : {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT", "NAMADD2.DAT"}) {
        SCOPED_TRACE(name);
        kyntest::TempDir work, database;
        SmallFamily().Write(database.Path());
        fs::remove(database.File(name));
        ASSERT_TRUE(MakeFifo(database.File(name)));
        for (const std::string& command : {"pedigree " + Quote(database.Path()) + " 1",
                                           "gedcom " + Quote(database.Path()) + " " + Quote(work.File("a.ged"))}) {
            SCOPED_TRACE(command);
            const ToolRun r = Kyntool(work, command);  // a run that waits is ended as 124
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "kyntool: " + database.Path() + ": " + name + " is not a regular file\n");
        }
    }
}

// The viewer started on such a database, or opening it, says which file it cannot read, and goes on.
TEST(BlockingFiles, TheViewerNamesTheFifo) {
    kyntest::TempDir config, database;
    setenv("KYNVW_CONFIG_DIR", config.Path().c_str(), 1);
    SmallFamily().Write(database.Path());
    fs::remove(database.File("MARR2.DAT"));
    ASSERT_TRUE(MakeFifo(database.File("MARR2.DAT")));
    const Watchdog watchdog;
    const std::string startDir = getcwd();
    const HWND hwnd = StartViewer(database.Path().c_str(), 4);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(AreFilesOpened, 0);
    // Chosen in the Open dialog: the same message, and nothing opened.
    ASSERT_EQ(chdir(database.Path()), 0);
    kyn::PushDialogScript([](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDOK, 0); });
    SendMessage(hwnd, WM_COMMAND, CMD_OPEN, 0);
    EXPECT_EQ(AreFilesOpened, 0);
    int named = 0;
    for (const kyn::ShownMessageBox& box : kyn::ShownMessageBoxes())
        named += box.text.find("cannot be opened: MARR2.DAT is not a regular file") != std::string::npos;
    EXPECT_EQ(named, 2);
    DestroyWindow(hwnd);
    kyn::ResetScripting();
    chdir(startDir);
}

// A FIFO as KYNVW.INI reads as missing (the defaults) and is never written: a write fails at once
// and the FIFO stays.
TEST(BlockingFiles, AFifoAsTheProfileGivesTheDefaults) {
    kyntest::TempDir config;
    setenv("KYNVW_CONFIG_DIR", config.Path().c_str(), 1);
    const std::string ini = config.File("KYNVW.INI");
    ASSERT_TRUE(MakeFifo(ini));
    const Watchdog watchdog;
    char buffer[64];
    GetPrivateProfileString("Display", "NameFont", "Default", buffer, sizeof buffer, "KYNVW.INI");
    EXPECT_STREQ(buffer, "Default");
    EXPECT_EQ(GetPrivateProfileInt("Display", "Generations", 4, "KYNVW.INI"), 4);
    EXPECT_FALSE(WritePrivateProfileString("Display", "Generations", "5", "KYNVW.INI"));
    EXPECT_EQ(kyn::LastProfileWriteError(), ini + ": is not a regular file");
    // A whole viewer run: started with the defaults, its settings not saved (and told once).
    const HWND hwnd = StartViewer(nullptr, 4);
    ASSERT_NE(hwnd, nullptr);
    DestroyWindow(hwnd);
    int told = 0;
    for (const kyn::ShownMessageBox& box : kyn::ShownMessageBoxes())
        told += box.text.find("cannot be saved:\n  " + ini + ": is not a regular file") != std::string::npos;
    EXPECT_EQ(told, 1);
    kyn::ResetScripting();
    EXPECT_EQ(fs::symlink_status(ini).type(), fs::file_type::fifo);
}

// NAME2.DAT of 8 GB (sparse: its texts first, then a hole) under an address space of 1 GB: only what
// a 16-bit name index reaches is read, and the pedigree prints.
TEST(BlockingFiles, AVastNameFileIsReadOnlyAsFarAsAnIndexReaches) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers need a vast address space";
#endif
    kyntest::TempDir work, database;
    SmallFamily().Write(database.Path());
    fs::resize_file(database.File("NAME2.DAT"), 8ull << 30);
    const std::string command = "ulimit -v 1048576 && " + Quote(std::string(KYN_BINARY_DIR) + "/kyntool") +
                                " print pedigree " + Quote(database.Path()) + " 3 --output " +
                                Quote(work.File("chart.pdf")) + " > " + Quote(work.File("out")) + " 2> " +
                                Quote(work.File("err"));
    const int status = std::system(("timeout 120 sh -c " + Quote(command)).c_str());
    EXPECT_EQ(status, 0) << kyntest::ReadFile(work.File("err"));
    EXPECT_EQ(kyntest::ReadFile(work.File("out")), work.File("chart.pdf") + "\n");
    EXPECT_EQ(kyntest::ReadFile(work.File("chart.pdf")).rfind("%PDF-", 0), 0u);
}

}  // namespace
