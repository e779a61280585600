// The viewer's command line as a process: its version, the usage error of two paths before the
// toolkit starts, and a start without a display that ends with one line and exit status 1 (not
// Qt's abort and its core dump).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "database/KYNVW.h"
#include "support/TestSupport.h"

namespace {

TEST(KynvwCommandLine, VersionUsageAndNoDisplay) {
    kyntest::TempDir work;
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
    // A runtime folder of Qt's liking, so that Qt has nothing to say on stderr when it starts.
    const std::string runtime = work.File("runtime");
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    struct Case {
        std::vector<std::string> args;
        std::string environment;
        int status;
        std::string out, err;
    };
    const Case cases[] = {
        {{"--version"}, noDisplay, 0, "kynvw 1.2\n" + std::string(kProgramLicence) + "\n", ""},
        {{"a", "b"}, noDisplay, 2, "", "usage: kynvw [FILE.ged | DIR]\n"},
        {{"-platform", "offscreen", "a", "b"}, noDisplay, 2, "", "usage: kynvw [FILE.ged | DIR]\n"},
        {{"-platform", "offscreen", "--frobnicate"}, noDisplay + " XDG_RUNTIME_DIR=" + runtime, 2, "",
         "usage: kynvw [FILE.ged | DIR]\n"},
        {{}, noDisplay, 1, "", "kynvw: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
        {{work.Path()}, "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:1919", 1, "",
         "kynvw: cannot open the display :1919\n"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += " " + a;
        SCOPED_TRACE(line + " / " + c.environment);
        const kyntest::ToolResult r = kyntest::RunKyntool(c.args, work, {.environment = c.environment, .program = "kynvw"});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
