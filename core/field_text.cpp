// What a typed text may hold.
#include "core/field_text.h"

namespace pile {
namespace {

// Decodes the UTF-8 sequence at text[i]: its code point and length, or length 0 when the bytes
// are not UTF-8 (a stray continuation byte, a truncated sequence, an overlong form, a surrogate
// or a value past U+10FFFF).
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded decode(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1Fu, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0Fu, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07u, lowest = 0x10000;
    } else {
        return {};
    }
    if (i + length > text.size()) return {};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (byte(k) & 0x3Fu);
    }
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, length};
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

bool isNoncharacter(char32_t cp) {
    return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

}  // namespace

TextFault FindTextFault(std::string_view text, std::size_t maxChars, bool tabIsBlank) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decode(text, i);
        if (d.length == 0) return TextFault::NotACharacter;
        if (isControl(d.codePoint) && !(tabIsBlank && d.codePoint == U'\t'))
            return TextFault::ControlCharacter;
        if (isNoncharacter(d.codePoint)) return TextFault::NotACharacter;
        ++chars;
        i += d.length;
    }
    return chars > maxChars ? TextFault::TooLong : TextFault::None;
}

}  // namespace pile
