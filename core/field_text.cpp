// What a typed text may hold.
#include "core/field_text.h"

#include "core/utf8.h"

namespace pile {
namespace {

// C0 codes, DEL with the C1 range 0x7F..0x9F, and the line and paragraph separators U+2028 and
// U+2029.
bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

bool isNoncharacter(char32_t cp) {
    // Masking with 0xFFFE catches the last two code points of every plane, e.g. U+1FFFE and
    // U+1FFFF.
    return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

}  // namespace

TextFault FindTextFault(std::string_view text, std::size_t maxChars, bool tabIsBlank) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        // A zero length ends the scan here, so i never stays in place.
        if (length == 0) return TextFault::NotACharacter;
        const char32_t cp = utf8CodePoint(text, i, length);
        if (isControl(cp) && !(tabIsBlank && cp == U'\t')) return TextFault::ControlCharacter;
        if (isNoncharacter(cp)) return TextFault::NotACharacter;
        ++chars;
        i += length;
    }
    // Length is judged only after every character passed and counts code points, not bytes: 65
    // valid characters against 64 give TooLong, and an empty text gives None.
    return chars > maxChars ? TextFault::TooLong : TextFault::None;
}

}  // namespace pile
