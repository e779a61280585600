// kynbench_databases DIR: writes the benchmark databases into DIR/people and DIR/charts.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "bench_databases.h"

// Makes both target directories, then has each database written into its own. A wrong argument
// count returns 2, and a std::exception from any step prints its message and returns 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kynbench_databases DIR\n");
        return 2;
    }
    try {
        const std::filesystem::path root(argv[1]);
        // Missing parent directories are made too, and existing ones are accepted.
        for (const char* name : {"people", "charts"}) std::filesystem::create_directories(root / name);
        kynbench::WritePeopleDatabase((root / "people").string());
        kynbench::WriteChartsDatabase((root / "charts").string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kynbench_databases: %s\n", e.what());
        return 1;
    }
    return 0;
}
