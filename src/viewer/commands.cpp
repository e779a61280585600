#include "viewer/commands.h"

#include <string>

#include "database/name_index.h"
#include "viewer/descendants_dlg.h"
#include "viewer/dialogs.h"
#include "viewer/export.h"
#include "viewer/history.h"
#include "viewer/import_gedcom.h"
#include "viewer/menu_table.h"
#include "viewer/printing.h"
#include "viewer/recent_files.h"
#include "viewer/startup.h"
#include "viewer/viewer_state.h"

namespace {

const char szViewerTitle[] = "KYN Viewer";

// Fills the table for TafelOneRIN and repaints. A navigation that changes the person at position 1
// remembers the one who stood there, for Back.
void ShowTafelOne(HWND hwnd, bool remember = true) {
    WORD before = TafelIndividual[1].RIN;
    FillTafel(TafelOneRIN);
    if (remember && before != 0 && TafelIndividual[1].RIN != before) {
        RememberPosition1(before);
        ForgetForward();  // a new way: what Back left is no longer ahead
    }
    Repaint(hwnd);
}

void ShowPerson(HWND hwnd, WORD rin) {
    TafelOneRIN = rin;
    ShowTafelOne(hwnd);
}

void GoBack(HWND hwnd) {
    WORD rin = TakeLastPosition1();
    if (rin == 0 || AreFilesOpened == 0) return;
    RememberForward(TafelIndividual[1].RIN);
    TafelOneRIN = rin;
    ShowTafelOne(hwnd, false);
}

void GoForward(HWND hwnd) {
    WORD rin = TakeForward();
    if (rin == 0 || AreFilesOpened == 0) return;
    RememberPosition1(TafelIndividual[1].RIN);
    TafelOneRIN = rin;
    ShowTafelOne(hwnd, false);
}

// The spouse of position 1 (position 0) to position 1, as a click on the spouse does.
void GoToSpouse(HWND hwnd) {
    if (AreFilesOpened != 0 && TafelIndividual[1].RIN != 0 && TafelIndividual[0].RIN != 0)
        ShowPerson(hwnd, TafelIndividual[0].RIN);
}

// Every field of every position, not only the RIN: the family dialog and the print commands read
// these entries.
void EmptyPedigreeTable() {
    for (TAFEL_INDIVIDUAL& entry : TafelIndividual) entry = TAFEL_INDIVIDUAL{};
    iTafelFilledTo = 0;
}

// The directory made current (by the Open dialog or a recent entry) becomes the open database; when
// it was not chosen or cannot be opened, the previous directory is current again.
bool OpenCurrentDirectory(HWND hwnd, bool chosen, const std::string& previousDir, int previousDrive) {
    if (chosen && !TellNonRegularRecordFile()) {
        OpenGEDCOMPath().clear();
        DatabaseOpened(hwnd, "KYN Viewer - [" + getcwd() + "]", 0);
        return true;
    }
    setdisk(previousDrive);
    chdir(previousDir);
    return false;
}

void OpenDatabase(HWND hwnd) {
    std::string previousDir = getcwd();
    int previousDrive = getdisk();
    (void)OpenCurrentDirectory(hwnd, DialogBox(hInst1, "OPEN", hwnd, lpfnOpenDlgProc) > 0, previousDir, previousDrive);
}

void ClearDatabase(HWND hwnd) {
    OpenGEDCOMPath().clear();
    SetWindowText(hwnd, szViewerTitle);
    TafelOneRIN = 0;
    AreFilesOpened = 0;
    ForgetPosition1History();
    EmptyPedigreeTable();
    Repaint(hwnd);
}

void GoToRin(HWND hwnd) {
    DLGPROC proc = MakeProcInstance(GOTORINDLGPROC, hInst1);
    int result = DialogBox(hInst1, "GOTO_RIN", hwnd, proc);
    FreeProcInstance(proc);
    if (result > 0) ShowTafelOne(hwnd);
}

// The name index lives for the one dialog that searches it.
void GoToName(HWND hwnd) {
    if (AreFilesOpened == 0) return;
    SetCursor(hcurWait);
    const NameIndex index = NameIndex::Read();
    SetCursor(hcurArrow);
    int result = DialogBoxParam(hInst1, "GOTO_NAME", hwnd, GOTONAMEDLGPROC, reinterpret_cast<LPARAM>(&index));
    if (result > 0) ShowTafelOne(hwnd);
}

// The texts are decoded as they are read, so the table is read again in the new code page.
void ChangeCodePage(HWND hwnd, int codePage) {
    kyn::SetTextCodePage(codePage);
    if (AreFilesOpened != 0) {
        if (TafelIndividual[1].RIN != 0) TafelOneRIN = TafelIndividual[1].RIN;
        EmptyPedigreeTable();
        FillTafel(TafelOneRIN);
    }
    Repaint(hwnd);
}

void ShowNoFamily(HWND hwnd) {
    MessageBox(hwnd, "This person has no spouses or children.", szViewerTitle, MB_ICONINFORMATION | MB_OK);
}

// The family dialog for the person at `position`; afterwards the pedigree shows TafelOneRIN.
void ShowFamily(HWND hwnd, int position) {
    if (TafelIndividual[position].MRIN == 0) {
        ShowNoFamily(hwnd);
        return;
    }
    FamilyBoxTafel = static_cast<WORD>(position);
    DialogBox(hInst1, "FAMILY", hwnd, lpfnFamilyDlgProc);
    ShowTafelOne(hwnd);
}

void SetGenerations(HWND hwnd, UINT id) {
    if (id == CMD_GENERATIONS_AUTO) {
        iGenerations = 0;
        iGenerationsAuto = 1;
    } else {
        iPreviousGenerations = iGenerations;
        iGenerations = static_cast<int>(id - GenerationsCommand(0));
        iGenerationsAuto = 0;
    }
    Repaint(hwnd);
}

void ChangeFont(HWND hwnd, const DisplayFont& slot) {
    LOGFONT chosen = *slot.lf;
    CHOOSEFONT cf;
    cf.hwndOwner = hwnd;
    cf.lpLogFont = &chosen;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_ANSIONLY | CF_NOVECTORFONTS | CF_LIMITSIZE;
    cf.rgbColors = *slot.colour;
    cf.nFontType = SCREEN_FONTTYPE;
    cf.nSizeMin = 5;
    cf.nSizeMax = 50;
    if (ChooseFont(&cf)) {
        *slot.lf = chosen;
        DeleteObject(kyn::ToGdiObject(*slot.font));
        *slot.font = CreateFontIndirect(slot.lf);
        *slot.colour = cf.rgbColors;
    }
    Repaint(hwnd);
}

void Toggle(HWND hwnd, int& flag) {
    flag = flag == 1 ? 0 : 1;
    Repaint(hwnd);
}

}  // namespace

bool OpenDatabaseFolder(HWND hwnd, const std::string& path) {
    const std::string previousDir = getcwd();
    const int previousDrive = getdisk();
    // What the Open dialog would not accept: a folder it cannot enter, one without the record files.
    std::string problem;
    if (chdir(path) != 0)
        problem = "does not exist or cannot be opened";
    else if (const std::string missing = MissingRecordFilesText(getcwd()); !missing.empty())
        problem = "is not a KYN database: it has no " + missing;
    if (!problem.empty()) {
        const std::string text = "The directory\n  " + kyn::SanitizeText(path) + "\n" + problem + ".";
        MessageBox(hwnd, text.c_str(), szViewerTitle, MB_ICONEXCLAMATION | MB_OK);
    }
    return OpenCurrentDirectory(hwnd, problem.empty(), previousDir, previousDrive);
}

void DatabaseOpened(HWND hwnd, const std::string& caption, WORD rin) {
    RememberRecentFile(hwnd, OpenGEDCOMPath().empty() ? getcwd() : OpenGEDCOMPath());
    SetWindowText(hwnd, caption.c_str());
    AreFilesOpened = 1;
    ForgetPosition1History();
    EmptyPedigreeTable();  // the RIN at position 1 may be the same in the new database
    if (rin != 0) TafelOneRIN = rin;
    FillTafel(rin);
    Repaint(hwnd);
}

void Repaint(HWND hwnd) {
    ApplyMenuRules(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void OnCommand(HWND hwnd, UINT id) {
    StatusMessage().clear();  // what the last print job told stands until the next command
    switch (id) {
    case CMD_OPEN: OpenDatabase(hwnd); break;
    case CMD_IMPORT_GEDCOM: ImportGEDCOMCommand(hwnd); break;
    case CMD_RECENT_1:
    case CMD_RECENT_1 + 1:
    case CMD_RECENT_1 + 2:
    case CMD_RECENT_4: OpenRecentFile(hwnd, id); break;
    case CMD_CLEAR: ClearDatabase(hwnd); break;
    case CMD_EXIT: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case CMD_PRIMARY: ShowPerson(hwnd, 1); break;
    case CMD_RIN: GoToRin(hwnd); break;
    case CMD_CHILDREN: ShowFamily(hwnd, 1); break;
    case CMD_DESCENDANTS:
        if (RunDescendantsDialog(hwnd, TafelIndividual[1].RIN)) ShowTafelOne(hwnd);
        break;
    case CMD_NAME: GoToName(hwnd); break;
    case CMD_BACK: GoBack(hwnd); break;
    case CMD_FORWARD: GoForward(hwnd); break;
    case CMD_SPOUSE: GoToSpouse(hwnd); break;
    case CMD_EXPORT_GEDCOM:
        if (AreFilesOpened != 0) ExportDatabaseToGEDCOM(hwnd);
        break;
    case CMD_CODEPAGE_1252: ChangeCodePage(hwnd, 1252); break;
    case CMD_CODEPAGE_437: ChangeCodePage(hwnd, 437); break;
    case CMD_CODEPAGE_850: ChangeCodePage(hwnd, 850); break;
    case CMD_PRINT_PEDIGREE:
    case CMD_PRINT_FGS:
        if (AreFilesOpened == 0) break;  // greyed without a database
        EnableWindow(hwnd, FALSE);
        RunPrintCommand(hwnd, id == CMD_PRINT_PEDIGREE);
        EnableWindow(hwnd, TRUE);
        break;
    case CMD_PRINT_BOOK:
        if (AreFilesOpened == 0) break;  // greyed without a database
        EnableWindow(hwnd, FALSE);
        RunPrintBookCommand(hwnd);
        EnableWindow(hwnd, TRUE);
        break;
    case CMD_PRINT_DESCENDANTS:
        if (AreFilesOpened == 0) break;  // greyed without a database
        EnableWindow(hwnd, FALSE);
        RunPrintDescendants(hwnd);
        EnableWindow(hwnd, TRUE);
        break;
    case CMD_PRINT_SETUP: RunPrintSetup(hwnd); break;
    case CMD_STATUS_BAR: Toggle(hwnd, iHelpLine); break;
    case CMD_SHOW_RINS: Toggle(hwnd, iShowRINs); break;
    case CMD_HELP_INDEX: WinHelp(hwnd, "KYNVW.HLP", HELP_INDEX, 0); break;
    case CMD_ABOUT: DialogBox(hInst1, "ABOUT", hwnd, lpfnAboutDlgProc); break;
    default:
        if (id >= CMD_GENERATIONS_AUTO && id <= CMD_GENERATIONS_6)
            SetGenerations(hwnd, id);
        else if (id >= CMD_FONT_NAMES && id <= CMD_FONT_STATUS_BAR)
            ChangeFont(hwnd, kDisplayFonts[id - CMD_FONT_NAMES]);
        break;
    }
}

void OnClose(HWND hwnd) {
    if (MessageBox(hwnd, "Exit the KYN Viewer?", szViewerTitle, MB_ICONQUESTION | MB_YESNO) == IDYES)
        DestroyWindow(hwnd);
}

int HitPosition(POINT pt) {
    if (pt.y >= iPedigreeBottom) return -1;
    for (int position = 0; position <= iMaxShownTafel && position < 65; ++position)
        if (PtInRect(&rectHitArea[position], pt)) return position;
    return -1;
}

void OnLeftClick(HWND hwnd, POINT pt) {
    int NewPerson = HitPosition(pt);
    if (NewPerson == 1) NewPerson = -1;
    if (NewPerson >= 0 && TafelIndividual[NewPerson].RIN != 0) ShowPerson(hwnd, TafelIndividual[NewPerson].RIN);
}

void OnContextKey(HWND hwnd) {
    if (AreFilesOpened != 0 && TafelIndividual[1].RIN != 0) ShowFamily(hwnd, 1);
}

void OnRightClick(HWND hwnd, POINT pt) {
    int NewPerson = HitPosition(pt);
    if (NewPerson >= 0 && TafelIndividual[NewPerson].RIN != 0) ShowFamily(hwnd, NewPerson);
}

void OnKeyDown(HWND hwnd, UINT virtualKey) {
    if (AreFilesOpened == 0) return;
    int position = -1;
    switch (virtualKey) {
    case VK_RIGHT:
    case VK_UP: position = 2; break;
    case VK_DOWN: position = 3; break;
    case VK_LEFT: GoBack(hwnd); return;
    case VK_HOME: ShowPerson(hwnd, 1); return;
    case 'S': GoToSpouse(hwnd); return;
    default: return;
    }
    if (position <= iMaxShownTafel && TafelIndividual[position].RIN != 0)
        ShowPerson(hwnd, TafelIndividual[position].RIN);
}

UINT CodePageCommand(int codePage) {
    return codePage == 437 ? CMD_CODEPAGE_437 : codePage == 850 ? CMD_CODEPAGE_850 : CMD_CODEPAGE_1252;
}
