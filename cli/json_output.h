// Text as a JSON string value, written many times faster than through the JSON library and
// byte for byte as pilecalc's answers write it with the library (no indent, UTF-8 kept, a
// malformed byte replaced): on any thread.
#pragma once

#include <string>

namespace pile::cli {

// Appends `text` as a JSON string: well-formed UTF-8 as it stands, the quote, the backslash
// and the control characters escaped as the library escapes them. The rare malformed text goes
// to the library, one thread at a time.
void appendJsonString(std::string& out, const std::string& text);

}  // namespace pile::cli
