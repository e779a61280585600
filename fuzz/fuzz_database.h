// A fuzz input as a KYN database: eight parameter bytes, then the four files, each preceded by its
// length (two bytes, little-endian; 0xFFFF: the file is missing). A length beyond the end of the
// input gives the file whatever bytes remain, so every input is a database.
//
//   params  8 bytes      read by each target in its own way (RINs, options, widths)
//   INDIV2  len16 bytes
//   MARR2   len16 bytes
//   NAME2   len16 bytes
//   NAMADD2 len16 bytes
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kynfuzz {

constexpr std::size_t kParamBytes = 8;
constexpr std::uint16_t kMissing = 0xFFFF;
constexpr int kFiles = 4;
extern const char* const kFileNames[kFiles];  // INDIV2.DAT, MARR2.DAT, NAME2.DAT, NAMADD2.DAT

struct Database {
    std::array<std::uint8_t, kParamBytes> params{};
    std::array<std::vector<std::uint8_t>, kFiles> files;
    std::array<bool, kFiles> present{};

    std::uint16_t Word(std::size_t at) const { return static_cast<std::uint16_t>(params[at] | (params[at + 1] << 8)); }
};

Database Unpack(const std::uint8_t* data, std::size_t size);
std::string Pack(const Database& database);

// Reads the four files of a directory (names in any case); a file that is not there is missing.
Database ReadDirectory(const std::string& directory);

// Writes the database into the directory: present files replaced whole, missing ones removed.
void WriteDatabase(const Database& database, const std::string& directory);

// A property every input must keep; a broken one ends the run as a crash does.
void Check(bool condition);

// A directory of this process for the files of the inputs (under /dev/shm when it exists, so that
// writing them costs no disk). Made on the first call, removed at exit.
const std::string& WorkDirectory();

// The input's database written into the work directory, which is the current directory for the
// life of the scope (the readers open the files of the current directory). The previous current
// directory comes back at the end, so libFuzzer's relative corpus paths keep working.
class DatabaseScope {
public:
    explicit DatabaseScope(const Database& database);
    ~DatabaseScope();
    DatabaseScope(const DatabaseScope&) = delete;
    DatabaseScope& operator=(const DatabaseScope&) = delete;

private:
    std::string previous_;
};

}  // namespace kynfuzz
