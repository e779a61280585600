// kyntool: the viewer's code without a window. The commands live in cmd_*.cpp, listed in the table
// of Commands() (tool.h).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "database/KYNVW.h"
#include "database/every_record.h"
#include "database/record_files.h"
#include "database/records.h"
#include "platform/kernel/commandline.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "tool.h"

namespace kyntool {

namespace {

// Parses the command line, picks a command and turns its result into an exit status, and holds the
// helpers the commands share. main calls Run, which calls Dispatch: leading options are taken off,
// the longest matching command name is found, and RunCommand parses the rest and calls the
// command. Errors travel as thrown Exit values carrying status and message, caught in Dispatch.
// The code page, the current directory and AreFilesOpened are process-wide state, set before a
// command reads records.
std::vector<std::string> Words(const std::string& name) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t space = name.find(' ', start);
        if (space == std::string::npos) space = name.size();
        // Skips the empty pieces that doubled or outer spaces would give. An empty name yields no
        // words.
        if (space > start) out.push_back(name.substr(start, space - start));
        start = space + 1;
    }
    return out;
}

// Short forms of common options, taken for the long one where a command has it.
const struct {
    // Must be a dash and one letter, because CommandLineOptions takes the character at index 1 as
    // the short form.
    const char* shortName;
    const char* longName;
} kShortOptions[] = {{"-o", "--output"}, {"-g", "--generations"}};

// Wording for the error only. SetCodePage compares the numbers itself and the help texts spell
// them out, so a new page has to be added in each place.
const char kCodePages[] = "1252, 437 or 850";

std::string UsageLine(const Command& command) {
    return "usage: kyntool " + command.name + (command.usage.empty() ? "" : " " + command.usage) +
           " [--codepage 1252|437|850]";
}

// The stream is a parameter because help that was asked for goes to standard output, while a call
// without a command gets it on standard error.
void PrintToolHelp(std::ostream& out) {
    out << "usage: kyntool [--codepage 1252|437|850] COMMAND [ARGUMENTS]\n"
           "       kyntool COMMAND --help\n"
           "       kyntool --version\n\n"
           "Reads a KYN database directory (never writes it) and prints what the viewer would show or\n"
           "print, as text lines, PDF files or a GEDCOM file; import makes a new database from a GEDCOM file.\n"
           "--codepage names the code page of the database texts (default 1252), before or after the\n"
           "command. Numbers are decimal, 0 to 65535; a RIN or MRIN past the last record of its file is\n"
           "an error. Exit status: 0 done, 1 failure, 2 usage error.\n\n"
           "Commands:\n";
    std::size_t width = 0;
    // The longest name sets the column, so the padding below cannot go negative. With a longest
    // name of 17 characters, find gets 17 + 2 - 4 = 15 spaces.
    for (const Command& c : Commands()) width = std::max(width, c.name.size());
    for (const Command& c : Commands())
        out << "  " << c.name << std::string(width + 2 - c.name.size(), ' ') << c.summary << "\n";
    out << "\nWhat is written: gedcom replaces an existing OUT.ged, once the new file is whole. The print\n"
           "commands replace an existing PATH ending in .pdf; into a folder they write new files and\n"
           "never overwrite one.\n";
}

void PrintCommandHelp(const Command& command) {
    std::cout << UsageLine(command) << "\n\n" << command.summary << "\n";
    if (!command.help.empty()) std::cout << "\n" << command.help << "\n";
    std::cout << "\n";
    // A short form is listed only when this command has the long option it stands for.
    for (const auto& alias : kShortOptions)
        for (const Option& option : command.options)
            if (option.name == alias.longName)
                std::cout << "  " << alias.shortName << " VALUE      the same as " << alias.longName << " VALUE\n";
    std::cout << "  --codepage N  code page of the database texts: 1252 (default), 437 or 850\n"
                 "  --help        this text\n";
}

// The commands whose first word is `word` ("print"), for a group named alone.
std::vector<const Command*> GroupCommands(const std::string& word) {
    std::vector<const Command*> group;
    // A one-word command is not a group, hence the size test. The stored pointers stay valid
    // because Commands returns one static table.
    for (const Command& c : Commands())
        if (Words(c.name).size() > 1 && Words(c.name).front() == word) group.push_back(&c);
    return group;
}

void PrintGroupHelp(const std::string& word, const std::vector<const Command*>& group) {
    std::cout << "usage: kyntool " << word << " COMMAND [ARGUMENTS] [--codepage 1252|437|850]\n\nCommands:\n";
    std::size_t width = 0;
    for (const Command* c : group) width = std::max(width, c->name.size());
    for (const Command* c : group)
        std::cout << "  " << c->name << std::string(width + 2 - c->name.size(), ' ') << c->summary << "\n";
    std::cout << "\n`kyntool " << word << " COMMAND --help` tells more about one of them.\n";
}

// The command named by the first words of args, the longest name first.
const Command* FindCommand(const std::vector<std::string>& args, std::size_t& used) {
    const Command* best = nullptr;
    used = 0;
    for (const Command& c : Commands()) {
        const std::vector<std::string> name = Words(c.name);
        // A name with more words than were typed cannot match, and std::equal below relies on this
        // bound to stay inside args. A name no longer than the best so far is passed over, so the
        // longest match wins.
        if (name.size() > args.size() || name.size() <= used) continue;
        if (std::equal(name.begin(), name.end(), args.begin())) {
            best = &c;
            // Tells the caller where the arguments start: for print book DIR 5 it is 2, the index
            // of DIR.
            used = name.size();
        }
    }
    return best;
}

void SetCodePage(const std::string& value) {
    unsigned page = 0;
    // ParseNumber would complain about its own number range. That error is dropped and page stays
    // 0, which fails the test below and gives the message naming the valid pages.
    try {
        page = ParseNumber(value, "--codepage");
    } catch (const Exit&) {}
    if (page != 1252 && page != 437 && page != 850)
        throw UsageError(std::string("--codepage must be ") + kCodePages + ", not '" + Sanitize(value) + "'");
    kyn::SetTextCodePage(static_cast<int>(page));
}

// The options every command takes beside its own, and the short forms of its own.
std::vector<kyn::CommandLineOption> CommandLineOptions(const std::vector<Option>& own) {
    std::vector<kyn::CommandLineOption> options = {{"codepage", 0, true}, {"help", 'h', false}, {"version", 0, false}};
    for (const Option& option : own) {
        char shortName = 0;
        for (const auto& alias : kShortOptions)
            if (option.name == alias.longName) shortName = alias.shortName[1];
        // The parser wants the name without its two dashes, though it hands options back with
        // them. A short name of 0 means there is none.
        options.push_back({option.name.substr(2), shortName, option.takesValue});
    }
    return options;
}

// The options before the command: --help, --version and --codepage. `rest` receives the command and
// everything after it. Returns the exit status when the call ends here (help, version), else -1.
int TakeLeadingOptions(const std::vector<std::string>& args, std::vector<std::string>& rest) {
    const kyn::ParsedCommandLine line =
        kyn::ParseCommandLine(args, CommandLineOptions({}), kyn::OptionPlace::BeforeOperands);
    // Options act in the order typed: --help ahead of a bad --codepage prints the help, after it
    // the error comes first. An error from the parser itself is raised only after the loop.
    for (const auto& [name, value] : line.options) {
        if (name == "--help") {
            PrintToolHelp(std::cout);
            return 0;
        }
        if (name == "--version") {
            std::cout << "kyntool " << kProgramVersion << "\n" << kProgramLicence << "\n";
            return 0;
        }
        // Only three options are declared for this place and two have returned above, so this one
        // is --codepage.
        SetCodePage(value);
    }
    if (!line.error.empty()) throw UsageError(Sanitize(line.error) + " before the command");
    rest = line.operands;
    return -1;
}

int RunCommand(const Command& command, const std::vector<std::string>& args, std::size_t first) {
    // Drops the words of the command's name; first is the count FindCommand gave.
    const std::vector<std::string> own(args.begin() + static_cast<std::ptrdiff_t>(first), args.end());
    const kyn::ParsedCommandLine line = kyn::ParseCommandLine(own, CommandLineOptions(command.options));
    Invocation call;
    call.command = &command;
    call.positional = line.operands;
    // A pass of its own for --help and --version, so that they answer even when another option is
    // wrong, such as a bad code page typed before --help.
    for (const auto& [name, value] : line.options) {
        if (name == "--help") {
            PrintCommandHelp(command);
            return 0;
        }
        if (name == "--version") {
            std::cout << "kyntool " << kProgramVersion << "\n" << kProgramLicence << "\n";
            return 0;
        }
    }
    if (!line.error.empty()) throw UsageError(Sanitize(line.error));
    // The second pass applies values. --codepage takes effect at once and is not handed to the
    // command, and of an option given twice the last value stays.
    for (const auto& [name, value] : line.options) {
        if (name == "--codepage")
            SetCodePage(value);
        else
            call.options[name] = value;
    }
    return command.run(call);
}

// Returns the exit status for the whole command line. Two separate try blocks are used because an
// error before the command can only show the general usage line, while a later one can show the
// command's own.
int Dispatch(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    try {
        const int status = TakeLeadingOptions(args, rest);
        if (status >= 0) return status;
    } catch (const Exit& exit) {
        std::cerr << "kyntool: " << exit.message << "\nusage: kyntool [--codepage 1252|437|850] COMMAND [ARGUMENTS]\n";
        return exit.status;
    }
    if (rest.empty()) {
        PrintToolHelp(std::cerr);
        return 2;
    }
    // Taken before the table is searched, and any words after it are ignored.
    if (rest[0] == "help") {
        PrintToolHelp(std::cout);
        return 0;
    }
    std::size_t used = 0;
    const Command* command = FindCommand(rest, used);
    if (!command) {
        const std::vector<const Command*> group = GroupCommands(rest[0]);
        // Reached when no command matched, as for print --help. The search starts at the second
        // word because the first is the group's name.
        if (!group.empty() && std::find_if(rest.begin() + 1, rest.end(), [](const std::string& a) {
                                  return a == "--help" || a == "-h";
                              }) != rest.end()) {
            PrintGroupHelp(rest[0], group);
            return 0;
        }
        // Lists the full commands of the group, so that print alone is answered with what could
        // follow it.
        std::string names;
        for (const Command* c : group) names += (names.empty() ? "" : ", ") + ("kyntool " + c->name);
        if (!group.empty())
            std::cerr << "kyntool: " << Sanitize(rest[0]) << " needs one more word: " << names << "\n";
        else
            std::cerr << "kyntool: unknown command '" << Sanitize(rest[0]) << "' (kyntool --help lists them)\n";
        return 2;
    }
    try {
        return RunCommand(*command, rest, used);
    } catch (const Exit& exit) {
        // Standard output is buffered, so lines printed before the failure are pushed out first
        // and appear ahead of the message when both streams share a terminal.
        std::cout.flush();
        // Status 2 is a usage error and is followed by the command's usage line; other failures
        // show the message alone.
        if (exit.status == 2)
            std::cerr << "kyntool " << command->name << ": " << exit.message << "\n" << UsageLine(*command) << "\n";
        else
            std::cerr << "kyntool: " << exit.message << "\n";
        return exit.status;
    }
}

// The call, and a failure when what it printed could not all be written.
int Run(const std::vector<std::string>& args) {
    const int status = Dispatch(args);
    // The flush forces out what is still buffered, so that a full disk or a closed pipe shows in
    // the stream state tested below.
    std::cout.flush();
    if (!std::cout && errno == EPIPE) kyn::DieOfBrokenPipe();  // with SIGPIPE held off by the parent
    if (!std::cout) {
        // errno can be 0 when the stream failed without a system error being recorded; EIO then
        // supplies the text.
        std::cerr << "kyntool: cannot write standard output: " << std::strerror(errno ? errno : EIO) << "\n";
        return 1;
    }
    return status;
}

}  // namespace

const std::vector<Command>& Commands() {
    // Built once on first use and not changed afterwards, so references and pointers to its
    // elements hold until the program ends.
    static const std::vector<Command> commands = [] {
        std::vector<Command> table = {CascadeCommand(),  DescendantsCommand(),  FieldCommand(),
                                      FindCommand(),     GedcomCommand(),       ImportCommand(),
                                      PedigreeCommand(), PrintBookCommand(),    PrintDescendantsCommand(),
                                      PrintFGSCommand(), PrintPedigreeCommand()};
        // Sorting here gives the help lists their alphabetical order, whatever the order above.
        std::sort(table.begin(), table.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
        return table;
    }();
    return commands;
}

// These two build an Exit and do not throw it, so callers must write throw themselves. Status 2
// stands for wrong usage, 1 for work that failed.
Exit UsageError(const std::string& message) { return Exit{2, message}; }
Exit Failure(const std::string& message) { return Exit{1, message}; }

// Reads a decimal number from low to high inclusive or throws a usage error that names what was
// being read. The result also fits 16 bits, so callers can cast it to WORD without losing digits.
unsigned ParseNumber(const std::string& text, const std::string& what, unsigned low, unsigned high) {
    bool digits = !text.empty();
    // Only the characters 0 to 9 pass. std::stoul by itself would also take a sign, leading spaces
    // or trailing text.
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    // Finds the first digit that counts: 2 for 007. For 000 nothing is found, and the last index
    // is taken so that one 0 remains to convert.
    const std::size_t first = digits ? std::min(text.find_first_not_of('0'), text.size() - 1) : 0;
    // The length limit keeps std::stoul from throwing on huge input; 99999 still gets through here
    // and fails the 65535 test below.
    digits = digits && text.size() - first <= 5;  // leading zeros aside, at most five digits
    const unsigned long value = digits ? std::stoul(text.substr(first)) : 0;
    if (!digits || value < low || value > high || value > 65535)
        throw UsageError(what + " must be a number from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not '" + Sanitize(text) + "'");
    return static_cast<unsigned>(value);
}

// Checks the directory and its record files, then makes it the current directory. From then on
// relative paths mean the database directory, so callers resolve other paths beforehand.
void OpenDatabase(const std::string& directory) {
    const std::string shown = Sanitize(directory);
    const std::string problem = kyn::DirectoryProblem(directory);
    // The problem arrives as text, so it is compared with the system's wording to give the two
    // common cases a plainer message.
    if (problem == std::strerror(ENOENT)) throw Failure(shown + ": no such directory");
    if (problem == std::strerror(ENOTDIR)) throw Failure(shown + ": not a directory");
    if (!problem.empty()) throw Failure(shown + ": cannot be read (" + problem + ")");
    if (const std::string name = NonRegularRecordFile(directory); !name.empty())
        throw Failure(shown + ": " + name + " is not a regular file");
    const std::vector<std::string> missing = MissingRecordFiles(directory);
    if (!missing.empty()) throw Failure(shown + ": not a KYN database (no readable " + missing.front() + ")");
    // Comes after the checks because they use the directory name as given, which may be relative
    // to the old current directory.
    if (chdir(directory) != 0)
        throw Failure(shown + ": cannot be read (" + std::strerror(errno) + ", as the current directory)");
    // Set last, so the flag stays untouched when any check above throws.
    AreFilesOpened = 1;
}

namespace {

// Only numbers above the highest fail: with 120 records, 120 passes and 121 throws. 0 always
// passes, and callers give it their own meaning.
void CheckRecord(WORD number, WORD highest, const char* what, const char* file) {
    if (number > highest)
        throw Failure(std::string(what) + " " + std::to_string(number) + " is past the last " + file + " (" +
                      std::to_string(highest) + ")");
}

}  // namespace

// A range check and nothing more: when the record files do not all open, it returns without an
// error.
void CheckIndividual(WORD rin) {
    const RecordFiles files;
    if (files.AllOpen()) CheckRecord(rin, HighestRIN(), "RIN", "individual");
}

void CheckMarriage(WORD mrin) {
    const RecordFiles files;
    if (files.AllOpen()) CheckRecord(mrin, HighestMRIN(), "MRIN", "marriage");
}

// Splits a comma-separated list and returns the keys as they are spelled in known. Case is
// ignored, so a key typed twice in different case appears once.
std::set<std::string> ParseOffKeys(const std::string& list, const std::vector<std::string>& known) {
    std::set<std::string> keys;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = list.find(',', start);
        // A doubled or trailing comma gives an empty key, which is then looked up like any other
        // and refused unless known holds one.
        const std::string key = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::string* match = nullptr;
        for (const std::string& k : known)
            if (k.size() == key.size() && std::equal(k.begin(), k.end(), key.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                }))
                match = &k;
        if (!match) {
            std::string names;
            for (const std::string& k : known) names += (names.empty() ? "" : ", ") + k;
            throw UsageError("--off: unknown key '" + Sanitize(key) + "' (keys: " + names + ")");
        }
        keys.insert(*match);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return keys;
}

bool EndsWithPdf(const std::string& path) {
    // Guards the subtraction below, which would wrap around for a shorter path.
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".pdf";
}

std::string OutputDirectory(const std::string& path, bool singleFile) {
    // A path that is not a single file is itself the directory. Otherwise book.pdf gives ".",
    // /book.pdf gives "/" and out/book.pdf gives out.
    if (!singleFile) return path;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void PrintLine(const std::string& text) { std::cout << Sanitize(text) << '\n'; }

void PrintFields(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Tabs are added between the fields after each has been sanitized on its own, so the
        // separators do not pass through Sanitize. Empty fields keep their place.
        if (i) line += '\t';
        line += Sanitize(fields[i]);
    }
    std::cout << line << '\n';
}

}  // namespace kyntool

int main(int argc, char** argv) {
    kyn::PlatformHeadless();
    // Done before any output, so a reader that closes the pipe early is met with the restored
    // signal handling.
    kyn::RestoreBrokenPipeSignal();
    if (kyn::SourceDateEpochIgnored())
        std::cerr << "kyntool: SOURCE_DATE_EPOCH is not a whole number of seconds from 1970 to 9999: ignored\n";
    kyn::SetPipeWait(kyn::PipeWait::ForReader);  // as a shell's redirection waits
    // Lets std::cout buffer apart from stdio. Text may then wait in its buffer, which is why
    // Dispatch and Run flush it explicitly.
    std::ios::sync_with_stdio(false);
    // Leaves out the program's name, so index 0 is the first word the user typed.
    std::vector<std::string> args(argv + 1, argv + argc);
    return kyntool::Run(args);
}
