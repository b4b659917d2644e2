// The list files of the optimisation screen.
#include "optimise/list_file.h"

#include <initializer_list>
#include <optional>
#include <system_error>

#include "books/summary_table.h"
#include "books/text_file.h"
#include "books/text_table.h"
#include "core/number_format.h"
#include "core/sections.h"
#include "core/text_width.h"
#include "optimise/ordered_chunks.h"
#include "optimise/strict_number.h"

namespace pile {
namespace {

// Builds the '*', '=' and '-' rules of the file.
std::string repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// A value right-aligned in w columns, and a text centred in w columns, each with its trailing
// blanks.
std::string right(const std::string& text, int w, int blanks) {
    // Each cell is its pad width plus its trailing blanks, so right(x, 6, 4), right(x, 7, 3) and
    // dash() all fill ten columns when the value fits, like the ten-column captions.
    return PadLeft(text, " ", w) + Spaces(blanks);
}
std::string centre(const std::string& text, int w, int blanks) {
    return PadCenter(text, " ", w) + Spaces(blanks);
}
std::string dash() { return centre("-", 8, 2); }

// The section a list's section cell names (a square is a rectangle), or none.
std::optional<SectionType> sectionNamed(const std::string& text) {
    // The square's table name is tested before the kSections loop. An unknown text gives nullopt,
    // which empties every size cell of the row.
    if (text == kSquareSection.tableName) return kSquareSection.type;
    for (const SectionDescription& s : kSections)
        if (text == s.tableName) return s.type;
    return std::nullopt;
}

// The rock parameter type a list's cell names: 1 frk, 2 fuk, or 0 for neither.
int rockTypeNamed(const std::string& text) { return text == "1" ? 1 : text == "2" ? 2 : 0; }

// A row of the file: row `row` of the list, numbered `position` among `rowCount` rows. What the
// section and the rock parameter type of the row read as is read once; a text that names
// neither writes none of the cells that depend on it.
struct FileRow {
    // Section and rock type are read once here and then used by every column lambda. A FileRow
    // holds a reference to the list and lives only for one rowText call.
    FileRow(const ResultList& list, std::size_t row, std::size_t position, std::size_t rowCount)
        : list(list),
          row(row),
          position(position),
          rowCount(rowCount),
          section(sectionNamed(cell(ListField::Section))),
          rockType(rockTypeNamed(cell(ListField::RockType))) {}

    std::string cell(ListField field) const { return list.fieldText(row, field); }
    bool is(SectionType type) const { return section == type; }

    const ResultList& list;
    std::size_t row;
    std::size_t position;
    std::size_t rowCount;
    std::optional<SectionType> section;
    int rockType;
};
using FileColumn = TextColumn<FileRow>;

// A size cell: the field's value where the section has it, "-" where the other sections have it.
std::string sizeCell(const FileRow& r, ListField field, bool shown) {
    // An unrecognised section gives an empty string, not blanks, so the row's later columns shift
    // left.
    if (!r.section) return {};
    return shown ? right(r.cell(field), 6, 4) : dash();
}
// A rock cell: by the rock parameter type, as for sizeCell.
std::string rockCell(const FileRow& r, std::string (*shown)(const FileRow&), int type) {
    // The same rule as sizeCell, keyed on the rock type: 0 gives an empty cell, the matching type
    // gives the value, and the other type gives "-".
    if (r.rockType == 0) return {};
    return r.rockType == type ? shown(r) : dash();
}

const std::vector<FileColumn>& formulaOneFileColumns() {
    using R = const FileRow&;
    using F = ListField;
    // clang-format off
    static const std::vector<FileColumn> columns = {
        {" 基    桩  ", " 编    号  ", [](R r) {
            // The position is the 1-based row number. decimalDigits(rowCount) is passed for every
            // row of one file, so all rows get the same number width.
            std::string cell(1, ' ');
            return cell.append(centre(pileNumberText(r.position, decimalDigits(r.rowCount)), 8, 2)); }},
        {"桩身截面  ", "类    型  ", [](R r) { return centre(r.cell(F::Section), 8, 2); }},
        {"桩身直径  ", "  d(mm)   ", [](R r) {
            // Circle and ellipse share the d column from Size1; the ellipse's Size2 goes to c, and
            // rectangle sections fill a and b.
            return sizeCell(r, F::Size1, r.is(SectionType::Circle) || r.is(SectionType::Ellipse)); }},
        {"椭圆直段  ", "  c(mm)   ", [](R r) { return sizeCell(r, F::Size2, r.is(SectionType::Ellipse)); }},
        {"矩形长边  ", "  a(mm)   ", [](R r) { return sizeCell(r, F::Size1, r.is(SectionType::Rectangle)); }},
        {"矩形短边  ", "  b(mm)   ", [](R r) { return sizeCell(r, F::Size2, r.is(SectionType::Rectangle)); }},
        {"嵌岩深度  ", "  lr(m)   ", [](R r) { return right(r.cell(F::Depth), 6, 4); }},
        {"岩石强度  ", "类    别  ", [](R r) { return centre(r.cell(F::RockType), 8, 2); }},
        {"单轴强度  ", "frk(MPa)  ", [](R r) {
            return rockCell(r, [](R x) { return right(x.cell(F::RockValue), 6, 4); }, 1); }},
        {"极限强度  ", "fuk(MPa)  ", [](R r) {
            return rockCell(r, [](R x) { return right(x.cell(F::RockValue), 6, 4); }, 2); }},
        {"成    桩  ", "工    艺  ", [](R r) {
            // The process is shown for either known rock type, with no "-" for fuk rows.
            return r.rockType == 0 ? std::string() : centre(r.cell(F::Process), 8, 2); }},
        {"综合系数  ", "  ζr     ", [](R r) {
            // The same Kesair field lands under ζr for frk rows and under β for fuk rows; the
            // other column shows "-".
            return rockCell(r, [](R x) { return centre(x.cell(F::Kesair), 8, 2); }, 1); }},
        {"综合系数  ", "   β     ", [](R r) {
            return rockCell(r, [](R x) { return centre(x.cell(F::Kesair), 8, 2); }, 2); }},
        {"桩承载力  ", " Ra(kN)   ", [](R r) { return right(r.cell(F::Ra), 7, 3); }},
        {"桩混凝土  ", "强度等级  ", [](R r) { return centre(r.cell(F::Grade), 8, 2); }},
        {"桩身强度  ", " Rc(kN)   ", [](R r) { return right(r.cell(F::Rc), 7, 3); }},
    };
    // clang-format on
    return columns;
}

// Formula two appends the down-drag load and the two limits with their ratios.
const std::vector<FileColumn>& formulaTwoFileColumns() {
    using R = const FileRow&;
    using F = ListField;
    // Built once: a copy of the sixteen formula-one columns with five more appended, so both
    // formulas share the leading columns.
    static const std::vector<FileColumn> columns = [] {
        std::vector<FileColumn> all = formulaOneFileColumns();
        // clang-format off
        all.insert(all.end(), {
            {"下拉荷载  ", " Qgn(kN)  ", [](R r) { return right(r.cell(F::Qgn), 7, 3); }},
            {"荷载限值  ", "[Nk](kN)  ", [](R r) { return right(r.cell(F::NkLimit), 7, 3); }},
            {"荷载比率  ", " [Nk]/Ra  ", [](R r) { return right(r.cell(F::NkRatio), 7, 3); }},
            {"荷载限值  ", " [N](kN)  ", [](R r) { return right(r.cell(F::NLimit), 7, 3); }},
            {"荷载比率  ", " [N]/Rc   ", [](R r) { return right(r.cell(F::NRatio), 7, 3); }},
        });
        // clang-format on
        return all;
    }();
    return columns;
}

const std::vector<FileColumn>& fileColumns(const ResultList& list) {
    // Chosen per list from its layout, so the header, rows and appendix test agree.
    return hasSoilColumns(list.layout()) ? formulaTwoFileColumns() : formulaOneFileColumns();
}

}  // namespace

const char* listFileName(ListFileKind kind) {
    return kind == ListFileKind::Raw ? kRawListFileName : kFilteredListFileName;
}

std::string listFileRow(const ResultList& list, std::size_t row, std::size_t position,
                        std::size_t rowCount) {
    // Builds a FileRow and formats it through the layout's column set; called once per row by both
    // writers.
    return rowText(fileColumns(list), FileRow{list, row, position, rowCount});
}

namespace {

// A line of the appendix: "*", 8 blanks, the fields, "*".
std::string framed(std::initializer_list<std::string> fields) {
    // Each field is padded to its width plus blanks. The wide parameter row has 3+4 + 8+4 + 8+5 +
    // 13+10 = 55 columns, and with "*", eight blanks and "*" it makes 65, matching the wide frame.
    std::string line = "*";
    line.append(8, ' ');
    for (const std::string& field : fields) line += field;
    line += '*';
    return line;
}

// The appendix on the soil layers: 65 columns wide when the down-drag load was considered
// (F, the first row's IdQgn cell, is "1"), 50 when it was not ("0"); nothing for another text.
void appendSoilAppendix(std::vector<std::string>& lines, const std::string& f, const std::string& s,
                        const ListFileSoil& soil) {
    // F decides the width. Any text other than "1" or "0" (an empty list gives "") adds nothing,
    // but the caller has already pushed a blank line.
    const bool wide = f == "1";
    if (!wide && f != "0") return;
    const std::string frame = repeat('*', wide ? 65 : 50);
    lines.push_back(frame);
    lines.push_back(wide ? "*  附录：桩侧土体参数                                           *"
                         : "*  附录：桩侧土体参数                            *");
    if (wide) {
        const std::string rule =
            "*        -----------------------------------------------------  *";
        lines.push_back("*    1、 桩侧土体负摩阻力参数                                   *");
        lines.push_back(rule);
        lines.push_back("*        土层    地面标高    桩顶标高       地面大面积荷载      *");
        lines.push_back("*        数 m      Eg(m)       Ep(m)             p(kPa)         *");
        lines.push_back(rule);
        // Reads the soil text as a decimal and reformats it, so a non-number throws here, before
        // any file line is written.
        const auto fixed = [](const std::string& text, int decimals) {
            return FormatFixed(readDecimal(text), 15, decimals);
        };
        lines.push_back(framed({right(soil.dragLayerCount, 3, 4), right(fixed(soil.eg, 3), 8, 4),
                                right(fixed(soil.ep, 3), 8, 5), right(fixed(soil.p, 2), 13, 10)}));
        lines.push_back(rule);
        lines.push_back("*        土层    层底标高    土体重度    负摩阻力    土层侧阻   *");
        lines.push_back("*        序号      Ei(m)    γi(kN/m3)   系数ξni    qsik(kPa)  *");
        lines.push_back(rule);
        for (const auto& row : soil.dragRows)
            lines.push_back(framed({right(row[0], 3, 5), right(row[1], 8, 4), right(row[2], 7, 5),
                                    right(row[3], 6, 6), right(row[4], 7, 4)}));
        lines.push_back(rule);
    } else {
        lines.push_back("*    1、 桩侧土负摩阻力不考虑。                  *");
    }
    // S other than "1" or "0" writes no second section, yet the frame is still closed. The narrow
    // side rows have 3+5 + 3+5 + 7+5 + 7+5 = 40 columns, which with the framing makes 50.
    if (s == "1") {
        const std::string rule =
            wide ? "*        -------------------------------------                  *"
                 : "*        -------------------------------------   *";
        lines.push_back(wide ? "*    2、 桩侧土体侧阻力参数                                     *"
                             : "*    2、 桩侧土体侧阻力参数                      *");
        lines.push_back(rule);
        lines.push_back(wide ? "*        土层    土层    土层厚度    土层侧阻                   *"
                             : "*        土层    土层    土层厚度    土层侧阻    *");
        lines.push_back(wide ? "*        数 n    序号      li(m)     qsik(kPa)                  *"
                             : "*        数 n    序号      li(m)     qsik(kPa)   *");
        lines.push_back(rule);
        for (const auto& row : soil.sideRows)
            lines.push_back(framed({right(soil.sideLayerCount, 3, 5), right(row[0], 3, 5),
                                    right(row[1], 7, 5), right(row[2], 7, wide ? 20 : 5)}));
        lines.push_back(rule);
    } else if (s == "0") {
        lines.push_back(wide ? "*    2、 桩侧土体侧阻力不考虑。                                 *"
                             : "*    2、 桩侧土体侧阻力不考虑。                  *");
    }
    lines.push_back(frame);
}

}  // namespace

namespace {

// The lines of a list file around its rows: title, rules and header lines before them; rule,
// note, time and the appendix after them.
struct ListFileFrame {
    std::vector<std::string> head;
    std::vector<std::string> tail;
};

ListFileFrame listFileFrame(const ResultList& list, ListFileKind kind, const std::string& timeText,
                            const ListFileSoil& soil) {
    // The appendix first: a soil text that is not a number throws before any line is out.
    std::vector<std::string> appendix;
    if (hasSoilColumns(list.layout())) {
        appendix.emplace_back();
        // An empty list has no first row to read F and S from, so the appendix is only the blank
        // line.
        const std::string f = list.empty() ? "" : list.fieldText(0, ListField::IdQgn);
        const std::string s = list.empty() ? "" : list.fieldText(0, ListField::IdFsk);
        appendSoilAppendix(appendix, f, s, soil);
    }
    const auto [caption1, caption2] = captionLines(fileColumns(list));
    const int width = DisplayWidth(caption1);
    const std::string title =
        kind == ListFileKind::Raw ? " 嵌岩桩优化计算原始结果 " : " 嵌岩桩优化计算筛选结果 ";
    // Half the leftover width on each side, with integer division. When width minus the title's
    // width is odd, the title line is one column shorter than the rules.
    const std::string equals = repeat('=', (width - DisplayWidth(title)) / 2);
    const std::string rule = repeat('-', width);
    ListFileFrame frame;
    frame.head = {equals + title + equals, rule, caption1, caption2, rule};
    // The tail is the rule, the standard note, a closing '=' rule and the calculation time,
    // followed by the appendix lines.
    frame.tail = {rule, kStandardNoteLine, repeat('=', width), "计算时间：" + timeText};
    frame.tail.insert(frame.tail.end(), appendix.begin(), appendix.end());
    return frame;
}

// Lines joined into text in the given form.
void appendLine(std::string& text, const std::string& line, ListTextForm form) {
    // FileBytes ends lines with CRLF and is then converted by encode; the other form keeps LF and
    // the text as is.
    text += line;
    text += form == ListTextForm::FileBytes ? "\r\n" : "\n";
}
void encode(std::string& text, ListTextForm form) {
    if (form == ListTextForm::FileBytes) text = toAnsiCodePage(text);
}

}  // namespace

void writeListFile(const ResultList& list, ListFileKind kind, const std::string& timeText,
                   const ListFileSoil& soil, const ListLineSink& sink) {
    // The frame is built first, so a soil conversion error throws before the sink receives any
    // line.
    const ListFileFrame frame = listFileFrame(list, kind, timeText, soil);
    for (const std::string& line : frame.head) sink(line);
    for (std::size_t i = 0; i < list.size(); ++i) sink(listFileRow(list, i, i + 1, list.size()));
    for (const std::string& line : frame.tail) sink(line);
}

void writeListText(const ResultList& list, ListFileKind kind, const std::string& timeText,
                   const ListFileSoil& soil, ListTextForm form, unsigned threads,
                   const ListTextSink& sink) {
    const ListFileFrame frame = listFileFrame(list, kind, timeText, soil);
    const auto writeLines = [&](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) appendLine(text, line, form);
        encode(text, form);
        sink(text);
    };
    writeLines(frame.head);
    const std::size_t rows = list.size();
    // writeInOrder hands the lambda half-open row ranges [first, last) and a text to fill. Each
    // chunk is joined and encoded on its own, and the sink then receives the head, the row chunks
    // and the tail as separate pieces.
    writeInOrder(
        rows, threads,
        [&](std::size_t first, std::size_t last, std::string& text) {
            for (std::size_t i = first; i < last; ++i)
                appendLine(text, listFileRow(list, i, i + 1, rows), form);
            encode(text, form);
        },
        sink);
    writeLines(frame.tail);
}

std::vector<std::string> listFileLines(const ResultList& list, ListFileKind kind,
                                       const std::string& timeText, const ListFileSoil& soil) {
    std::vector<std::string> lines;
    // Five head lines and four tail lines make nine, so the reserve covers a list without an
    // appendix; appendix lines grow the vector.
    lines.reserve(list.size() + 10);
    writeListFile(list, kind, timeText, soil,
                  [&lines](const std::string& line) { lines.push_back(line); });
    return lines;
}

namespace {

std::filesystem::path listFilePath(const std::filesystem::path& documentsFolder,
                                   ListFileKind kind) {
    // Both overloads of saveListFile build the path this way, so each kind is always written to
    // its fixed file name in documentsFolder.
    return fixedNameSavePath(documentsFolder, listFileName(kind));
}

}  // namespace

std::filesystem::path saveListFile(const std::filesystem::path& documentsFolder, ListFileKind kind,
                                   const std::vector<std::string>& lines) {
    const std::filesystem::path path = listFilePath(documentsFolder, kind);
    writeTextFile(path, lines);
    return path;
}

std::filesystem::path saveListFile(const std::filesystem::path& documentsFolder,
                                   const ResultList& list, ListFileKind kind,
                                   const std::string& timeText, const ListFileSoil& soil,
                                   unsigned threads) {
    const std::filesystem::path path = listFilePath(documentsFolder, kind);
    // The rows stream through the writer chunk by chunk. commit is reached only if writeListText
    // returns, so an exception leaves it uncalled.
    TextFileWriter writer(path);
    writeListText(list, kind, timeText, soil, ListTextForm::FileBytes, threads,
                  [&writer](std::string_view text) { writer.writeBytes(text); });
    writer.commit();
    return path;
}

}  // namespace pile
