/*
 * Carries out the viewer's menu commands and the mouse clicks on the pedigree. OnCommand and the
 * click handlers pick a helper, which changes shared globals such as TafelOneRIN, the generation
 * count or a font slot and then calls Repaint. A change of person has to go through FillTafel
 * before the repaint, because the clicks and the family dialog work from the TafelIndividual
 * entries.
 */
#include "viewer/Commands.h"

#include <string>

#include "viewer/Dialogs.h"
#include "viewer/Printing.h"
#include "viewer/ViewerState.h"

namespace {

const char szViewerTitle[] = "KYN Viewer for Windows";

void ShowOpenCaption(HWND hwnd)
{
    // The caption shows the current directory, so call this only while the database's directory is
    // current.
    std::string caption = "KYN Viewer - [" + getcwd() + "]";
    SetWindowText(hwnd, caption.c_str());
}

void EnableDatabaseCommands(HWND hwnd, bool enable)
{
    HMENU menu = GetMenu(hwnd);
    EnableMenuItem(menu, CMD_PRIMARY, enable ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, CMD_RIN, enable ? MF_ENABLED : MF_GRAYED);
}

void ShowPerson(HWND hwnd, WORD rin)
{
    TafelOneRIN = rin;
    FillTafel(TafelOneRIN);
    Repaint(hwnd);
}

void OpenDatabase(HWND hwnd)
{
    // Saved before the dialog runs, so that a result of 0 or less can put drive and directory
    // back.
    std::string previousDir = getcwd();
    int previousDrive = getdisk();
    if (DialogBox(hInst1, "OPEN", hwnd, lpfnOpenDlgProc) > 0) {
        ShowOpenCaption(hwnd);
        AreFilesOpened = 1;
        EnableDatabaseCommands(hwnd, true);
        FillTafel(0);
        Repaint(hwnd);
    } else {
        setdisk(previousDrive);
        chdir(previousDir);
    }
}

// Undoes the caption, flag and menu state set by OpenDatabase and empties the pedigree directly,
// without FillTafel. The current directory stays as it is.
void ClearDatabase(HWND hwnd)
{
    SetWindowText(hwnd, szViewerTitle);
    TafelOneRIN = 0;
    AreFilesOpened = 0;
    EnableDatabaseCommands(hwnd, false);
    // Every field, not only the RIN: the family dialog and the print commands read these entries.
    for (TAFEL_INDIVIDUAL& entry : TafelIndividual) entry = TAFEL_INDIVIDUAL{};
    iTafelFilledTo = 0;
    Repaint(hwnd);
}

void GoToRin(HWND hwnd)
{
    DLGPROC proc = MakeProcInstance(GOTORINDLGPROC, hInst1);
    int result = DialogBox(hInst1, "GOTO_RIN", hwnd, proc);
    // DialogBox returns only once the dialog has closed, so the procedure instance is no longer
    // needed here; freeing it earlier would pull it from under the dialog.
    FreeProcInstance(proc);
    if (result > 0) {
        FillTafel(TafelOneRIN);
        Repaint(hwnd);
    }
}

void ShowNoFamily(HWND hwnd)
{
    MessageBox(hwnd, "This person has no spouses or children.", szViewerTitle, MB_ICONINFORMATION | MB_OK);
}

// The family dialog for the person at `position`; afterwards the pedigree shows TafelOneRIN.
void ShowFamily(HWND hwnd, int position)
{
    if (TafelIndividual[position].MRIN == 0) {
        ShowNoFamily(hwnd);
        return;
    }
    // DialogBox takes no argument for the dialog, so the position is handed over in this global,
    // which must be set first.
    FamilyBoxTafel = static_cast<WORD>(position);
    DialogBox(hInst1, "FAMILY", hwnd, lpfnFamilyDlgProc);
    FillTafel(TafelOneRIN);
    Repaint(hwnd);
}

void SetGenerations(HWND hwnd, UINT id)
{
    if (id == CMD_GENERATIONS_AUTO) {
        iGenerations = 0;
        iGenerationsAuto = 1;
    } else {
        iPreviousGenerations = iGenerations;
        // The menu ids carry the count as an offset from 100: id 104 gives 4 generations.
        // Renumbering them breaks this and the loop below, which needs them consecutive to clear
        // the old check mark.
        iGenerations = static_cast<int>(id) - 100;
        iGenerationsAuto = 0;
    }
    HMENU menu = GetMenu(hwnd);
    for (UINT item = CMD_GENERATIONS_AUTO; item <= CMD_GENERATIONS_6; ++item) CheckMenuItem(menu, item, MF_UNCHECKED);
    CheckMenuItem(menu, id, MF_CHECKED);
    Repaint(hwnd);
}

void ChangeFont(HWND hwnd, const DisplayFont& slot)
{
    // The dialog edits a copy, so cancelling leaves the slot's font untouched. On acceptance the
    // old font object is deleted before its handle is overwritten, as it could not be freed
    // afterwards.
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
        DeleteObject(ToGdiObject(*slot.font));
        *slot.font = CreateFontIndirect(slot.lf);
        *slot.colour = cf.rgbColors;
    }
    Repaint(hwnd);
}

void Toggle(HWND hwnd, int& flag, UINT id)
{
    // Any value other than 1 counts as off and becomes 1.
    flag = flag == 1 ? 0 : 1;
    CheckMenuItem(GetMenu(hwnd), id, flag ? MF_CHECKED : MF_UNCHECKED);
    Repaint(hwnd);
}

}  // namespace

void Repaint(HWND hwnd)
{
    // UpdateWindow has the window painted at once instead of when the message queue is empty, so
    // callers must finish changing the globals first.
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void OnCommand(HWND hwnd, UINT id)
{
    switch (id) {
    case CMD_OPEN: OpenDatabase(hwnd); break;
    case CMD_CLEAR: ClearDatabase(hwnd); break;
    case CMD_EXIT: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case CMD_PRIMARY: ShowPerson(hwnd, 1); break;
    case CMD_RIN: GoToRin(hwnd); break;
    case CMD_CHILDREN: ShowFamily(hwnd, 1); break;
    case CMD_PRINT_PEDIGREE:
    case CMD_PRINT_FGS:
        // The window takes no mouse or keyboard input while printing, so the user cannot change
        // the pedigree entries that the print commands read.
        EnableWindow(hwnd, FALSE);
        RunPrintCommand(hwnd, id == CMD_PRINT_PEDIGREE);
        EnableWindow(hwnd, TRUE);
        break;
    case CMD_STATUS_BAR: Toggle(hwnd, iHelpLine, id); break;
    case CMD_SHOW_RINS: Toggle(hwnd, iShowRINs, id); break;
    case CMD_HELP_INDEX: WinHelp(hwnd, "KYNVW.HLP", HELP_INDEX, 0); break;
    case CMD_ABOUT: DialogBox(hInst1, "ABOUT", hwnd, lpfnAboutDlgProc); break;
    default:
        // Both ranges rely on consecutive ids, and DisplayFonts must keep the order of the font
        // ids, since the distance from CMD_FONT_NAMES is its index.
        if (id >= CMD_GENERATIONS_AUTO && id <= CMD_GENERATIONS_6) SetGenerations(hwnd, id);
        else if (id >= CMD_FONT_NAMES && id <= CMD_FONT_STATUS_BAR) ChangeFont(hwnd, DisplayFonts[id - CMD_FONT_NAMES]);
        break;
    }
}

void OnClose(HWND hwnd)
{
    if (MessageBox(hwnd, "Exit the KYN Viewer for Windows?", szViewerTitle, MB_ICONQUESTION | MB_YESNO) == IDYES)
        DestroyWindow(hwnd);
}

// Gives the lowest position whose rectangle holds the point, or -1 for none. The limit of 65
// bounds the index even if iMaxShownTafel is larger.
int HitPosition(POINT pt)
{
    if (pt.y >= iPedigreeBottom) return -1;
    for (int position = 0; position <= iMaxShownTafel && position < 65; ++position)
        if (PtInRect(&rectHitArea[position], pt)) return position;
    return -1;
}

void OnLeftClick(HWND hwnd, POINT pt)
{
    int NewPerson = HitPosition(pt);
    // Position 1, the one CMD_CHILDREN uses, does not react to a left click; a right click there
    // still opens the family.
    if (NewPerson == 1) NewPerson = -1;
    if (NewPerson >= 0 && TafelIndividual[NewPerson].RIN != 0) ShowPerson(hwnd, TafelIndividual[NewPerson].RIN);
}

void OnRightClick(HWND hwnd, POINT pt)
{
    int NewPerson = HitPosition(pt);
    if (NewPerson >= 0 && TafelIndividual[NewPerson].RIN != 0) ShowFamily(hwnd, NewPerson);
}
