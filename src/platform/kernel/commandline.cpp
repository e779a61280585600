// The GNU command line through glibc's getopt_long. getopt keeps its state in globals: each parse
// starts it afresh (optind 0), so parses may follow each other.
#include "platform/kernel/commandline.h"

#include <getopt.h>

namespace kyn {

namespace {

constexpr int kLongBase = 0x100;  // getopt's value for long option i is kLongBase + i

// "--name=value" as its name alone.
std::string OptionWord(const char* arg) {
    const std::string word(arg);
    return word.substr(0, word.find('='));
}

// The message for getopt's '?' (unknown, ambiguous, or a value given to a flag) and ':' (no value).
std::string Problem(int result, int option, const char* arg, const std::vector<CommandLineOption>& options) {
    const auto nameOf = [&](int value) {
        if (value >= kLongBase) return "--" + options[static_cast<std::size_t>(value - kLongBase)].longName;
        return std::string("-") + static_cast<char>(value);
    };
    if (result == ':') return nameOf(option) + " needs a value";
    if (option >= kLongBase) return nameOf(option) + " takes no value";
    if (option != 0) return "unknown option -" + std::string(1, static_cast<char>(option));
    // A long option that names none, or the beginning of several.
    const std::string word = OptionWord(arg);
    std::string candidates;
    int count = 0;
    for (const CommandLineOption& o : options) {
        if (word.size() > 2 && o.longName.compare(0, word.size() - 2, word, 2) == 0) {
            candidates += (count++ ? ", --" : "--") + o.longName;
        }
    }
    if (count > 1) return "ambiguous option " + word + " (" + candidates + ")";
    return "unknown option " + word;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, const std::vector<CommandLineOption>& options,
                                   OptionPlace place) {
    ParsedCommandLine parsed;
    // '-': every operand is returned in its place (code 1), whatever POSIXLY_CORRECT says; '+': the
    // parse stops at the first operand. ':': a missing value is told apart from an unknown option.
    std::string shortOptions = place == OptionPlace::Anywhere ? "-:" : "+:";
    std::vector<option> longOptions;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const CommandLineOption& o = options[i];
        longOptions.push_back({o.longName.c_str(), o.takesValue ? required_argument : no_argument, nullptr,
                               kLongBase + static_cast<int>(i)});
        if (o.shortName != 0) shortOptions += std::string(1, o.shortName) + (o.takesValue ? ":" : "");
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    std::vector<std::string> words;  // getopt may reorder argv: it works on copies
    words.reserve(args.size() + 1);
    words.push_back("kyn");
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    optind = 0;  // a fresh start: glibc reads its settings again
    opterr = 0;  // the messages are the caller's
    while (true) {
        const int result = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (result == -1) break;
        if (result == 1) {
            parsed.operands.emplace_back(optarg);
            continue;
        }
        if (result == '?' || result == ':') {
            const char* arg = optind > 0 && optind <= argc ? argv[static_cast<std::size_t>(optind - 1)] : "";
            parsed.error = Problem(result, optopt, arg, options);
            return parsed;
        }
        std::size_t index = result >= kLongBase ? static_cast<std::size_t>(result - kLongBase) : 0;
        if (result < kLongBase) {
            while (index < options.size() && options[index].shortName != result) ++index;
        }
        parsed.options.emplace_back("--" + options[index].longName, optarg != nullptr ? optarg : "");
    }
    for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[static_cast<std::size_t>(i)]);
    return parsed;
}

}  // namespace kyn
