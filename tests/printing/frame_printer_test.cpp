// The printer entry of WIN.INI: split as strtok splits it, the port keeping its commas.
#include <gtest/gtest.h>

#include "database/record_files.h"
#include "frame_support.h"
#include "printing/frame.h"

#include <filesystem>

namespace {

TEST(PrinterEntry, Split) {
    struct Case {
        const char* entry;
        const char* device;
        const char* driver;
        const char* port;
        // True only when device, driver and port all have text.
        bool complete;
    };
    // Only the first two parts end at a comma; whatever follows is the port. In ",,PDF,pdf,/x" the
    // leading commas are skipped, so PDF is the device, pdf the driver and /x the port. With fewer
    // parts the later ones stay empty.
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
    // The line joins device and port with " on " and leaves the driver out. The joining word stays
    // even when both are empty.
    EXPECT_EQ(PrinterLine(SplitPrinterEntry("PDF,pdf,/out")), "PDF on /out");
    EXPECT_EQ(PrinterLine(SplitPrinterEntry("")), " on ");
}

TEST(PrinterEntry, FromWinIni) {
    frametest::Profile profile;
    profile.SetDevice("");  // present but empty: no printer, and no fallback
    EXPECT_FALSE(FindPrinter().Complete());
    // An incomplete entry gives an object holding a null device context, so callers can test
    // Hdc().
    EXPECT_EQ(PrinterDC(FindPrinter()).Hdc(), nullptr);

    // The comma has to survive the whole way through the profile, not just the split.
    const std::string port = profile.Path() + "/out, with a comma";
    profile.SetDevice("PDF,pdf," + port);
    const PrinterEntry p = FindPrinter();
    EXPECT_EQ(p.port, port);
    // Longer than the 80 characters of old.
    const std::string longPort = profile.Path() + "/" + std::string(200, 'x') + ".pdf";
    // The file name alone is 204 characters, so a fixed 80-character buffer anywhere on the way
    // would cut the port short.
    profile.SetDevice("PDF,pdf," + longPort);
    EXPECT_EQ(FindPrinter().port, longPort);
    PrinterDC prn(FindPrinter());
    EXPECT_NE(prn.Hdc(), nullptr);
}

}  // namespace

namespace {

// The message names the record files that cannot be opened, not always all three.
TEST(RecordFilesMessage, NamesTheMissingFiles) {
    struct Case {
        std::vector<std::string> present;
        std::string told;
    };
    // The lower-case indiv2.dat counts as present, so names are matched without regard to case.
    // Names are joined by commas with "and" before the last. When all three files are there, the
    // text falls back to naming all of them.
    const Case cases[] = {
        {{}, "The database files INDIV2.DAT, MARR2.DAT and NAME2.DAT could not be opened in "},
        {{"indiv2.dat", "MARR2.DAT"}, "The database file NAME2.DAT could not be opened in "},
        {{"MARR2.DAT"}, "The database files INDIV2.DAT and NAME2.DAT could not be opened in "},
        {{"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT"}, "The database files INDIV2.DAT, MARR2.DAT and NAME2.DAT"},
    };
    for (const Case& c : cases) {
        kyntest::TempDir dir;
        for (const std::string& name : c.present) kyntest::WriteFile(dir.File(name), "");
        const std::string text = RecordFilesNotOpenedText(dir.Path());
        EXPECT_EQ(text.rfind(c.told, 0), 0u) << text;
        // The whole sentence, folder and full stop included, is compared only when a file is
        // missing. With all three present just the beginning is fixed.
        if (c.present.size() < 3) {
            EXPECT_EQ(text, c.told + dir.Path() + ".");
        }
    }
    kyntest::TempDir unreadable;
    // The name exists but cannot be opened as a file, so a check that only looked for the name
    // would miss it.
    std::filesystem::create_directory(unreadable.File("INDIV2.DAT"));  // a directory where a file should be
    kyntest::WriteFile(unreadable.File("MARR2.DAT"), "");
    kyntest::WriteFile(unreadable.File("NAME2.DAT"), "");
    EXPECT_EQ(MissingRecordFiles(unreadable.Path()), std::vector<std::string>{"INDIV2.DAT"});
}

}  // namespace

namespace {

TEST(PrintTold, WhereTheFilesWentAndWhyTheyDidNot) {
    struct Case {
        // The planned number appears in the text only for a stopped job, as in "33 of 499 charts";
        // otherwise count alone is told.
        int count, planned;
        const char* noun;
        std::vector<std::string> files;
        std::string queue;
        PrintOutcome outcome;
        std::string told;
    };
    const PrintOutcome printed = PrintOutcome::Printed, stopped = PrintOutcome::Stopped;
    // One written file gives "saved to" with the file's name, several give "saved in" with their
    // folder's name, and a queue gives "sent to". Only the last part of a path is shown, after an
    // ellipsis written as its UTF-8 bytes. A count of 1 keeps the noun singular. No output gives
    // an empty text, unless the job was stopped.
    const Case cases[] = {
        {3,
         3,
         "page",
         {"/home/me/out/Family group sheet (2).pdf"},
         "",
         printed,
         "3 pages saved to \xE2\x80\xA6/Family group sheet (2).pdf"},
        {1, 1, "page", {"/tmp/a.pdf"}, "", printed, "1 page saved to \xE2\x80\xA6/a.pdf"},
        {19,
         19,
         "chart",
         {"/d/KYN Viewer/c1.pdf", "/d/KYN Viewer/c2.pdf"},
         "",
         printed,
         "19 charts saved in \xE2\x80\xA6/KYN Viewer"},
        {19, 19, "chart", {"/d/all.pdf"}, "", printed, "19 charts saved to \xE2\x80\xA6/all.pdf"},
        {0, 0, "page", {}, "", printed, ""},
        // A CUPS queue, and a job the user stopped.
        {19, 19, "chart", {}, "KynSheet", printed, "19 charts sent to KynSheet"},
        {1, 1, "page", {}, "KynSheet", printed, "1 page sent to KynSheet"},
        {0, 0, "page", {}, "KynSheet", PrintOutcome::DocumentRefused, ""},
        {33,
         499,
         "chart",
         {"/d/KYN Viewer/c1.pdf", "/d/KYN Viewer/c2.pdf"},
         "",
         stopped,
         "Stopped: 33 of 499 charts saved in \xE2\x80\xA6/KYN Viewer"},
        {2, 9, "chart", {}, "KynSheet", stopped, "Stopped: 2 of 9 charts sent to KynSheet"},
        {0, 0, "page", {}, "", stopped, "Stopped: nothing printed"},
    };
    for (const Case& c : cases) {
        PrintResult result;
        result.outcome = c.outcome;
        result.writtenFiles = c.files;
        result.queue = c.queue;
        EXPECT_EQ(JobStatusText(result, c.count, c.planned, c.noun), c.told);
    }

    // Output that cannot all be put in place at the end: the system's reason in the message, and the
    // documents whose files a folder got before the failure.
    frametest::Profile profile;
    struct Failure {
        std::string port;
        // Documents whose files were in place before the failure. With 0 the message says nothing
        // was printed; with 12 of 19 planned it says how far the job got.
        int kept;
        std::string told;
    };
    // The first port names a single file and the message gives that path. The second is a folder,
    // so the message speaks of a file in it.
    const Failure failures[] = {
        {"/media/usb/tree.pdf", 0,
         "Nothing was printed.\nThe file /media/usb/tree.pdf could not be written: No space left on device."},
        {"/tmp", 12,
         "Only the first 12 of the 19 documents were printed.\nA file in the folder /tmp could not be written: No "
         "space left on device."},
    };
    for (const Failure& f : failures) {
        PrintResult result;
        result.outcome = PrintOutcome::NotWritten;
        result.documentsPlanned = 19;
        result.documentsKept = f.kept;
        // Given without a full stop, because the message adds its own.
        result.writeError = "No space left on device";
        // The answer is queued before the call, since the message box is shown and answered inside
        // ReportPrintOutcome.
        kyn::PushMessageBoxAnswer(IDOK);
        ReportPrintOutcome(nullptr, SplitPrinterEntry("PDF,pdf," + f.port), true, result);
        ASSERT_FALSE(kyn::ShownMessageBoxes().empty());
        // The last box is the one this case raised, whether or not boxes from earlier cases are
        // still in the list.
        EXPECT_EQ(kyn::ShownMessageBoxes().back().text, f.told);
    }
}

}  // namespace
