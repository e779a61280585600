/*
 * Runs built programs through the shell and collects their results, and gives tests scratch
 * directories, files and a current database. The public run functions differ in how the program is
 * named and who quotes the arguments; they end in one helper, which has the shell write stdout,
 * stderr and the exit status to files in the caller's directory and then reads them back. Runs
 * that share such a directory must therefore not overlap, and each overwrites the previous one's
 * files. The current directory belongs to the whole process, so the objects that change it must
 * end in reverse order of their creation.
 */
#include "support/TestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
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
    std::mt19937_64 random(device() ^
                           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("kyn-test-" + std::to_string(random()));
        // create_directory gives false for a name that exists, so a directory of another process
        // is never adopted and the next number is tried. Other failures throw at once.
        if (fs::create_directory(candidate)) {
            path_ = candidate.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
    // With an error_code, remove_all reports a failure there instead of throwing out of the
    // destructor.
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
    // A file that cannot be opened gives an empty string, the same as an empty file.
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ShellArgument(const std::string& arg) {
    std::string q = "'";
    // A single quote cannot be escaped inside single quotes, so the word is closed, the quote
    // escaped and the word reopened: it's becomes 'it'\''s'.
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string LongConcChains(std::size_t bytes, std::size_t chainBytes) {
    std::string file = "0 HEAD\n1 CHAR UTF-8\n";
    const std::string plain(200, 'x');
    std::string escaped(200, 'y');
    // Two characters replace two, so both kinds of line keep the same length.
    escaped.replace(100, 2, "@@");
    for (unsigned rin = 1; file.size() < bytes; ++rin) {
        file += "0 @I" + std::to_string(rin) + "@ INDI\n1 NAME Note /Writer" + std::to_string(rin) + "/\n1 NOTE x\n";
        const bool lower = rin % 2 == 1;
        // A line is 7 characters of level and tag, 200 of value and a newline: 208.
        for (std::size_t chain = 0; chain < chainBytes && file.size() < bytes; chain += 208)
            file += lower ? "2 conc " + plain + "\n" : "2 CONC " + escaped + "\n";
    }
    return file + "0 TRLR\n";
}

namespace {

std::string Quoted(const std::vector<std::string>& args) {
    std::string quoted;
    for (const std::string& a : args) quoted += " " + ShellArgument(a);
    return quoted;
}

ToolResult RunCommandLine(const std::string& program, const std::string& quotedArgs, const TempDir& work,
                          const ToolOptions& options) {
    std::string command;
    if (!options.directory.empty()) command += "cd " + ShellArgument(options.directory) + " && ";
    if (!options.environment.empty()) command += "env " + options.environment + " ";
    // After env these assignments are arguments of env, otherwise the shell's own prefix to the
    // command; either way they come last before timeout or the program.
    command += "ASAN_OPTIONS=\"$ASAN_OPTIONS:exitcode=86\" UBSAN_OPTIONS=\"$UBSAN_OPTIONS:exitcode=86\" ";
    if (options.timeLimitSeconds > 0) command += "timeout " + std::to_string(options.timeLimitSeconds) + " ";
    const std::string out = options.stdoutPath.empty() ? work.File("out") : options.stdoutPath;
    command += ShellArgument(program) + " " + quotedArgs + " > " + ShellArgument(out) + " 2> " +
               ShellArgument(work.File("err")) + "; echo $? > " + ShellArgument(work.File("rc"));
    // The outer quoting keeps $? and $ASAN_OPTIONS unexpanded until the inner sh runs the command.
    [[maybe_unused]] const int shell = std::system(("sh -c " + ShellArgument(command)).c_str());  // the status is in rc

    ToolResult r;
    r.status = std::atoi(ReadFile(work.File("rc")).c_str());
    // A given stdoutPath is not read back: /dev/full, for one, yields zero bytes without end.
    if (options.stdoutPath.empty()) r.out = ReadFile(out);
    std::istringstream outLines(r.out);
    for (std::string line; std::getline(outLines, line);) r.lines.push_back(line);
    r.err = ReadFile(work.File("err"));
    return r;
}

// The program of KYN_BINARY_DIR the options name (kyntool unless told otherwise).
std::string BuiltProgram(const ToolOptions& options) { return std::string(KYN_BINARY_DIR) + "/" + options.program; }

}  // namespace

ToolResult RunKyntool(const std::vector<std::string>& args, const TempDir& work, const ToolOptions& options) {
    return RunCommandLine(BuiltProgram(options), Quoted(args), work, options);
}

ToolResult RunKyntoolCommandLine(const std::string& quotedArgs, const TempDir& work, const ToolOptions& options) {
    return RunCommandLine(BuiltProgram(options), quotedArgs, work, options);
}

ToolResult RunProgram(const std::string& program, const std::vector<std::string>& args, const TempDir& work,
                      const ToolOptions& options) {
    return RunCommandLine(program, Quoted(args), work, options);
}

TestDatabase::TestDatabase(const DatabaseFiles& files) : previous_(getcwd()) {
    files.Write(dir_.Path());
    if (chdir(dir_.Path()) != 0) throw std::runtime_error("cannot change to " + dir_.Path());
    ResetDatabaseGlobals();
    AreFilesOpened = 1;
}

TestDatabase::~TestDatabase() {
    // Leaves the directory before dir_, destroyed after this body, removes it.
    chdir(previous_);
    ResetDatabaseGlobals();
}

}  // namespace kyntest
