// The summary table (汇总表) as an ODF text, streamed as the books' is: A4 landscape pages with
// the PDF's margins, header ("汇总表" at the right) and footer "第 N 页 共 M 页"; the title, one
// ruled table of a row a pile whose heading row each page repeats and whose rows are never
// parted between two pages, then the note on the standard and the calculation time. The column
// widths and the text size are those of the PDF: each column as wide as its widest text, the
// text made smaller (down to 5 pt) until the table fits the page's width, past that the widest
// columns capped and their cells wrapped.
#pragma once

#include <QByteArray>
#include <filesystem>

#include "documents/odf_package.h"
#include "documents/summary_document.h"

namespace pile::documents {

// Writes the table's ODF text to `sink`; the rows are visited twice (widths, then text).
void writeSummaryTableOdt(const OdfPackage::Sink& sink, const SummaryTableSource& table);

// The table as an ODF text's bytes.
QByteArray summaryTableOdt(const SummaryTableSource& table);

// The table's ODF text written into the file at `path` through a TextFileWriter (throws
// FileWriteError; the earlier file stays whole).
void saveSummaryTableOdt(const std::filesystem::path& path, const SummaryTableSource& table);

}  // namespace pile::documents
