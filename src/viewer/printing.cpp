#include "viewer/printing.h"

#include "platform/user/house.h"
#include "printing/PRINTBOOK.h"
#include "printing/PRINTDESC.h"
#include "printing/PRINTFGS.h"
#include "printing/PRINTPED.h"
#include "printing/print_setup.h"
#include "viewer/viewer_state.h"

void RunPrintCommand(HWND hwnd, bool pedigree) {
    // With an empty pedigree table the jobs receive 0 and print blank forms.
    if (pedigree)
        PrintPedigreeMain(hInst1, hwnd, TafelIndividual[1].RIN, TafelIndividual[0].RIN, &StatusMessage());
    else
        PrintFGSMain(hInst1, hwnd, TafelIndividual[1].MRIN, &StatusMessage());
    InvalidateRect(hwnd, nullptr, TRUE);  // the status line tells where the files went
}

namespace {

// The name in the caption's brackets ("KYN Viewer - [/home/ann/bourbon]"), without its folders.
std::string DatabaseName(HWND hwnd) {
    std::string name = kyn::GetWindowTextString(hwnd);
    const std::size_t open = name.find('['), close = name.rfind(']');
    name = open != std::string::npos && close != std::string::npos && close > open
               ? name.substr(open + 1, close - open - 1)
               : getcwd();
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void RunPrintBookCommand(HWND hwnd) {
    PrintBookMain(hInst1, hwnd, TafelIndividual[1].RIN, TafelIndividual[0].RIN, DatabaseName(hwnd), &StatusMessage());
    InvalidateRect(hwnd, nullptr, TRUE);
}

void RunPrintDescendants(HWND hwnd) {
    PrintDescendantsMain(hInst1, hwnd, TafelIndividual[1].RIN, &StatusMessage());
    InvalidateRect(hwnd, nullptr, TRUE);
}

void RunPrintSetup(HWND hwnd) { PrintSetupMain(hInst1, hwnd); }
