// The printer entry of WIN.INI: split as strtok splits it, the port keeping its commas.
#include <gtest/gtest.h>

#include "frame_support.h"
#include "printing/frame.h"

namespace {

TEST(PrinterEntry, Split) {
    struct Case {
        const char* entry;
        const char* device;
        const char* driver;
        const char* port;
        bool complete;
    };
    const Case cases[] = {
        {"HP LaserJet,HPPCL,LPT1:", "HP LaserJet", "HPPCL", "LPT1:", true},
        {"PDF,pdf,/home/a/KYN Viewer", "PDF", "pdf", "/home/a/KYN Viewer", true},
        {"PDF,pdf,/tmp/a,b/sheet.pdf", "PDF", "pdf", "/tmp/a,b/sheet.pdf", true},  // a path may hold commas
        {",,,", "", "", "", false},
        {"", "", "", "", false},
        {"PDF,pdf", "PDF", "pdf", "", false},
        {",,PDF,pdf,/x", "PDF", "pdf", "/x", true},  // empty parts are skipped
        {"Queue", "Queue", "", "", false},
    };
    for (const Case& c : cases) {
        const PrinterEntry p = SplitPrinterEntry(c.entry);
        EXPECT_EQ(p.device, c.device) << c.entry;
        EXPECT_EQ(p.driver, c.driver) << c.entry;
        EXPECT_EQ(p.port, c.port) << c.entry;
        EXPECT_EQ(p.Complete(), c.complete) << c.entry;
    }
    EXPECT_EQ(PrinterLine(SplitPrinterEntry("PDF,pdf,/out")), "PDF on /out");
    EXPECT_EQ(PrinterLine(SplitPrinterEntry("")), " on ");
}

TEST(PrinterEntry, FromWinIni) {
    frametest::Profile profile;
    profile.SetDevice("");  // present but empty: no printer, and no fallback
    EXPECT_FALSE(FindPrinter().Complete());
    EXPECT_EQ(PrinterDC(FindPrinter()).hdc(), nullptr);

    const std::string port = profile.Path() + "/out, with a comma";
    profile.SetDevice("PDF,pdf," + port);
    const PrinterEntry p = FindPrinter();
    EXPECT_EQ(p.port, port);
    // Longer than the 80 characters of old.
    const std::string longPort = profile.Path() + "/" + std::string(200, 'x') + ".pdf";
    profile.SetDevice("PDF,pdf," + longPort);
    EXPECT_EQ(FindPrinter().port, longPort);
    PrinterDC prn(FindPrinter());
    EXPECT_NE(prn.hdc(), nullptr);
}

}  // namespace
