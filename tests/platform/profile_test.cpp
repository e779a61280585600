// Profile files: Windows reading rules, writes that keep every other line, where the files live, files
// that are no profile, and the printer entry offered when WIN.INI names none.
#include "platform/kernel/profile.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include "gdi_test_util.h"
#include "platform/gdi/gdi.h"

namespace {

using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;
namespace fs = std::filesystem;

// Each test gets its own profile directory.
class Profile : public ::testing::Test {
protected:
    // With the variable set, plain file names such as KYNVW.INI resolve inside this test's own
    // directory.
    void SetUp() override { ::setenv("KYNVW_CONFIG_DIR", dir.Path().c_str(), 1); }
    void TearDown() override { ::unsetenv("KYNVW_CONFIG_DIR"); }
    std::string Ini() const { return dir.File("KYNVW.INI"); }
    // The result is built from the returned count, not up to the first zero, so the zero-separated
    // lists that null sections or keys yield come back whole.
    static std::string Get(const char* section, const char* key, const char* def = "(default)", int size = 256) {
        std::vector<char> buffer(static_cast<size_t>(size) + 1, '#');
        int n = GetPrivateProfileString(section, key, def, buffer.data(), size, "KYNVW.INI");
        return std::string(buffer.data(), static_cast<size_t>(n));
    }
    TempDir dir;
};

// Two sections differ in case alone and both hold Fonts, so a test can tell which one was read or
// changed: 3 from the first, 99 from the second.
const char kSample[] =
    "; the viewer's settings\n"
    "[Display]\n"
    "  Fonts = 3\n"
    "Empty=\n"
    "Quoted = \"  spaced  \"\n"
    "Neg=-12abc\n"
    "Plus=+7\n"
    "Text=abc\n"
    "\n"
    "[display]\n"
    "Fonts=99\n"
    "[Other]\n"
    "key=v\n";

TEST_F(Profile, ReadsWithWindowsRules) {
    WriteFile(Ini(), kSample);
    struct Case {
        const char *section, *key, *text;
        int number;
    };
    // The number column is read with default 42. A missing key gives 42, while a present value
    // without leading digits gives 0; "-12abc" stops at the first letter and gives -12.
    const Case cases[] = {
        {"Display", "Fonts", "3", 3},          {"DISPLAY", "fonts", "3", 3},  // case; first section wins
        {"Display", "Empty", "", 0},           {"Display", "Quoted", "  spaced  ", 0},
        {"Display", "Neg", "-12abc", -12},     {"Display", "Plus", "+7", 7},
        {"Display", "Text", "abc", 0},         {"Display", "Missing", "(default)", 42},
        {"Missing", "Fonts", "(default)", 42}, {"other", "KEY", "v", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(Get(c.section, c.key), c.text);
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 42, "KYNVW.INI"), c.number);
    }
    EXPECT_EQ(Get("Display", "Text", "", 3), "ab");  // cut to the buffer, zero-terminated
    // A null default reads as an empty string.
    EXPECT_EQ(Get("Display", "Missing", nullptr), "");
    // A null key lists the section's key names, each ended by a zero. The length 4 is spelled out
    // because a plain literal would end at that zero.
    EXPECT_EQ(Get("Other", nullptr), std::string("key\0", 4));
    // A null section lists the section names, the repeated one included: 8 + 8 + 6 characters with
    // their zeros make 22.
    EXPECT_EQ(Get(nullptr, nullptr), std::string("Display\0display\0Other\0", 22));
}

TEST_F(Profile, WritesKeepEveryOtherLine) {
    WriteFile(Ini(), kSample);
    // Sets a known mode before the writes, so the check further down can show that rewriting the
    // file keeps it.
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::owner_write);
    // The changed line keeps the file's spelling of the key, not the caller's, but loses its
    // indent and the spaces around the equals sign: "  Fonts = 3" becomes "Fonts=4".
    ASSERT_TRUE(WritePrivateProfileString("display", "FONTS", "4", "KYNVW.INI"));
    // A new key goes after the section's last entry, before the blank line that follows. The line
    // break in the value becomes a space, since a value has to fit on one line.
    ASSERT_TRUE(WritePrivateProfileString("Display", "New", "line\nbreak", "KYNVW.INI"));
    // A null value deletes the key; the emptied section keeps its header.
    ASSERT_TRUE(WritePrivateProfileString("Other", "key", nullptr, "KYNVW.INI"));
    ASSERT_TRUE(WritePrivateProfileString("PrintFGS", "Copies", "2", "KYNVW.INI"));
    // Deleting a section that does not exist succeeds and changes nothing.
    ASSERT_TRUE(WritePrivateProfileString("Missing", nullptr, nullptr, "KYNVW.INI"));
    EXPECT_EQ(ReadFile(Ini()),
              "; the viewer's settings\n"
              "[Display]\n"
              "Fonts=4\n"
              "Empty=\n"
              "Quoted = \"  spaced  \"\n"
              "Neg=-12abc\n"
              "Plus=+7\n"
              "Text=abc\n"
              "New=line break\n"
              "\n"
              "[display]\n"
              "Fonts=99\n"
              "[Other]\n"
              "\n"
              "[PrintFGS]\n"
              "Copies=2\n");
    // A null key removes the whole section. With the first one gone, the lookup reaches the second
    // and finds 99.
    ASSERT_TRUE(WritePrivateProfileString("display", nullptr, nullptr, "KYNVW.INI"));  // the first one
    EXPECT_EQ(Get("Display", "Fonts"), "99");
    EXPECT_EQ(fs::status(Ini()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    int entries = 0;
    // The profile counts 1 and anything else 100, so a total of 1 means the profile is there,
    // alone.
    for (const auto& e : fs::directory_iterator(fs::path(dir.Path())))
        entries += e.path().filename() == "KYNVW.INI" ? 1 : 100;
    EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST_F(Profile, KeepsCarriageReturnLineEnds) {
    WriteFile(Ini(), "[A]\r\nx=1\r\n");
    EXPECT_EQ(Get("A", "x"), "1");
    // The added line takes over the file's own line ends.
    ASSERT_TRUE(WritePrivateProfileString("A", "y", "2", "KYNVW.INI"));
    EXPECT_EQ(ReadFile(Ini()), "[A]\r\nx=1\r\ny=2\r\n");
}

TEST_F(Profile, FilesFoundInAnyCaseCreatedInUpperCaseDirectoryMadeOnFirstWrite) {
    WriteFile(dir.File("win.ini"), "[windows]\ndevice=P,pdf,/tmp\n");
    char buffer[80];
    GetProfileString("Windows", "Device", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "P,pdf,/tmp");

    // Neither a nor b exists yet; the first write has to make both levels.
    const std::string nested = dir.File("a/b");
    ::setenv("KYNVW_CONFIG_DIR", nested.c_str(), 1);
    EXPECT_EQ(kyn::ProfileDirectory(), nested);
    EXPECT_EQ(Get("Display", "Fonts"), "(default)");
    EXPECT_FALSE(fs::exists(nested));  // reading makes nothing
    ASSERT_TRUE(WritePrivateProfileString("Display", "Fonts", "1", "kynvw.ini"));
    EXPECT_EQ(ReadFile(nested + "/KYNVW.INI"), "[Display]\nFonts=1\n");

    // A name with a directory part is used as it stands.
    const std::string own = dir.File("own.ini");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", own.c_str()));
    // The value "v" has no digits and reads as 0. The default 5 would mean the key was not found.
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, own.c_str()), 0);
    EXPECT_TRUE(fs::exists(own));
}

TEST_F(Profile, FilesThatAreNoProfileReadAsMissingAndRefuseWrites) {
    // The explicit length, 18 characters of text plus three control bytes, keeps the embedded zero
    // in the string.
    const std::string binary = std::string("[Display]\nFonts=3\n\0\1\2", 21);
    WriteFile(Ini(), binary);
    EXPECT_EQ(Get("Display", "Fonts"), "(default)");
    EXPECT_FALSE(WritePrivateProfileString("Display", "Fonts", "4", "KYNVW.INI"));
    EXPECT_EQ(ReadFile(Ini()), binary);

    // Next, a directory stands where the file should be: reads fall back to the default and writes
    // fail.
    fs::remove(Ini());
    fs::create_directory(Ini());
    EXPECT_EQ(GetPrivateProfileInt("Display", "Fonts", 7, "KYNVW.INI"), 7);
    EXPECT_FALSE(WritePrivateProfileString("Display", "Fonts", "4", "KYNVW.INI"));

    // A profile directory that cannot be made: a path under a regular file.
    WriteFile(dir.File("plain"), "x");
    ::setenv("KYNVW_CONFIG_DIR", (dir.File("plain/sub")).c_str(), 1);
    EXPECT_EQ(Get("Display", "Fonts"), "(default)");
    EXPECT_FALSE(WritePrivateProfileString("Display", "Fonts", "4", "KYNVW.INI"));
}

// A profile without its owner's write bit is read and left as it is (root too); a symlinked one is
// written through to its target and the link stays.
TEST_F(Profile, ReadOnlyFilesStaySymlinkedFilesAreWrittenThrough) {
    WriteFile(Ini(), "[Display]\nFonts=3\n");
    fs::permissions(Ini(), fs::perms(0444));
    EXPECT_EQ(Get("Display", "Fonts"), "3");
    EXPECT_FALSE(WritePrivateProfileString("Display", "Fonts", "4", "KYNVW.INI"));
    EXPECT_EQ(kyn::LastProfileWriteError(), Ini() + ": is read-only");
    EXPECT_EQ(ReadFile(Ini()), "[Display]\nFonts=3\n");
    EXPECT_EQ(fs::status(Ini()).permissions(), fs::perms(0444));

    // Removing a file needs write permission on its directory, not on the file, so the read-only
    // mode is no obstacle here.
    fs::remove(Ini());
    fs::create_directories(dir.File("dotfiles"));
    WriteFile(dir.File("dotfiles/kynvw.ini"), "; mine\n[Display]\nFonts=3\n");
    // The relative target is resolved from the directory that holds the link.
    fs::create_symlink("dotfiles/kynvw.ini", Ini());
    EXPECT_TRUE(WritePrivateProfileString("Display", "Fonts", "4", "KYNVW.INI"));
    EXPECT_TRUE(fs::is_symlink(Ini()));
    EXPECT_EQ(ReadFile(dir.File("dotfiles/kynvw.ini")), "; mine\n[Display]\nFonts=4\n");
    EXPECT_EQ(Get("Display", "Fonts"), "4");
}

// Counts calls of the write hook. It sits outside the test because the hook lambda captures
// nothing.
int g_replaces = 0;

// Inside one scope the file is read once and the writes are written once, at its close.
TEST_F(Profile, OneScopeOneReadOneWrite) {
    WriteFile(Ini(), "[Display]\nFonts=3\n");
    kyn::SetProfileWriteHook([](const char*, const char*) { ++g_replaces; });
    g_replaces = 0;
    {
        ProfileScope scope;
        EXPECT_EQ(Get("Display", "Fonts"), "3");
        WriteFile(Ini(), "[Display]\nFonts=8\n");  // not seen: the file was read for this operation
        EXPECT_EQ(Get("Display", "Fonts"), "3");
        for (const char* key : {"A", "B", "C"})
            EXPECT_TRUE(WritePrivateProfileString("Display", key, key, "KYNVW.INI"));
        EXPECT_EQ(g_replaces, 0);
        // A read inside the scope already sees the writes that are still waiting.
        EXPECT_EQ(Get("Display", "B"), "B");
        EXPECT_TRUE(scope.Close());
    }
    EXPECT_EQ(g_replaces, 1);
    // The file is written from the copy read at the start, so Fonts is 3 again and the 8 put there
    // in between is lost.
    EXPECT_EQ(ReadFile(Ini()), "[Display]\nFonts=3\nA=A\nB=B\nC=C\n");
    EXPECT_TRUE(WritePrivateProfileString("Display", "A", "A", "KYNVW.INI"));  // as it stands: not rewritten
    EXPECT_EQ(g_replaces, 1);
    // Takes the hook out again so that writes in later tests do not call it.
    kyn::SetProfileWriteHook(nullptr);
}

TEST_F(Profile, DirectoryFromTheEnvironment) {
    ::unsetenv("KYNVW_CONFIG_DIR");
    const char* home = std::getenv("HOME");
    // Copied before HOME is changed, since the pointer from getenv may not outlive a setenv.
    const std::string savedHome = home != nullptr ? home : "";
    ::setenv("XDG_CONFIG_HOME", (dir.File("xdg")).c_str(), 1);
    // Without the program's own variable, the directory is a kynvw folder under XDG_CONFIG_HOME,
    // and failing that under .config in HOME.
    EXPECT_EQ(kyn::ProfileDirectory(), dir.File("xdg/kynvw"));
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(kyn::ProfileDirectory(), dir.File(".config/kynvw"));
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(Profile, PrinterEntryOfferedWhenWinIniNamesNone) {
    ::setenv("XDG_DOCUMENTS_DIR", dir.File("Docs").c_str(), 1);
    // With no printer name the entry is a PDF device whose third field is a folder under the
    // documents directory; a given name becomes a cups entry with that name as first and third
    // field.
    EXPECT_EQ(kyn::DefaultPrinterEntry(""), "PDF,pdf," + dir.File("Docs/KYN Viewer"));
    EXPECT_EQ(kyn::DefaultPrinterEntry("Office Laser"), "Office Laser,cups,Office Laser");
    char buffer[256];
    // There is no WIN.INI yet, and a key other than device still gets the caller's default, not
    // the printer entry.
    GetProfileString("windows", "other", "dflt", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "dflt");

    // A present key is given as it stands, even an empty one.
    ASSERT_TRUE(WriteProfileString("windows", "device", ""));
    EXPECT_EQ(kyn::PrinterDeviceEntry(), "");
    // The comma inside the last field shows that the entry comes back whole, not cut into its
    // parts.
    ASSERT_TRUE(WriteProfileString("windows", "device", "HP,pdf,/x,y"));
    EXPECT_EQ(kyn::PrinterDeviceEntry(), "HP,pdf,/x,y");
    ::unsetenv("XDG_DOCUMENTS_DIR");
}

}  // namespace
