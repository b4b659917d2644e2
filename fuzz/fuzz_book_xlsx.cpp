// libFuzzer target: the summary table of fuzzed pilecalc lines saved as a spreadsheet
// (fuzz_book_export.h). Checks: the save succeeds and leaves a zip that holds a workbook.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "books/text_file.h"
#include "fuzz/fuzz_book_export.h"
#include "sheets/table_exports.h"

namespace {

// A folder of this run's own, removed when the run ends.
struct SheetFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fuzz_book_xlsx_" + std::to_string(::getpid()));
    SheetFolder() { std::filesystem::create_directories(dir); }
    ~SheetFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

std::filesystem::path sheetPath() {
    static const SheetFolder folder;
    return folder.dir / pile::pathFromUtf8("表格.xlsx");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pile::fuzz::BookInput input = pile::fuzz::booksOf(data, size);
    if (input.books.empty()) return 0;
    pile::saveSummaryTableSheet(sheetPath(), input.window->books());
    std::ifstream file(sheetPath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    pile::fuzz::check(bytes.starts_with("PK\x03\x04"), "not a zip");
    pile::fuzz::check(bytes.find("xl/workbook.xml") != std::string::npos, "no workbook");
    return 0;
}
