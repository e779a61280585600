// Small helpers for tests: a temporary directory removed at the end of the scope, a scope that makes
// a directory current and restores the previous one, whole-file reading and writing, kyntool run as
// a process, and a built database made current for one test.
#pragma once
#include <string>
#include <vector>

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

// `arg` in single quotes, safe as one word of an sh command line.
std::string ShellArgument(const std::string& arg);

// A GEDCOM file of about `bytes` bytes made of long CONC chains: notes of individuals, each of
// `chainBytes`, continued by lines of 200 characters, half of them with "conc" in lower case and
// half with "@@" in their values (the forms that once made the reader copy a value per line).
std::string LongConcChains(std::size_t bytes, std::size_t chainBytes = 500 * 1024);

// kyntool (KYN_BINARY_DIR/kyntool, or the program of the options) run as a user runs it. Its stdout, stderr and status go through
// files in `work`. A sanitizer report ends it with status 86, a run over the time limit with 124.
struct ToolOptions {
    std::string directory;     // run from here instead of the current directory
    std::string stdoutPath;    // stdout goes here and is not collected (for example /dev/full)
    int timeLimitSeconds = 0;  // 0: no limit
    std::string environment;   // arguments of env(1) for the run: "-u QT_QPA_PLATFORM DISPLAY=:1919"
    std::string program = "kyntool";  // the program of KYN_BINARY_DIR to run (kynvw for the viewer)
};

struct ToolResult {
    int status = -1;
    std::string out, err;
    std::vector<std::string> lines;  // out split at newlines
};

ToolResult RunKyntool(const std::vector<std::string>& args, const TempDir& work, const ToolOptions& options = {});
// The same with the arguments as one command line the caller has already quoted.
ToolResult RunKyntoolCommandLine(const std::string& quotedArgs, const TempDir& work, const ToolOptions& options = {});
// Any program (a path) run the same way.
ToolResult RunProgram(const std::string& program, const std::vector<std::string>& args, const TempDir& work,
                      const ToolOptions& options = {});

// A built database in its own temporary directory, current for the life of the object, with the
// database's globals reset (ResetDatabaseGlobals) and AreFilesOpened set.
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

}  // namespace kyntest
