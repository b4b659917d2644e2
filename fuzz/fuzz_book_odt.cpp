// libFuzzer target: the books of fuzzed pilecalc lines as an ODF text, the detailed books or the
// summary table (fuzz_book_export.h). Checks: a zip that names itself an ODF text and holds
// the document's content.
#include <QByteArray>

#include "documents/book_document.h"
#include "documents/book_odf.h"
#include "documents/summary_document.h"
#include "documents/summary_odf.h"
#include "fuzz/fuzz_book_export.h"

namespace {

void checkOdt(const QByteArray& bytes) {
    pile::fuzz::check(bytes.startsWith("PK\x03\x04"), "not a zip");
    pile::fuzz::check(bytes.contains("mimetypeapplication/vnd.oasis.opendocument.text"),
                      "not an ODF text");
    pile::fuzz::check(bytes.contains("content.xml"), "no content");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pile::documents::ensureGuiApplication();
    checkOdt(pile::documents::bookOdt({}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pile::fuzz::BookInput input = pile::fuzz::booksOf(data, size);
    if (input.books.empty()) return 0;
    if (input.table)
        checkOdt(pile::documents::summaryTableOdt(
            pile::documents::summaryTableSource(input.window->books())));
    else
        checkOdt(pile::documents::bookOdt(input.books));
    return 0;
}
