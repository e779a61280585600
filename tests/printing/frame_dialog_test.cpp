// The print job frame: the printing dialog and the abort procedure of a module, stopped for real by
// a posted click or key consumed at a page end.
#include <gtest/gtest.h>

#include "frame_support.h"
#include "platform/gdi/recording.h"
#include "printing/frame.h"

using namespace frametest;

namespace {

// A module of the tests' own, with its own state, as each report module has.
PrintFrameState testFrame;
BOOL TESTABORTPROC(HDC, int) { return FrameAbortProc(testFrame); }
BOOL PRINTINGTESTDLGPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return FramePrintingDlgProc(testFrame, h, m, w, l); }

PrintModule TestModule(int tmpl) {
    PrintModule m;
    m.state = &testFrame;
    m.printingDlgProc = PRINTINGTESTDLGPROC;
    m.abortProc = TESTABORTPROC;
    m.printingTemplate = tmpl;
    m.viewportOrigin = POINT{-105, -65};
    return m;
}

TEST(PrintingDialog, TemplatesAndLifetime) {
    MainWindow main;
    struct Case {
        int tmpl;
        const char* caption;
        int textHeight, buttonY;
    };
    for (const Case& c :
         {Case{PRINTING_FGS, "Now printing", 40, 60}, Case{PRINTING_PEDIGREE, "Now printing Pedigree", 10, 26}}) {
        const DLGTEMPLATEDEF t = PrintingTemplate(c.tmpl);
        EXPECT_EQ(t.caption, c.caption);
        ASSERT_EQ(t.items.size(), 3u);
        EXPECT_EQ(t.items[0].id, IDC_PRINTING_TEXT);
        EXPECT_EQ(t.items[0].cy, c.textHeight);
        EXPECT_EQ(t.items[1].text, "&Stop Printing");
        EXPECT_EQ(t.items[1].style & 0xF, BS_DEFPUSHBUTTON);
        EXPECT_EQ(t.items[1].y, c.buttonY);

        HDC dc = kyn::CreateRecordingPrinterDC();
        HWND dlg = nullptr;
        {
            PrintingDialog printing(TestModule(c.tmpl), main.HInst(), main.Hwnd(), dc);
            dlg = testFrame.hDlgPrint;
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(kyn::GetWindowTextString(dlg), c.caption);
            EXPECT_EQ(kyn::GetWindowTextString(GetDlgItem(dlg, IDC_PRINTING_TEXT)), "Now Printing...");
            printing.SetText("Family group sheet page 1 of 2\nfor\nA\nand\nB");
            EXPECT_EQ(kyn::GetWindowTextString(GetDlgItem(dlg, IDC_PRINTING_TEXT)),
                      "Family group sheet page 1 of 2\nfor\nA\nand\nB");
            // Only the button leaves the dialog: its Close item is greyed.
            EXPECT_TRUE(GetMenuState(GetSystemMenu(dlg, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
            EXPECT_FALSE(printing.Stopped());
        }
        EXPECT_EQ(testFrame.hDlgPrint, nullptr);
        EXPECT_FALSE(IsWindow(dlg));
        EXPECT_FALSE(IsWindowEnabled(main.Hwnd()));  // the job's caller enables it, not the frame
        DeleteDC(dc);
    }
}

// Stop during a page: the posted input is consumed by the abort procedure at EndPage; the dialog
// goes and the main window is enabled at once; the document is abandoned at that page end; and no
// message queued for the main window is handled before the job is over.
TEST(PrintingDialog, StopConsumedAtThePageEnd) {
    enum Input { Click, Escape, Enter };
    for (Input input : {Click, Escape, Enter}) {
        SCOPED_TRACE(input);
        MainWindow main;
        HDC dc = kyn::CreateRecordingPrinterDC();
        const PrintModule module = TestModule(PRINTING_FGS);
        PrintingDialog printing(module, main.HInst(), main.Hwnd(), dc);
        const HWND dlg = testFrame.hDlgPrint;
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(
            kyn::WaitUntil("the printing dialog", [dlg] { return kyn::HasKeyboard(dlg); }));  // up before the job draws

        kyn::RunLater(0, [&] {
            const HWND stop = GetDlgItem(dlg, IDCANCEL);
            if (input == Click) {
                const POINT p = Centre(stop);
                kyn::PostClick(stop, p.x, p.y);
            } else {
                kyn::PostKey(dlg, input == Escape ? VK_ESCAPE : VK_RETURN);
            }
            PostMessage(main.Hwnd(), WM_PROBE, 0, 0);
        });

        PrintDocument doc(dc, "Stopped");
        ASSERT_TRUE(doc.Started());
        PrintPage one(dc, module);
        ASSERT_TRUE(one.Started());
        TextOut(dc, 300, -300, "page one", 8);
        EXPECT_FALSE(one.End());  // the abort procedure said stop
        EXPECT_TRUE(printing.Stopped());
        EXPECT_EQ(testFrame.hDlgPrint, nullptr);
        EXPECT_FALSE(IsWindow(dlg));
        EXPECT_TRUE(IsWindowEnabled(main.Hwnd()));
        // Later pages of the job change nothing; the abort procedure takes no more messages.
        EXPECT_FALSE(PrintPage(dc, module).Started());  // the document is abandoned
        EXPECT_TRUE(MainWindowMessages().empty());

        // After the job the queued message is handled as usual.
        kyn::WaitUntil("the queued message", [] { return !MainWindowMessages().empty(); });
        EXPECT_EQ(MainWindowMessages(), std::vector<UINT>{WM_PROBE});
        kyn::ResetScripting();
        DeleteDC(dc);
    }
}

// Without Stop the abort procedure dispatches the queue and lets every page through.
TEST(PrintingDialog, AbortProcedureKeepsTheProgramAlive) {
    MainWindow main;
    EnableWindow(main.Hwnd(), TRUE);
    HDC dc = kyn::CreateRecordingPrinterDC();
    const PrintModule module = TestModule(PRINTING_PEDIGREE);
    {
        PrintingDialog printing(module, main.HInst(), main.Hwnd(), dc);
        PrintDocument doc(dc, "Three pages");
        for (int page = 1; page <= 3; ++page) {
            PostMessage(main.Hwnd(), WM_PROBE, 0, 0);
            PrintPage each(dc, module);
            EXPECT_TRUE(each.Started());
            EXPECT_TRUE(each.End());
            EXPECT_FALSE(each.End());  // once
        }
        EXPECT_EQ(MainWindowMessages().size(), 3u);
        EXPECT_FALSE(printing.Stopped());
    }
    EXPECT_EQ(kyn::RecordedDocuments(dc), std::vector<std::string>{"Three pages"});
    DeleteDC(dc);
}

TEST(PrintDocument, AbandonLeavesNoDocument) {
    HDC dc = kyn::CreateRecordingPrinterDC();
    {
        PrintDocument doc(dc, "Empty");
        ASSERT_TRUE(doc.Started());
        doc.Abandon();
        EXPECT_FALSE(doc.Started());
    }
    EXPECT_TRUE(kyn::RecordedDocuments(dc).empty());
    // A document on no printer never starts.
    PrintDocument none(nullptr, "Nowhere");
    EXPECT_FALSE(none.Started());
    DeleteDC(dc);
}

TEST(PrintObjects, MadeMeasuredAndReleased) {
    HDC dc = kyn::CreateRecordingPrinterDC();
    PrintObjectSpec table;
    table.largeTimes = {50};
    table.smallHelv = {26};
    table.thick = {PS_INSIDEFRAME, 3};
    {
        PrintObjects objects(dc, table);
        EXPECT_NE(objects.hFontLargeTimes, nullptr);
        EXPECT_EQ(objects.hFontNotSoSmallHelv, nullptr);  // not in this report's set
        EXPECT_EQ(objects.tmLargeTimes.tmHeight, 50);
        EXPECT_EQ(objects.tmSmallHelv.tmDescent, 26 - 26 * 4 / 5);
        SelectObject(dc, objects.hPenThick);
        SelectObject(dc, objects.hFontSmallHelv);
    }
    // Released even though they were selected: the stock objects took their place.
    char face[LF_FACESIZE] = {};
    GetTextFace(dc, LF_FACESIZE, face);
    EXPECT_STRNE(face, "Arial");
    DeleteDC(dc);
}

}  // namespace
