// JSON string values without the JSON library's serializer, for the long lists.
#include "cli/json_output.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <string_view>

namespace pile::cli {
namespace {

// Whether the text is well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate, nothing past U+10FFFF.
bool wellFormedUtf8(std::string_view text) {
    const auto continuation = [&text](std::size_t i) {
        return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range, and the length.
        unsigned char low = 0x80, high = 0xBF;
        std::size_t length = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + 1 >= text.size()) return false;
        const unsigned char second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!continuation(i + k)) return false;
        i += length;
    }
    return true;
}

}  // namespace

void appendJsonString(std::string& out, const std::string& text) {
    if (!wellFormedUtf8(text)) {
        static std::mutex libraryMutex;
        const std::lock_guard lock(libraryMutex);
        out += nlohmann::ordered_json(text).dump(-1, ' ', false,
                                                 nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    for (const char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(ch) <= 0x1F) {
                    constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[static_cast<unsigned char>(ch) >> 4];
                    out += kHex[static_cast<unsigned char>(ch) & 0xF];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace pile::cli
