// JSON string values without the JSON library's serializer, for the long lists.
#include "cli/json_output.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <string_view>

#include "core/utf8.h"

namespace pile::cli {

void appendJsonString(std::string& out, const std::string& text) {
    // Only text of well-formed UTF-8 takes the fast path. Malformed text is handed to the
    // library's dump with replacement so its bytes come out exactly as the answers write them, and
    // the mutex lets one thread at a time into the library.
    if (firstNonUtf8Byte(text) != std::string_view::npos) {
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
