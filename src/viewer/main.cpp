// kynvw: the KYN Viewer. `kynvw [FILE.ged | DIR]` opens a GEDCOM file or a database folder at start.
// KYNVW_QUIT_AFTER_PAINT in the environment ends the program once its first pedigree is painted
// (OnPaint), so that a benchmark can time the start as a whole process.
#include <cstdio>
#include <cstring>

#include "database/KYNVW.h"
#include "viewer/WINMAIN.h"

namespace {

const char kUsage[] = "usage: kynvw [FILE.ged | DIR]\n";

void PrintHelp() {
    std::printf(
        "%s"
        "       kynvw --help | --version\n\n"
        "Shows the pedigrees of a KYN genealogy database and prints its pedigree charts and family\n"
        "group sheets; it never writes to a database.\n"
        "DIR is a database folder (one that holds INDIV2.DAT, MARR2.DAT and NAME2.DAT), opened at RIN 1.\n"
        "FILE.ged (or .gedcom) is a GEDCOM file of another genealogy program: it is imported into the\n"
        "cache folder $XDG_CACHE_HOME/kynvw and opened, as Project, Import GEDCOM... does. Without\n"
        "either, the viewer opens what was open when it last closed. A path that is neither is told,\n"
        "and the window opens with no database.\n\n"
        "  --help     this text\n"
        "  --version  the program's version and licence\n\n"
        "Qt's own options (-platform NAME, -style NAME, ...) are taken too. Exit status: 0 when the\n"
        "window was closed, 1 when no display could be opened, 2 for a usage error.\n",
        kUsage);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintHelp();
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kynvw %s\n%s\n", kProgramVersion, kProgramLicence);
        return 0;
    }
    // Two paths are a usage error before the toolkit starts (without a display it could not).
    if (kyn::ProgramOperands(argc, argv).size() > 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    HINSTANCE hInst = kyn::PlatformStartup(argc, argv);  // takes the toolkit's own options out of argv
    // What the toolkit left that looks like an option is none of ours ("./-name" for such a file).
    if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != 0)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return WINMAIN(hInst, nullptr, argc > 1 ? argv[1] : nullptr, SW_SHOWNORMAL);
}
