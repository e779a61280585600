// kynvw: the KYN Viewer. `kynvw [DIR]` opens the database directory DIR at start.
// KYNVW_QUIT_AFTER_PAINT in the environment ends the program once its first pedigree is painted
// (OnPaint), so that a benchmark can time the start as a whole process.
#include <cstdio>
#include <cstring>

#include "database/KYNVW.h"
#include "viewer/WINMAIN.h"

int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "usage: kynvw [DIR]\n  Shows the pedigrees of the KYN database in directory DIR\n"
            "  (without DIR, the database that was open when the viewer last closed).\n"
            "  --version  the program's version\n");
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kynvw %s\n", ProgramVersion);
        return 0;
    }
    HINSTANCE hInst = kyn::PlatformStartup(argc, argv);  // takes the toolkit's own options out of argv
    if (argc > 2) {
        std::fprintf(stderr, "usage: kynvw [DIR]\n");
        return 2;
    }
    return WINMAIN(hInst, nullptr, argc > 1 ? argv[1] : nullptr, SW_SHOWNORMAL);
}
