// The calculation books typeset: the blocks of books/book_model.h as a QTextDocument (headings
// as headings, label-value lines as an aligned table with units, formulas with subscripts and
// their clause at the right margin, ruled tables), laid out on A4 portrait pages with a header
// (the program, the standard, the pile of the page) and the footer "第 N 页 共 M 页". Every book
// starts on a new page. Needs Qt GUI only: a QGuiApplication must exist (offscreen will do).
//
// Pages are made a book at a time (printBooks): each book is a QTextDocument of its own (a
// TypesetBook), laid out once to count its pages and again, with the page breaks found the first
// time, to paint them, so that a batch of any length takes the memory of one book; the soil
// figures are drawn as lines and text. The ODF text is written from the same blocks by
// documents/book_odf.h.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "books/book_model.h"
#include "documents/typesetting.h"

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace pile::documents {

// The program's name in the page header.
inline constexpr const char* kProgramName = "嵌岩桩承载力计算";

// Hands each book of a batch, in order, to `visit`; it may be called more than once and must
// give the same books each time.
using ForEachBook = std::function<void(const std::function<void(const BookModel&)>& visit)>;

// Lays the `count` books out on the device's pages (set to A4 portrait with the margins here),
// one at a time, and paints every page. The time line is printed after the last book only, as
// the book memo holds it. Returns the number of pages.
int printBooks(QPagedPaintDevice& device, std::size_t count, const ForEachBook& forEach);

// One book typeset on pages of its own: its document laid out on `frame`'s pages of `device`, a
// heading never left alone at a page's foot.
class TypesetBook {
  public:
    // Lays the book out, moving each heading that a page's foot would leave alone to the next
    // page. `last`: the book ends the batch and prints the time line.
    TypesetBook(const BookModel& book, bool last, const PageFrame& frame,
                QPagedPaintDevice& device);
    // Lays the book out with the page breaks that an earlier layout of it found (breaks()).
    TypesetBook(const BookModel& book, bool last, const PageFrame& frame, QPagedPaintDevice& device,
                const std::vector<int>& breaks);
    ~TypesetBook();
    TypesetBook(const TypesetBook&) = delete;
    TypesetBook& operator=(const TypesetBook&) = delete;

    int pageCount() const;
    // The numbers of the blocks given a page break to keep a heading with what it heads.
    const std::vector<int>& breaks() const { return m_breaks; }
    QTextDocument& document() { return *m_document; }

    // Paints the pages as pages first+1.. of `total`, each after a new page when `anyPage`.
    void paint(QPainter& painter, QPagedPaintDevice& device, bool& anyPage, int first, int total);

  private:
    void build(const BookModel& book, bool last, QPagedPaintDevice& device);
    void paintSplitTableRules(QPainter& painter, int page);

    QString m_pile;
    PageFrame m_frame;
    std::vector<int> m_breaks;
    SoilFigureObject m_figures;
    std::unique_ptr<QTextDocument> m_document;  // after the handler it uses, so that it goes first
};

// The books as a PDF file's bytes.
QByteArray bookPdf(const std::vector<BookModel>& books, int* pageCount = nullptr);

// The books' PDF written straight into the file at `path` through a TextFileWriter
// (books/text_file.h), page by page: the earlier file stays whole until the new one is, and a
// failure throws FileWriteError with its cause. `title` names the piles ("ZH1-ZH12").
int saveBooksPdf(const std::filesystem::path& path, std::size_t count, const ForEachBook& forEach,
                 const QString& title);

// Makes the QGuiApplication the typesetting needs when the program has none (the command line),
// always on the offscreen platform: it shows no window, prints nothing of its own and leaves
// nothing behind. It lives until the program ends.
void ensureGuiApplication();

// The font family of the typeset books: the one the book views use.
QString bookFontFamily();

}  // namespace pile::documents
