// The commands of pilecalc and the options each takes: one table, which the option readers
// accept by and `pilecalc --help` prints, so an option cannot be taken without being listed.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pile::cli {

struct OptionSpec {
    std::string_view name;   // "--formula"
    std::string_view value;  // what follows it ("1|2", "FILE"); empty for a switch
    std::string_view help;   // one line: what it does
};

struct CommandSpec {
    std::string_view name;   // "compute"
    std::string_view input;  // what standard input holds ("piles.jsonl"), or empty
    std::string_view help;   // one line: what the command does
    std::span<const OptionSpec> options;
};

// compute, book and search, in the order the help lists them.
std::span<const CommandSpec> commandSpecs();
// The command of that name; throws std::out_of_range for another.
const CommandSpec& commandSpec(std::string_view name);
// The options of pilecalc itself, without a command (--help, --version).
std::span<const OptionSpec> programOptions();

// "usage: pilecalc book [--formula 1|2] [--table] ... < piles.jsonl" and a line end.
void printCommandUsage(std::ostream& os, const CommandSpec& command);
// Every command with every option, each with its line of help.
void printHelp(std::ostream& os);

// Reads `args` by the command's table, calling take(option, value) for each option in order
// (the value empty for a switch). An unknown option or a missing value is a usage error: a
// message on err, then the command's usage. False for a usage error or when take says false
// (after its own message on err; the usage follows it).
bool readOptions(
    const CommandSpec& command, const std::vector<std::string>& args, std::ostream& err,
    const std::function<bool(std::string_view option, const std::string& value)>& take);

// The end of a take function, for an option of the table it has no branch for: a message on err,
// and false. The test that gives every option of the table to its command finds it.
bool unhandledOption(const CommandSpec& command, std::string_view option, std::ostream& err);

}  // namespace pile::cli
