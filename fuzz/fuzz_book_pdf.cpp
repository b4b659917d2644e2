// libFuzzer target: the books of fuzzed pilecalc lines typeset as a PDF, the detailed books or
// the summary table (fuzz_book_export.h). Checks: a whole PDF, at least a page for each book.
#include <QByteArray>

#include "documents/book_document.h"
#include "documents/summary_document.h"
#include "fuzz/fuzz_book_export.h"

namespace {

void checkPdf(const QByteArray& bytes) {
    pile::fuzz::check(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"),
                      "not a whole PDF");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The font database and the platform are made once, before the inputs are measured.
    pile::documents::ensureGuiApplication();
    checkPdf(pile::documents::bookPdf({}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pile::fuzz::BookInput input = pile::fuzz::booksOf(data, size);
    if (input.books.empty()) return 0;
    int pages = 0;
    if (input.table) {
        checkPdf(pile::documents::summaryTablePdf(
            pile::documents::summaryTableSource(input.window->books()), &pages));
        pile::fuzz::check(pages >= 1, "a summary table without a page");
    } else {
        checkPdf(pile::documents::bookPdf(input.books, &pages));
        pile::fuzz::check(pages >= static_cast<int>(input.books.size()), "fewer pages than books");
    }
    return 0;
}
