// Profiles edited by hand or damaged: values that do not parse, a binary KYNVW.INI, a directory in
// its place, a profile directory that cannot be made; and a write killed half way.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Session.h"
#include "platform/kernel/profile.h"
#include "printing/ped_options.h"
#include "viewer/settings.h"

using namespace robustness;
namespace fs = std::filesystem;

namespace {

const char kDefaultFont[] = "/-15/0/0/0/400/0/0/0/0/0/0/0/18/Times New Roman";

std::string Read(const char* section, const char* key, const char* file = "KYNVW.INI") {
    char buffer[200];
    GetPrivateProfileString(section, key, "<missing>", buffer, sizeof buffer, file);
    return buffer;
}

class HostileProfile : public ::testing::Test {
protected:
    kyntest::TempDir config;
    void SetUp() override { setenv("KYNVW_CONFIG_DIR", config.Path().c_str(), 1); }
    std::string Ini() const { return config.File("KYNVW.INI"); }
};

// A binary file, or a directory where the file should be, reads as missing; a write leaves it as it is.
TEST_F(HostileProfile, UnreadableFileReadsAsMissing) {
    const std::string binary("[Display]\nNameFont=/1/2\0\x01\xFF\n[KYNVW]\nVersion=1.2\n", 43);
    for (bool directory : {false, true}) {
        SCOPED_TRACE(directory ? "directory" : "binary");
        fs::remove_all(Ini());
        if (directory)
            fs::create_directories(Ini() + "/sub");
        else
            kyntest::WriteFile(Ini(), binary);
        EXPECT_EQ(Read("KYNVW", "Version"), "<missing>");
        EXPECT_EQ(Read("Display", "NameFont"), "<missing>");
        EXPECT_EQ(GetPrivateProfileInt("KYNVW", "Version", 7, "KYNVW.INI"), 7);
        EXPECT_FALSE(WritePrivateProfileString("Display", "ShowRINs", "0", "KYNVW.INI"));
        EXPECT_EQ(kyn::LastProfileWriteError(),
                  Ini() + (directory ? ": is a directory" : ": is not a readable profile file"));
        if (directory)
            EXPECT_TRUE(fs::is_directory(Ini() + "/sub"));
        else
            EXPECT_EQ(kyntest::ReadFile(Ini()), binary);
    }
}

// A profile directory below a regular file (root cannot get past ENOTDIR either): reads give the
// defaults, writes fail, nothing is made.
TEST_F(HostileProfile, DirectoryUnderARegularFile) {
    kyntest::WriteFile(config.File("plain"), "x");
    const std::string dir = config.File("plain") + "/kynvw";
    setenv("KYNVW_CONFIG_DIR", dir.c_str(), 1);
    EXPECT_EQ(Read("Display", "NameFont"), "<missing>");
    EXPECT_FALSE(WritePrivateProfileString("Display", "NameFont", "Default", "KYNVW.INI"));
    EXPECT_EQ(kyn::LastProfileWriteError(), dir + ": Not a directory");  // for the user's message
    EXPECT_EQ(kyntest::ReadFile(config.File("plain")), "x");

    // The viewer starts, runs and shuts down on it.
    const HWND hwnd = StartViewer(nullptr, 2);  // the first-run greeting: no Version can be read
    ASSERT_NE(hwnd, nullptr);
    SendMessage(hwnd, WM_COMMAND, CMD_SHOW_RINS, 0);
    DestroyWindow(hwnd);
    kyn::ResetScripting();
}

// A font value that does not parse whole gives the default font.
TEST_F(HostileProfile, FontSettingThatDoesNotParseGivesTheDefault) {
    for (const char* text : {"Default", "", "Times New Roman", "/-15/0/0/0/400/0/0/0/0/0/0/0/18",
                             "-15/0/0/0/400/0/0/0/0/0/0/0/18/Arial", "/-15/0/0"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FormatFontSetting(ParseFontSetting(text)), kDefaultFont);
    }
    // Whole values are kept, a face name that holds "/" and "%s" included.
    EXPECT_EQ(FormatFontSetting(ParseFontSetting("/-20/0/0/0/700/1/0/0/0/0/0/0/34/A/B %s%n")),
              "/-20/0/0/0/700/1/0/0/0/0/0/0/34/A/B %s%n");
}

// The default font taken for a damaged value is written back whole at shutdown.
TEST_F(HostileProfile, DamagedFontIsWrittenBackAsTheDefault) {
    kyntest::WriteFile(Ini(),
                       "[KYNVW]\nVersion=1.2\n[Display]\nNameFont=/-15/0/0\nDataFont=//////\n"
                       "RINFont=/-15/0/0/0/4O0/0/0/0/0/0/0/0/18/Arial\nHelpFont=/0/0/0/0/400/0/0/0/0/0/0/0/18/Arial\n");
    const HWND hwnd = StartViewer();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(lfDisplayFontName.lfHeight, -15);
    EXPECT_STREQ(lfDisplayFontName.lfFaceName, "Times New Roman");
    DestroyWindow(hwnd);
    kyn::ResetScripting();
    EXPECT_EQ(Read("Display", "NameFont"), kDefaultFont);
    EXPECT_EQ(Read("Display", "DataFont"), kDefaultFont);
    EXPECT_EQ(Read("Display", "RINFont"), kDefaultFont);
    EXPECT_EQ(Read("Display", "HelpFont"), kDefaultFont);
}

// A field that is no number, or a height of 0 or beyond 200 pixels, gives the default font; a colour
// keeps its low 24 bits.
TEST_F(HostileProfile, FontFieldsOutOfRangeGiveTheDefault) {
    for (const char* text : {"/x/0/0/0/400/0/0/0/0/0/0/0/18/Arial", "/-15/0/0/0/4O0/0/0/0/0/0/0/0/18/Arial",
                             "/0/0/0/0/400/0/0/0/0/0/0/0/18/Arial", "/201/0/0/0/400/0/0/0/0/0/0/0/18/Arial",
                             "/-201/0/0/0/400/0/0/0/0/0/0/0/18/Arial", "/-70000/0/0/0/400/0/0/0/0/0/0/0/18/Arial"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FormatFontSetting(ParseFontSetting(text)), kDefaultFont);
    }
    for (const char* text : {"/200/0/0/0/400/0/0/0/0/0/0/0/18/Arial", "/-200/0/0/0/400/0/0/0/0/0/0/0/18/Arial",
                             "/-15/0/3600/-3600/1000/255/1/1/0/0/0/0/18/Arial"})
        EXPECT_EQ(FormatFontSetting(ParseFontSetting(text)), text);
    // A field outside its range takes the default font's value, the others stay.
    EXPECT_EQ(FormatFontSetting(ParseFontSetting("/-15/70000/3601/-70000/1001/256/-1/1/0/0/0/0/274/Arial")),
              "/-15/0/0/0/400/0/0/1/0/0/0/0/18/Arial");

    kyntest::WriteFile(Ini(),
                       "[KYNVW]\nVersion=1.2\n[Display]\nNameColor=4294967295\nDataColor=-1\n"
                       "RINColor=16777216\nHelpColor=16777215\n");
    const HWND hwnd = StartViewer();
    ASSERT_NE(hwnd, nullptr);
    // Numbers outside the colours are not wrapped into one: the defaults stand.
    EXPECT_EQ(cDisplayFontNameColor, 16711680u);
    EXPECT_EQ(cDisplayFontDataColor, 0u);
    EXPECT_EQ(cDisplayFontRINColor, kDefaultRINColor);
    EXPECT_EQ(cDisplayFontHelpColor, 0xFFFFFFu);  // white, as chosen
    DestroyWindow(hwnd);
    kyn::ResetScripting();
}

// Settings that cannot be saved are told once per run, whichever write fails first.
TEST_F(HostileProfile, UnsavableSettingsAreToldOnce) {
    kyntest::WriteFile(config.File("plain"), "x");
    setenv("KYNVW_CONFIG_DIR", (config.File("plain") + "/kynvw").c_str(), 1);
    auto told = [] {
        int count = 0;
        for (const kyn::ShownMessageBox& box : kyn::ShownMessageBoxes())
            count += box.text.find("cannot be saved") != std::string::npos;
        return count;
    };
    for (bool printOptionsFirst : {false, true}) {
        SCOPED_TRACE(printOptionsFirst ? "print options first" : "shutdown only");
        const HWND hwnd = StartViewer(nullptr, 4);
        ASSERT_NE(hwnd, nullptr);
        if (printOptionsFirst) {
            // The pedigree options' OK writes [PrintPedigree] first and tells, over the dialog.
            RegisterPrintPedigreeTemplate();
            kyn::PushDialogScript([](HWND hdlg) { SendMessage(hdlg, WM_COMMAND, IDOK, 0); });
            PedigreeDialogData data{1, 0, {}};
            EXPECT_EQ(DialogBoxParam(hInst1, MAKEINTRESOURCE(PRINT_PEDIGREE), hwnd, PRINTPEDIGREEDLGPROC,
                                     reinterpret_cast<LPARAM>(&data)),
                      1);
            EXPECT_EQ(told(), 1);
        }
        DestroyWindow(hwnd);
        EXPECT_EQ(told(), 1);
        const std::string expected =
            "Your settings cannot be saved:\n  " + config.File("plain") + "/kynvw: Not a directory\n";
        for (const kyn::ShownMessageBox& box : kyn::ShownMessageBoxes()) {
            if (box.text.find("cannot be saved") != std::string::npos) {
                EXPECT_EQ(box.text.rfind(expected, 0), 0u) << box.text;
            }
        }
        kyn::ResetScripting();
    }
}

// ---- A write killed between the temporary file and the rename ---------------------------------------

TEST_F(HostileProfile, WriterDiesOldFileStaysWhole) {
    std::string old = "; hand-made\r\n[KYNVW]\r\nVersion=1.2\r\n[Display]\r\nNameFont=";
    old += kDefaultFont;
    old += "\r\n";
    for (int i = 0; i < 2000; ++i) old += "Key" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
    kyntest::WriteFile(Ini(), old);

    // The writer, in a child process, dies where the hook stops it: after the temporary file, before
    // the rename.
    EXPECT_EXIT(
        {
            kyn::SetProfileWriteHook([](const char*, const char*) { std::raise(SIGKILL); });
            WritePrivateProfileString("Display", "NameFont", "/-99/0/0/0/400/0/0/0/0/0/0/0/18/New", "KYNVW.INI");
            std::exit(3);  // not reached: the hook kills the writer
        },
        testing::KilledBySignal(SIGKILL), "");

    EXPECT_EQ(kyntest::ReadFile(Ini()), old);
    // The new text was whole in the temporary file beside it.
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(config.Path()))
        if (entry.path().filename() != "KYNVW.INI") {
            ++temporaries;
            EXPECT_NE(kyntest::ReadFile(entry.path().string()).find("NameFont=/-99/"), std::string::npos);
        }
    EXPECT_EQ(temporaries, 1);
    // The next write goes through and keeps the rest.
    EXPECT_TRUE(WritePrivateProfileString("Display", "NameFont", "Default", "KYNVW.INI"));
    EXPECT_EQ(Read("Display", "NameFont"), "Default");
    EXPECT_EQ(Read("Display", "Key1999"), "value 1999");
}

}  // namespace
