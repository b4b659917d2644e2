// A spreadsheet (.xlsx) written row by row in bounded memory, and put in place whole with the
// guarantees of every save (books/text_file.h): until commit() the earlier file stays as it was.
//
// Each sheet opens with a header row, frozen, over an autofilter; its columns are made as wide as
// their widest cell. A cell whose text is a number is written as that number with the decimals
// the text shows (sheets/sheet_cell.h), every other cell as its text.
//
// The workbook is made in the temporary folder (TMPDIR, else /tmp) in files that have no name
// there, so a process stopped at any moment leaves nothing behind; where the system cannot give
// a file without a name, the file is named "rockpile-sheet-*", locked while it is in use, and
// the next export removes those no export holds. Its archive is then copied beside the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sheets/sheet_cell.h"

namespace pile {

// What a spreadsheet will hold: its rows, all sheets together, and the columns of the widest.
struct XlsxExtent {
    std::size_t rows = 0;
    std::size_t columns = 0;
};

class XlsxFile {
  public:
    // The rows a sheet holds under its header: the format's limit.
    static constexpr std::size_t kRowsPerSheet = 1'048'575;
    // Whether this build writes spreadsheets (the Windows cross build has no library for them).
    static bool available();

    using Extent = XlsxExtent;
    // The free space a file of that extent needs while it is made, in the temporary folder (the
    // library's copies of the sheets and the archive) and in the target's folder (the archive).
    static std::uint64_t workingBytes(Extent extent);
    static std::uint64_t fileBytes(Extent extent);

    // Throws FileWriteError when the file cannot be written or this build has no writer, and
    // before any row is made when a folder has less free space than `extent` needs or the
    // target's name is longer than its file system takes.
    explicit XlsxFile(const std::filesystem::path& path, Extent extent = {},
                      std::size_t rowsPerSheet = kRowsPerSheet);
    ~XlsxFile();
    XlsxFile(const XlsxFile&) = delete;
    XlsxFile& operator=(const XlsxFile&) = delete;

    // Starts a sheet. Rows beyond rowsPerSheet go on to a sheet of the same name and a number,
    // "原始结果 (2)", with the same header.
    void startSheet(const std::string& name, const std::vector<std::string>& headers);
    // A row of cell texts, each read by readSheetCell.
    void addRow(const std::vector<std::string>& cells);
    void addRow(const std::vector<SheetCell>& cells);
    // Closes the workbook and puts the file in place; throws FileWriteError.
    void commit();

  private:
    struct State;
    std::filesystem::path m_path;
    std::unique_ptr<State> m_state;
};

}  // namespace pile
