// Command lines by the GNU conventions, parsed by glibc's getopt_long: "--name=value", "--name value",
// "-xVALUE", "-x VALUE", flags, a unique beginning of a long name ("--gen" for "--generations"),
// options before, between and after the operands (also with POSIXLY_CORRECT set), "--" ending the
// options, and "-" an operand.
//
//   const kyn::ParsedCommandLine line = kyn::ParseCommandLine(args, {{"generations", 'g', true}});
//   if (!line.error.empty()) ...;  // "unknown option --x", "--generations needs a value"
//   for (const auto& [name, value] : line.options) ...;  // name "--generations"
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kyn {

struct CommandLineOption {
    std::string longName;  // "generations": --generations
    char shortName = 0;    // 'g': -g; 0 for none
    bool takesValue = false;
};

struct ParsedCommandLine {
    std::vector<std::pair<std::string, std::string>>
        options;                        // "--generations" and its value ("" for a flag), in order
    std::vector<std::string> operands;  // in order
    std::string error;                  // why the line is wrong, naming the option as given; empty when it is right
};

// Anywhere: options and operands mix. BeforeOperands: the options end at the first operand, which
// and every argument after it are operands (a command's name and its own arguments).
enum class OptionPlace { Anywhere, BeforeOperands };

// `args` without the program's name. The parse stops at the first error.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, const std::vector<CommandLineOption>& options,
                                   OptionPlace place = OptionPlace::Anywhere);

}  // namespace kyn
