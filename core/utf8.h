// Well-formed UTF-8, as the texts below the toolkit hold it: one reading of the byte sequences
// for every place that checks, decodes or escapes a text.
#pragma once

#include <cstddef>
#include <string_view>

namespace pile {

// The length of the well-formed UTF-8 sequence at s[i] (1 to 4), or 0 when the bytes there are
// not one: a stray continuation byte, a truncated sequence, an overlong form, a surrogate or a
// value past U+10FFFF.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);

// The offset of the first byte of `s` that is not part of well-formed UTF-8, or npos.
std::size_t firstNonUtf8Byte(std::string_view s);

// The code point of the well-formed sequence of `length` bytes at s[i].
char32_t utf8CodePoint(std::string_view s, std::size_t i, std::size_t length);

}  // namespace pile
