// What the book export targets share: the piles of a fuzz input typed into a calculator window
// without a screen, as pilecalc book types them, and the books that window then holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "books/book_model.h"
#include "cli/headless_window.h"
#include "cli/json_input.h"
#include "fuzz/fuzz_checks.h"

namespace pile::fuzz {

// The first byte chooses the formula (its lowest bit) and whether the summary table is wanted
// (the next); the rest is up to three pilecalc lines, each a pile typed and computed.
struct BookInput {
    std::unique_ptr<cli::HeadlessWindow> window;
    bool table = false;
    std::vector<BookModel> books;  // the detailed books, as the window holds them
};

inline BookInput booksOf(const std::uint8_t* data, std::size_t size) {
    BookInput input;
    if (size < 1) return input;
    input.table = data[0] & 2;
    input.window = std::make_unique<cli::HeadlessWindow>(data[0] & 1 ? 2 : 1,
                                                         std::string("2026-12-11 00:00:00"));
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::size_t start = 0;
    for (int piles = 0; piles < 3 && start <= text.size(); ++piles) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const auto parsed = cli::parsePileLine(text.substr(start, end - start));
        start = end + 1;
        const auto* line = std::get_if<cli::PileLine>(&parsed);
        if (!line || line->kind != cli::PileLine::Kind::Pile) continue;
        input.window->enterPile(line->texts);
        input.window->enterSoil(line->soil);
        input.window->compute();
    }
    input.window->books().forEachModel(
        [&input](const BookModel& book) { input.books.push_back(book); });
    check(input.books.size() == static_cast<std::size_t>(input.window->books().pileCounter()),
          "the books hold another count of piles than the counter");
    return input;
}

}  // namespace pile::fuzz
