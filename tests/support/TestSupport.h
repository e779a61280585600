// Small helpers for tests: a temporary directory removed at the end of the scope, a scope that makes
// a directory current and restores the previous one, whole-file reading and writing, and a built
// database made current for one test.
#pragma once
#include <string>

#include "support/DatabaseBuilder.h"

namespace kyntest {

class TempDir {
public:
    TempDir();   // a fresh directory under $TMPDIR (or /tmp)
    ~TempDir();  // removed with everything in it
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& directory);  // throws when it cannot change there
    ~CurrentDirectory();
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    std::string previous_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);


// A built database in its own temporary directory, current for the life of the object, with the
// program-wide state reset (ResetProgramState) and AreFilesOpened set.
//
//   kyntest::TestDatabase db(builder.Build());
//   RecordFiles files;   // the record files of the current directory, open for this scope
class TestDatabase {
public:
    explicit TestDatabase(const DatabaseFiles& files);
    ~TestDatabase();
    const std::string& Path() const { return dir_.Path(); }
    void Rewrite(const DatabaseFiles& files) const { files.Write(dir_.Path()); }

private:
    TempDir dir_;
    std::string previous_;
};

// Globals back to their start values: empty pedigree table, TafelOneRIN 1, iMaxShownTafel 15,
// AreFilesOpened 0, MaxRINNumber -1, iShowRINs 1, empty reader arrays, no fonts.
void ResetProgramState();

}  // namespace kyntest
