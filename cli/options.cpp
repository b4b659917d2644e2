// The table of pilecalc's commands and options, its help and its reader.
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <stdexcept>

namespace pile::cli {

namespace {

// Defined once because more than one command lists it: --formula in all three tables, --precision
// in compute and book, --time in book and search, so each listing prints the same value text and
// help.
constexpr OptionSpec kFormula{"--formula", "1|2",
                              "the calculator: 1 the socket in rock alone (the default), 2 with "
                              "the soil (negative skin friction, side resistance)"};
constexpr OptionSpec kPrecision{"--precision", "0..4",
                                "the precision of Ra and Rc: 0 two decimals, 1 one decimal, "
                                "2 units (the default), 3 tens, 4 hundreds"};
constexpr OptionSpec kTime{"--time", "TEXT",
                           "the calculation time the books and lists print, instead of the clock"};

// The order here is the order printCommandUsage and printHelp print, and these names are the only
// ones readOptions accepts for compute; std::array deduces the count from the entries.
constexpr std::array kComputeOptions{
    kFormula,
    kPrecision,
    OptionSpec{"--project", "FILE",
               "computes the pile of a project file saved by the window instead (no other "
               "option, no input)"},
};

// --xlsx is listed here and in kSearchOptions, each time with its own help; findOption searches
// only the command's own table, so one name can carry different help per command.
constexpr std::array kBookOptions{
    kFormula,
    OptionSpec{"--table", "", "the summary table (汇总表) instead of the detailed books"},
    kPrecision,
    kTime,
    OptionSpec{"--out", "FILE",
               "saves the book as the window's 保存 does (code page 936, CR LF) instead of "
               "printing it"},
    OptionSpec{"--xlsx", "FILE", "writes the summary table as a spreadsheet (with --table)"},
    OptionSpec{"--pdf", "FILE", "typesets the books (with --table the summary table) as a PDF"},
    OptionSpec{"--odt", "FILE",
               "typesets the books (with --table the summary table) as an ODF text for Word "
               "and WPS"},
};

constexpr std::array kSearchOptions{
    kFormula,
    kTime,
    OptionSpec{"--save", "", "prints the lines 存盘 writes for the list shown, not the screens"},
    OptionSpec{"--xlsx", "FILE", "writes the list shown as a spreadsheet"},
    OptionSpec{"--threads", "N",
               "computes the candidates on N threads, 1 to 1024 (by default one for each core)"},
};

// Each command's span views one of the static arrays above, which live for the whole program, so a
// CommandSpec returned by reference stays valid; this order is the order of the help.
constexpr std::array kCommands{
    CommandSpec{"compute", "piles.jsonl",
                "one JSON answer line for each pile line: the results the input screen shows",
                kComputeOptions},
    CommandSpec{"book", "piles.jsonl",
                "the calculation book (计算书) of the piles, as the book screen shows it",
                kBookOptions},
    CommandSpec{"search", "request.json",
                "the optimisation screen on one JSON request (up to 1 MB): the screens after "
                "its actions",
                kSearchOptions},
};

// These are in no command's table, so readOptions never accepts them; printHelp lists them last
// but counts them in its column width.
constexpr std::array kProgramOptions{
    OptionSpec{"--help", "", "prints this help (also -h)"},
    OptionSpec{"--version", "", "prints the version and the commit the program was built from"},
};

// Compares whole arguments, so "--formula=2" matches nothing; the result points into the static
// table, or is nullptr.
const OptionSpec* findOption(const CommandSpec& command, std::string_view name) {
    const auto it = std::find_if(command.options.begin(), command.options.end(),
                                 [name](const OptionSpec& o) { return o.name == name; });
    return it == command.options.end() ? nullptr : &*it;
}

// "--formula 1|2" for an option with a value, just "--table" for a switch.
std::string synopsis(const OptionSpec& option) {
    std::string text(option.name);
    if (!option.value.empty()) text += ' ' + std::string(option.value);
    return text;
}

}  // namespace

std::span<const CommandSpec> commandSpecs() { return kCommands; }

std::span<const OptionSpec> programOptions() { return kProgramOptions; }

// A linear search of kCommands; the reference points into the static table, so callers may keep
// it.
const CommandSpec& commandSpec(std::string_view name) {
    for (const CommandSpec& command : kCommands)
        if (command.name == name) return command;
    throw std::out_of_range("no pilecalc command " + std::string(name));
}

// For compute it prints "usage: pilecalc compute [--formula 1|2] [--precision 0..4] [--project
// FILE] < piles.jsonl".
void printCommandUsage(std::ostream& os, const CommandSpec& command) {
    os << "usage: pilecalc " << command.name;
    for (const OptionSpec& option : command.options) os << " [" << synopsis(option) << ']';
    if (!command.input.empty()) os << " < " << command.input;
    os << '\n';
}

void printHelp(std::ostream& os) {
    // One column for the help lines of every option.
    std::size_t width = 0;
    // The width is taken over every synopsis the help prints, so the help texts of all commands
    // and program options start in one column.
    for (const CommandSpec& command : kCommands)
        for (const OptionSpec& option : command.options)
            width = std::max(width, synopsis(option).size());
    for (const OptionSpec& option : kProgramOptions)
        width = std::max(width, synopsis(option).size());
    const auto line = [&os, width](const std::string& left, std::string_view help) {
        // Since width is the longest synopsis, width + 2 - left.size() is at least 2; the widest,
        // "--precision 0..4", sets width 16, so "--table" gets 11 spaces and every help text
        // starts 22 characters in.
        os << "    " << left << std::string(width + 2 - left.size(), ' ') << help << '\n';
    };
    os << "pilecalc: the rock-socketed pile calculator (DBJ 50-200-2014) in batches\n\n";
    for (const CommandSpec& command : kCommands) {
        os << "pilecalc " << command.name << " [OPTION]...";
        if (!command.input.empty()) os << " < " << command.input;
        os << "\n  " << command.help << '\n';
        for (const OptionSpec& option : command.options) line(synopsis(option), option.help);
        os << '\n';
    }
    os << "pilecalc\n  prints the answer for the default pile of a new window\n";
    for (const OptionSpec& option : kProgramOptions) line(synopsis(option), option.help);
}

// Always false, so a take function can end with return unhandledOption(...); readOptions then adds
// the usage line after this message.
bool unhandledOption(const CommandSpec& command, std::string_view option, std::ostream& err) {
    err << "pilecalc " << command.name << ": " << option << " is listed but not read\n";
    return false;
}

// Arguments are read left to right and the first error ends the read; an empty list returns true
// without calling take.
bool readOptions(const CommandSpec& command, const std::vector<std::string>& args,
                 std::ostream& err,
                 const std::function<bool(std::string_view, const std::string&)>& take) {
    const std::string who = "pilecalc " + std::string(command.name) + ": ";
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Every argument must be a listed option name; there are no positional arguments.
        const OptionSpec* option = findOption(command, args[i]);
        if (!option) {
            err << who << "unknown option \"" << args[i] << "\"\n";
            printCommandUsage(err, command);
            return false;
        }
        std::string value;
        if (!option->value.empty()) {
            if (i + 1 == args.size()) {
                err << who << option->name << " needs a value\n";
                printCommandUsage(err, command);
                return false;
            }
            // The next argument is taken whatever it is: "--time --save" gives --time the value
            // "--save"; ++i keeps it from being read again as an option.
            value = args[++i];
        }
        // take gets the table's name, not the argument text, and a repeated option reaches take
        // once for each time it appears.
        if (!take(option->name, value)) {
            printCommandUsage(err, command);
            return false;
        }
    }
    return true;
}

}  // namespace pile::cli
