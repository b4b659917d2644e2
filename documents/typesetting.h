// What the typeset documents share: the A4 page with its header and footer lines, the PDF
// writer's settings, and the soil figures drawn into a QTextDocument as vectors.
#pragma once

#include <QObject>
#include <QPageLayout>
#include <QRectF>
#include <QTextObjectInterface>
#include <filesystem>
#include <functional>
#include <vector>

#include "books/book_model.h"

class QFont;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QTextDocument;

namespace pile::documents {

// The page and the type of the typeset documents, the same for the PDF and the ODF text: A4
// paper (the summary table turns it to landscape), the margins with the header and the footer
// inside them, the text sizes. Lengths in mm, sizes in points.
struct DocumentStyle {
    double paperWidth = 210;
    double paperHeight = 297;
    double marginLeft = 20;
    double marginRight = 18;
    double marginTop = 22;
    double marginBottom = 20;
    // From the margins' top: the header's line (its rule half a millimetre below), the body.
    double headerHeight = 5;
    double bodyTop = 7;
    // The footer's line, at the foot of the margins' area, below the body.
    double footerHeight = 5;

    // The headings are 2, 1.5 and 1.2 times the body's size, as the PDF's layout sets them.
    double bodyPoints = 10;
    double titlePoints = 20;       // the book's title
    double sectionPoints = 15;     // "2. 输入数据", and the pile's line under the title
    double subsectionPoints = 12;  // "2.1 基桩参数"
    double headerPoints = 8.5;     // the header and the footer
    // The summary table: its title, and its text, made smaller down to the least size until
    // the table fits the page's width.
    double tableTitlePoints = 14;
    double tablePoints = 8;
    double leastTablePoints = 5;

    // The soil figure on the page: 520 x 381 of the text's pixels, 96 an inch.
    double figureWidth = 520 * 25.4 / 96;
    double figureHeight = 381 * 25.4 / 96;

    // The header's text at the left; the pile of the page (or "汇总表") stands at the right.
    const char* headerText = "嵌岩桩承载力计算    依据 DBJ 50-200-2014";
};

inline constexpr DocumentStyle kDocumentStyle{};

// Where a page's parts stand, in the device's pixels from the top left of the margins' area.
struct PageFrame {
    QRectF body;             // the text's page, from (0, 0)
    double bodyTop = 0;      // where the body is painted, below the header
    double paperHeight = 0;  // of the margins' area; the footer stands at its foot
    double mm = 1;           // pixels a millimetre
};

// Sets the device to A4 with the books' margins and gives the frame of its pages.
PageFrame setUpPage(QPagedPaintDevice& device, QPageLayout::Orientation orientation);

// The header (the program and the standard at the left, `right` at the right, a rule) and the
// footer "第 N 页 共 M 页" of page `page` of `pages`.
void paintPageFrame(QPainter& painter, const PageFrame& frame, const QFont& font,
                    const QString& right, int page, int pages);

// Moves each heading that a page's foot would leave alone to the next page; the numbers of
// the blocks given a page break go to `moved`.
void keepHeadingsWithNext(QTextDocument& document, double pageHeight, std::vector<int>* moved);

// Resolution, creator and title of the books' PDF files.
void setUpPdf(QPdfWriter& pdf, const QString& title);

// Writes a PDF into the file at `path` through a TextFileWriter: `paint` paints it onto the
// writer it is given, and the file is put in place once the PDF is whole. Throws
// FileWriteError; nothing of a failed save is left.
void savePdf(const std::filesystem::path& path, const QString& title,
             const std::function<void(QPdfWriter&)>& paint);

// Draws the soil figures of a book where the book's HTML has their images ("soil://N", N the
// index in `figures`), with drawPileInSoil(), so that a PDF holds them as lines and text.
class SoilFigureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    SoilFigureObject();
    ~SoilFigureObject() override;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

    std::vector<BookSoilFigure> figures;
};

}  // namespace pile::documents
