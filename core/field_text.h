// What a typed text may hold: the check every reader of typed texts (the window's Compute, the
// soil screens, pilecalc's lines and requests, project files) makes before it takes a text.
//
// A field of a screen holds a few dozen characters of one line. A text that no real input has
// would otherwise reach the books and the exports: a control character breaks a book's lines,
// a noncharacter such as U+FFFE or U+FFFF (or a byte that is not UTF-8) cannot stand in the XML
// of an .xlsx or .odt, and a field of hundreds of thousands of characters stalls the PDF's
// typesetting and overflows a spreadsheet cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pile {

// The longest text of an input-screen field (d, c, hr, frk, fuk) and of pilecalc's --time.
inline constexpr std::size_t kMaxFieldChars = 64;
// The longest text of a soil text (p, Eg, Ep, a layer cell) and of a cell of the optimisation
// item table (items, soil switches, filters).
inline constexpr std::size_t kMaxCellChars = 32;

enum class TextFault : std::uint8_t {
    None,
    ControlCharacter,  // C0 (tab included unless allowed), DEL, C1, U+2028, U+2029
    NotACharacter,     // a byte sequence that is not UTF-8 (surrogates included), or a
                       // noncharacter: U+FDD0..U+FDEF and the last two code points of each plane
    TooLong,           // more than the limit's code points
};

// The first fault of `text`: a control character or a noncharacter where it stands, otherwise
// a length above `maxChars` code points. A tab counts as a control character unless `tabIsBlank`
// (the number readings take it for a blank, as they take a space).
TextFault FindTextFault(std::string_view text, std::size_t maxChars, bool tabIsBlank = false);

// True when a computation takes `text` as a typed text: no fault but a tab.
inline bool IsTypedText(std::string_view text, std::size_t maxChars) {
    return FindTextFault(text, maxChars, true) == TextFault::None;
}

}  // namespace pile
