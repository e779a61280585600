/*
 * Converts a fuzz input to a Database and back, and moves a Database between memory and disk.
 * Unpack and Pack handle the byte form, ReadDirectory and WriteDatabase the files. DatabaseScope
 * joins the two for one run by writing the database into the process's single work directory and
 * changing to it, so two scopes alive together would overwrite each other's files.
 */
#include "fuzz_database.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/kernel/kernel.h"

namespace kynfuzz {

const char* const kFileNames[kFiles] = {"INDIV2.DAT", "MARR2.DAT", "NAME2.DAT", "NAMADD2.DAT"};

void Check(bool condition) {
    if (!condition) std::abort();
}

Database Unpack(const std::uint8_t* data, std::size_t size) {
    Database db;
    // An input shorter than the parameters leaves the remaining ones zero.
    std::size_t at = std::min(size, kParamBytes);
    std::copy(data, data + at, db.params.begin());
    for (int f = 0; f < kFiles; ++f) {
        std::size_t length = 0;
        if (at + 2 <= size) {
            length = static_cast<std::size_t>(data[at] | (data[at + 1] << 8));
            at += 2;
        } else {
            // With fewer than two bytes left there is no length to read. A lone last byte is
            // dropped, and this file and those after it become present but empty, not missing.
            at = size;
        }
        if (length == kMissing) continue;
        length = std::min(length, size - at);
        db.files[f].assign(data + at, data + at + length);
        db.present[f] = true;
        at += length;
    }
    return db;
}

std::string Pack(const Database& db) {
    std::string out(db.params.begin(), db.params.end());
    for (int f = 0; f < kFiles; ++f) {
        // 0xFFFF is reserved for a missing file, so a present one is cut to at most 0xFFFE bytes.
        const std::size_t length = db.present[f] ? std::min<std::size_t>(db.files[f].size(), kMissing - 1) : kMissing;
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        if (db.present[f]) out.append(db.files[f].begin(), db.files[f].begin() + static_cast<long>(length));
    }
    return out;
}

Database ReadDirectory(const std::string& directory) {
    Database db;
    for (int f = 0; f < kFiles; ++f) {
        const std::string path = kyn::FindFileNoCase(directory, kFileNames[f]);
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        db.files[f].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        db.present[f] = true;
    }
    return db;
}

void WriteDatabase(const Database& db, const std::string& directory) {
    for (int f = 0; f < kFiles; ++f) {
        const std::string path = directory + "/" + kFileNames[f];
        if (!db.present[f]) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(db.files[f].data()), static_cast<std::streamsize>(db.files[f].size()));
        if (!out) throw std::runtime_error("cannot write " + path);
    }
}

const std::string& WorkDirectory() {
    static const std::string directory = [] {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        for (unsigned n = 0;; ++n) {
            fs::path candidate =
                base / ("kynfuzz-" + std::to_string(std::hash<std::string>()(fs::current_path().string())) + "-" +
                        std::to_string(n));
            // True only if this call made the directory, so a name already taken is passed over
            // and the next number tried.
            if (fs::create_directory(candidate, error)) {
                const std::string path = candidate.string();
                // The exit handler captures nothing and can reach only a static. Being constructed
                // before the handler is registered, the string is destroyed after the handler has
                // run.
                static std::string removeAtExit;
                removeAtExit = path;
                std::atexit([] {
                    std::error_code ignored;
                    std::filesystem::remove_all(removeAtExit, ignored);
                });
                return path;
            }
            if (n > 10000) throw std::runtime_error("cannot make a work directory");
        }
    }();
    return directory;
}

DatabaseScope::DatabaseScope(const Database& database) : previous_(getcwd()) {
    WriteDatabase(database, WorkDirectory());
    // If this throws, the destructor does not run, but the directory has not changed, so nothing
    // needs restoring.
    if (chdir(WorkDirectory()) != 0) throw std::runtime_error("cannot change to " + WorkDirectory());
}

DatabaseScope::~DatabaseScope() { chdir(previous_); }

}  // namespace kynfuzz
