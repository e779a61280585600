#include "viewer/Printing.h"

#include "printing/PRINTFGS.h"
#include "printing/PRINTPED.h"
#include "printing/print_setup.h"
#include "viewer/ViewerState.h"

void RunPrintCommand(HWND hwnd, bool pedigree) {
    // With an empty pedigree table the jobs receive 0 and print blank forms.
    if (pedigree)
        PrintPedigreeMain(hInst1, hwnd, TafelIndividual[1].RIN, TafelIndividual[0].RIN, &StatusMessage());
    else
        PrintFGSMain(hInst1, hwnd, TafelIndividual[1].MRIN, &StatusMessage());
    InvalidateRect(hwnd, nullptr, TRUE);  // the status line tells where the files went
}

void RunPrintSetup(HWND hwnd) { PrintSetupMain(hInst1, hwnd); }
