// The books' program texts as rich text: the markup of books/book_model.h ("Q_{uk}") as runs of
// text on the line, lowered or raised, as the standard sets its symbols; HTML of them for the
// typeset PDF, and the ODF text's spans (documents/odf_text.h).
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace pile::documents {

// Where a run of text stands: on the line, lowered (an index) or raised (a power).
enum class Script { Normal, Sub, Super };

struct MarkupRun {
    std::string text;  // UTF-8
    Script script = Script::Normal;
};

// A program text as runs: "_{...}" a subscript, "^{...}" a superscript (the innermost mark
// wins), "m^2" m², and a "." that stands between two letters or symbols (a product in the
// fixed-pitch formulas) a middle dot. Neighbouring characters of one script share a run.
std::vector<MarkupRun> markupRuns(std::string_view markup);

// Data (a value, a cell as typed) as HTML: escaped, nothing read as markup.
QString htmlText(std::string_view text);

// A program text as HTML: its runs, the lowered ones in <sub>, the raised ones in <sup>.
QString richText(std::string_view markup);

// A caption of the fixed-pitch tables as one cell's markup: without the blanks that place it in
// its line, and without those that spread two characters over a column ("基    桩").
std::string captionMarkup(std::string_view markup);

// The caption as HTML: richText(captionMarkup(markup)).
QString captionText(std::string_view markup);

}  // namespace pile::documents
