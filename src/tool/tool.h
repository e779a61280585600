// kyntool's commands and the helpers every command shares.
//
// A command is one source file cmd_NAME.cpp that makes its Command, listed in the table of
// Commands() (main.cpp):
//
//   kyntool::Command kyntool::FieldCommand() {
//       return {
//           "field",                          // name; several words for grouped commands ("print fgs")
//           "DBDIR ID CODE...",               // usage after the name
//           "print the text of field CODE of ID, one line per CODE",  // one-line summary
//           "Longer help text ...",           // shown by `kyntool field --help` (may be empty)
//           {{"--generations", true}},        // options: name and whether it takes a value
//           runField,
//       };
//   }
//
// The dispatcher takes --help, --version and --codepage before the command, finds the command (the
// longest name matching the first words; a group word such as "print" with --help lists its
// commands), then parses the rest by the GNU conventions (platform/kernel/commandline.h: "--" ends
// the options, "-g2", "-g 2", "--generations=2" and "--generations 2", options before or after the
// operands): it answers --help (-h) and --version, takes --codepage 1252|437|850 for every command
// and the short forms -o (--output) and -g (--generations) where the command has the long one, and
// calls `run` with the operands in `positional`. Commands report problems by throwing what UsageError() and Failure()
// make: a usage error is its message and the usage line on stderr with exit 2; a failure one line
// "kyntool: MESSAGE" with exit 1.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/types.h"

namespace kyntool {

struct Option {
    std::string name;  // "--generations"
    bool takesValue = false;
};

struct Invocation;

struct Command {
    std::string name;
    std::string usage;
    std::string summary;
    std::string help;
    std::vector<Option> options;
    int (*run)(Invocation& call) = nullptr;
};

// The command line of one call, after the command name and the common options.
struct Invocation {
    const Command* command = nullptr;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // given options; flags have an empty value

    bool Has(const std::string& option) const { return options.count(option) != 0; }
    const std::string& Value(const std::string& option) const { return options.at(option); }
};

// The commands, one function each (cmd_*.cpp).
Command CascadeCommand();
Command DescendantsCommand();
Command FieldCommand();
Command FindCommand();
Command GedcomCommand();
Command ImportCommand();
Command PedigreeCommand();
Command PrintBookCommand();
Command PrintDescendantsCommand();
Command PrintFGSCommand();
Command PrintPedigreeCommand();

const std::vector<Command>& Commands();  // the table of the commands above, in name order

// What a command throws to end with a message.
struct Exit {
    int status;
    std::string message;
};
Exit UsageError(const std::string& message);  // exit 2
Exit Failure(const std::string& message);     // exit 1

// A decimal number from `low` to `high` (at most 65535): only digits, no sign, no spaces.
// Anything else is a usage error naming `what`.
unsigned ParseNumber(const std::string& text, const std::string& what, unsigned low = 0, unsigned high = 65535);

// Checks that DBDIR is a directory holding INDIV2.DAT, MARR2.DAT and NAME2.DAT (any case), makes it
// the current directory and marks the database as selected (AreFilesOpened); a failure otherwise.
void OpenDatabase(const std::string& directory);

// After OpenDatabase: a failure when the record lies past the end of its file ("RIN 500 is past the
// last individual (14)"). Every record inside the file passes, an empty one too, and so does 0.
void CheckIndividual(WORD rin);
void CheckMarriage(WORD mrin);

// "--off KEY[,KEY...]": the keys named, each one of `known` (matched without regard to case and
// given back as spelled in `known`); an unknown or empty key is a usage error.
std::set<std::string> ParseOffKeys(const std::string& list, const std::vector<std::string>& known);

// Output paths of the print commands: a PATH ending in ".pdf" (any case) names one file; any other
// PATH is a directory. OutputDirectory is the directory that must exist: PATH itself, or the
// directory part of a .pdf file ("." when it has none).
bool EndsWithPdf(const std::string& path);
std::string OutputDirectory(const std::string& path, bool singleFile);

// A text made safe for one output line or stderr: kyn::SanitizeText, the rule the viewer's messages
// follow too (every control character becomes a space).
inline std::string Sanitize(const std::string& text) { return kyn::SanitizeText(text); }

// Writes one LF-terminated line to stdout: the fields sanitized and joined by tabs.
void PrintLine(const std::string& text);
void PrintFields(const std::vector<std::string>& fields);

}  // namespace kyntool
