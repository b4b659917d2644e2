// Well-formed UTF-8.
#include "core/utf8.h"

namespace pile {

// Sorts the lead byte into a length, then narrows the second byte's range for the leads whose
// sequences could be overlong, surrogates or past U+10FFFF: E0 80 80 gives 0, as 0x80 < 0xA0.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // Leads C0 and C1 fall to the final branch, as any two-byte form from them is overlong.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Tested before any continuation byte is read, so a sequence cut off at the end gives 0.
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

std::size_t firstNonUtf8Byte(std::string_view s) {
    // Steps by whole sequences, so a continuation byte is never taken as a lead.
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = utf8SequenceLength(s, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

// E4 B8 AD with length 3 gives 0x04, then 0x138, then 0x4E2D.
char32_t utf8CodePoint(std::string_view s, std::size_t i, std::size_t length) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t cp = static_cast<unsigned char>(s[i]) & kLeadBits[length];
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    return cp;
}

}  // namespace pile
