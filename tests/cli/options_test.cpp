// pilecalc's options: every option of the table is taken by its command, listed by --help with
// its line of help, and described in the manual page; nothing else is taken.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "cli/commands.h"
#include "cli/options.h"

namespace pile::cli {
namespace {

using Command = int (*)(const std::vector<std::string>&, std::istream&, std::ostream&,
                        std::ostream&);

Command runnerOf(std::string_view name) {
    if (name == "compute") return runComputeCommand;
    if (name == "book") return runBookCommand;
    return runSearchCommand;
}

// A value each kind of option takes.
std::string sampleValue(std::string_view value) {
    if (value == "1|2") return "2";
    if (value == "0..4") return "3";
    if (value == "N") return "1";
    if (value == "TEXT") return "2026-12-11 00:00:00";
    return testing::TempDir() + "options_test_missing/file";  // FILE: never written
}

TEST(Options, EveryListedOptionIsTakenAndNoOther) {
    for (const CommandSpec& command : commandSpecs()) {
        for (const OptionSpec& option : command.options) {
            SCOPED_TRACE(std::string(command.name) + " " + std::string(option.name));
            std::vector<std::string> args{std::string(option.name)};
            if (!option.value.empty()) args.push_back(sampleValue(option.value));
            std::istringstream in("");
            std::ostringstream out, err;
            runnerOf(command.name)(args, in, out, err);
            EXPECT_EQ(err.str().find("unknown option"), std::string::npos) << err.str();
            EXPECT_EQ(err.str().find("is listed but not read"), std::string::npos) << err.str();
            if (!option.value.empty()) {
                // Without its value the option is a usage error that names it.
                std::istringstream none("");
                std::ostringstream out2, err2;
                EXPECT_EQ(runnerOf(command.name)({std::string(option.name)}, none, out2, err2),
                          kExitUsage);
                EXPECT_NE(err2.str().find(std::string(option.name) + " needs a value"),
                          std::string::npos)
                    << err2.str();
            }
        }
        SCOPED_TRACE(command.name);
        for (const char* other : {"--bogus", "-f", "--formula=2", "--help"}) {
            std::istringstream in("");
            std::ostringstream out, err;
            EXPECT_EQ(runnerOf(command.name)({other}, in, out, err), kExitUsage) << other;
            EXPECT_NE(err.str().find("unknown option \"" + std::string(other) + "\""),
                      std::string::npos)
                << err.str();
            EXPECT_NE(err.str().find("usage: pilecalc " + std::string(command.name)),
                      std::string::npos)
                << err.str();
        }
    }
}

// The help's section of each command: its synopsis line, then one indented line an option.
TEST(Options, HelpListsEveryOptionWithWhatItDoes) {
    std::ostringstream help;
    printHelp(help);
    const std::string text = help.str();
    const auto optionLine = [](const OptionSpec& option) {
        std::string left(option.name);
        if (!option.value.empty()) left += " " + std::string(option.value);
        return std::regex("\n    " + std::regex_replace(left, std::regex(R"([|.])"), R"(\$&)") +
                          " +" +
                          std::regex_replace(std::string(option.help),
                                             std::regex(R"([\\^$.|?*+()\[\]{}])"), R"(\$&)") +
                          "\n");
    };
    for (const CommandSpec& command : commandSpecs()) {
        SCOPED_TRACE(command.name);
        const std::string head = "\npilecalc " + std::string(command.name) + " [OPTION]...";
        const size_t begin = text.find(head);
        ASSERT_NE(begin, std::string::npos) << text;
        const size_t end = text.find("\n\n", begin + 1);
        const std::string section = text.substr(begin, end - begin + 1);
        for (const OptionSpec& option : command.options) {
            EXPECT_FALSE(option.help.empty()) << option.name;
            EXPECT_TRUE(std::regex_search(section, optionLine(option))) << option.name << section;
        }
    }
    for (const OptionSpec& option : programOptions())
        EXPECT_TRUE(std::regex_search(text, optionLine(option))) << option.name << text;
}

// The manual page's OPTIONS: one entry for each option of each command (".SS compute", then
// ".TP" and the option's tag line), and for pilecalc's own; none that the program does not take.
TEST(Options, ManualPageDescribesExactlyTheOptions) {
    std::ifstream file(PILE_SOURCE_DIR "/docs/pilecalc.1");
    ASSERT_TRUE(file.good());
    std::map<std::string, std::set<std::string>> described;
    std::string section, command, line;
    bool tag = false;
    const std::regex option(R"(^\.B[IR]? \\-\\-([a-z]+)\b)");
    while (std::getline(file, line)) {
        if (line.starts_with(".SH ")) section = line.substr(4);
        if (section != "OPTIONS") continue;
        if (line.starts_with(".SS ")) command = line.substr(4);
        std::smatch m;
        if (tag && std::regex_search(line, m, option)) described[command].insert("--" + m.str(1));
        tag = line == ".TP";
    }
    std::map<std::string, std::set<std::string>> taken;
    for (const CommandSpec& c : commandSpecs())
        for (const OptionSpec& o : c.options)
            taken[std::string(c.name)].insert(std::string(o.name));
    for (const OptionSpec& o : programOptions()) taken["pilecalc"].insert(std::string(o.name));
    EXPECT_EQ(described, taken);
}

}  // namespace
}  // namespace pile::cli
