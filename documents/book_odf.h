// The calculation books as an ODF text (.odt) for Word and WPS, written from their blocks
// (books/book_model.h) straight into the package's XML, a book at a time, so a batch of any
// length streams out in flat memory: content.xml book by book, then each soil figure as a PNG
// image (the books visited again), then styles.xml with a master page a book, whose header
// names the book's pile, and meta.xml.
//
// The pages are those of the PDF (documents/typesetting.h): A4 portrait with its margins, the
// header (the program, the standard, "基桩 ZH3" at the right, a rule) and the footer
// "第 N 页 共 M 页", every book from a new page. Headings are headings (the title at outline
// level 1, sections 2, subsections 3, kept with what follows); the label-value lines an aligned
// table with their units, powers raised (m²); notes text; formulas in italics with their
// subscripts, their clause at the right margin; the soil tables ruled tables with their
// captions as a heading row repeated on each page; the soil figure a PNG image 137.6 mm wide.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "books/book_model.h"
#include "documents/book_document.h"
#include "documents/odf_package.h"

namespace pile::documents {

// Writes the ODF text of the `count` books that `forEach` gives (visited twice) to `sink`.
// `title` names the piles ("ZH1-ZH12"). The time line is printed after the last book only.
void writeBooksOdt(const OdfPackage::Sink& sink, std::size_t count, const ForEachBook& forEach,
                   const QString& title);

// The books as an ODF text's bytes.
QByteArray bookOdt(const std::vector<BookModel>& books);

// The books' ODF text written into the file at `path` through a TextFileWriter, as it is made:
// the earlier file stays whole until the new one is, and a failure throws FileWriteError with
// its cause (also one of the temporary file an entry waits in).
void saveBooksOdt(const std::filesystem::path& path, std::size_t count, const ForEachBook& forEach,
                  const QString& title);
// The same for the books in memory, the title from their piles.
void saveBooksOdt(const std::filesystem::path& path, const std::vector<BookModel>& books);

}  // namespace pile::documents
