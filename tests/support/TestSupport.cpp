#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "database/KYNVW.h"
#include "platform/kernel/kernel.h"

namespace kyntest {

TempDir::TempDir() {
    namespace fs = std::filesystem;
    std::random_device device;
    std::mt19937_64 random(device() ^ static_cast<std::uint64_t>(
                                          std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("kyn-test-" + std::to_string(random()));
        if (fs::create_directory(candidate)) {
            path_ = candidate.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

CurrentDirectory::CurrentDirectory(const std::string& directory) : previous_(getcwd()) {
    if (chdir(directory) != 0) throw std::runtime_error("cannot change to " + directory);
}

CurrentDirectory::~CurrentDirectory() { chdir(previous_); }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}


TestDatabase::TestDatabase(const DatabaseFiles& files) : previous_(getcwd()) {
    files.Write(dir_.Path());
    if (chdir(dir_.Path()) != 0) throw std::runtime_error("cannot change to " + dir_.Path());
    ResetProgramState();
    AreFilesOpened = 1;
}

TestDatabase::~TestDatabase() {
    chdir(previous_);
    ResetProgramState();
}

void ResetProgramState() {
    for (TAFEL_INDIVIDUAL& entry : TafelIndividual) entry = TAFEL_INDIVIDUAL{};
    TafelOneRIN = 1;
    iMaxShownTafel = 15;
    AreFilesOpened = 0;
    MaxRINNumber = -1;
    iShowRINs = 1;
    FamilyBoxTafel = 0;
    for (int i = 0; i < READER_ENTRIES; ++i) ChildRIN[i] = SpouseRIN[i] = SpouseMRIN[i] = 0;
    hDisplayFontName = hDisplayFontData = nullptr;
    lpfnSetCursor = nullptr;
}

}  // namespace kyntest
