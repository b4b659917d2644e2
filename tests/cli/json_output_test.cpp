// JSON string values written without the library: byte for byte what the library writes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "cli/json_output.h"

namespace pile::cli {
namespace {

TEST(JsonOutput, StringsAreWrittenAsTheLibraryWritesThem) {
    std::string controls;
    for (char c = 0; c < 0x20; ++c) controls += c;
    const std::vector<std::string> texts = {
        "",
        "ZH-0001",
        "8410.31",
        "圆  桩",
        "泥浆护壁",
        "ζr γi(kN/m3) 系数ξni",
        "a \"quoted\" back\\slash / and \x7f",
        controls,
        "\xf0\x9f\x98\x80 four bytes, U+10FFFF \xf4\x8f\xbf\xbf",
        // Malformed: a stray continuation, a cut sequence, an overlong slash, a surrogate,
        // past U+10FFFF, bytes that never start a character.
        "a\x80z",
        "cut \xe5\x9c",
        "\xc0\xaf",
        "\xe0\x80\xaf",
        "\xed\xa0\x80",
        "\xf4\x90\x80\x80",
        "\xf5\x80\x80\x80 \xfe \xff",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string out = "[";
        appendJsonString(out, text);
        EXPECT_EQ(out, "[" + nlohmann::ordered_json(text).dump(
                                 -1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
}

}  // namespace
}  // namespace pile::cli
