// What a table cell becomes in a spreadsheet, and the writer's sheets and failures. The files'
// contents are read back by read_back.py.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "books/text_file.h"
#include "sheets/sheet_cell.h"
#include "sheets/xlsx_file.h"
#include "tests/books/book_fixture.h"

namespace pile {
namespace {

namespace fs = std::filesystem;

TEST(SheetCell, NumbersKeepTheirDecimalsAndEverythingElseStaysText) {
    struct Case {
        const char* text;
        bool number;
        double value;
        int decimals;
        const char* shown;  // the text, or the suffix of a number
    };
    const Case cases[] = {
        {"   8332  ", true, 8332, 0, ""},
        {"-12.50", true, -12.5, 2, ""},
        {"0.8567", true, 0.8567, 4, ""},
        {"85%", true, 85, 0, "%"},
        {"-", false, 0, 0, "-"},
        {"ZH-001", false, 0, 0, "ZH-001"},
        {"2.0d", false, 0, 0, "2.0d"},
        {"C30", false, 0, 0, "C30"},
        {"1e5", false, 0, 0, "1e5"},
        {"1.", false, 0, 0, "1."},
        {".5", false, 0, 0, ".5"},
        {"1234567890123456", false, 0, 0, "1234567890123456"},  // more digits than a sheet keeps
        {"0.000000000000001", true, 1e-15, 15, ""},
        {"", false, 0, 0, ""},
        // The blanks that space Chinese characters out to a column's width are not the text's.
        {"圆  桩", false, 0, 0, "圆桩"},
        {"  干 作 业 ", false, 0, 0, "干作业"},
        {"[Nk]异常", false, 0, 0, "[Nk]异常"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SheetCell cell = readSheetCell(c.text);
        EXPECT_EQ(cell.kind == SheetCell::Kind::Number, c.number);
        if (!c.number) {
            EXPECT_EQ(cell.text, c.shown);
            continue;
        }
        EXPECT_DOUBLE_EQ(cell.number, c.value);
        EXPECT_EQ(cell.decimals, c.decimals);
        EXPECT_EQ(cell.suffix, c.shown);
    }
    EXPECT_EQ(sheetNumberFormat(0, ""), "0");
    EXPECT_EQ(sheetNumberFormat(2, ""), "0.00");
    EXPECT_EQ(sheetNumberFormat(0, "%"), "0\"%\"");
    EXPECT_EQ(sheetNumberFormat(1, "d"), "0.0\"d\"");
}

// A depth is a number in mm or a number of diameters (short sides), never text under "(mm)".
TEST(SheetCell, ADepthGoesToTheColumnOfItsUnit) {
    struct Case {
        const char* text;
        const char* mm;        // the first cell's text, "" when empty
        const char* multiple;  // the second's
        bool number;           // the filled cell is a number
        double value;
        int decimals;
        const char* suffix;
    };
    const Case cases[] = {
        {"3000", "3000", "", true, 3000, 0, ""},
        {" 1234.5", "1234.5", "", true, 1234.5, 1, ""},
        {"2.5d", "", "2.5d", true, 2.5, 1, "d"},
        {"2.50b", "", "2.50b", true, 2.5, 2, "b"},
        {"1d", "", "1d", true, 1, 0, "d"},
        {"1.5dxyz", "", "1.5dxyz", false, 0, 0, ""},  // computed as 1.5·d, shown as typed
        {"d", "", "d", false, 0, 0, ""},
        {"1e3", "1e3", "", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [mm, multiple] = readDepthCells(c.text);
        EXPECT_EQ(mm.text, c.mm);
        EXPECT_EQ(multiple.text, c.multiple);
        const SheetCell& filled = *c.mm ? mm : multiple;
        const SheetCell& empty = *c.mm ? multiple : mm;
        EXPECT_EQ(empty.kind, SheetCell::Kind::Text);
        EXPECT_EQ(empty.text, "");
        EXPECT_EQ(filled.kind == SheetCell::Kind::Number, c.number);
        if (!c.number) continue;
        EXPECT_DOUBLE_EQ(filled.number, c.value);
        EXPECT_EQ(filled.decimals, c.decimals);
        EXPECT_EQ(filled.suffix, c.suffix);
    }
}

#ifndef _WIN32

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class XlsxFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* tmpdir = std::getenv("TMPDIR")) m_tmpdir = tmpdir;
        m_dir = test::freshTempDir("pile_sheets");
    }
    void TearDown() override {
        if (m_tmpdir)
            setenv("TMPDIR", m_tmpdir->c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(m_dir);
    }
    void useTmpdir(const fs::path& folder) { setenv("TMPDIR", folder.c_str(), 1); }

    fs::path m_dir;
    std::optional<std::string> m_tmpdir;  // TMPDIR before the test
};

TEST_F(XlsxFileTest, RowsBeyondASheetGoOnToNumberedSheets) {
    const fs::path path = m_dir / "list.xlsx";
    XlsxFile file(path, {}, 3);
    file.startSheet("原始结果", {"Ra(kN)"});
    for (int i = 0; i < 7; ++i) file.addRow({std::to_string(i)});
    file.commit();
    // The archive names one part per sheet: 3 + 3 + 1 rows.
    const std::string bytes = readBytes(path);
    EXPECT_NE(bytes.find("xl/worksheets/sheet3.xml"), std::string::npos);
    EXPECT_EQ(bytes.find("xl/worksheets/sheet4.xml"), std::string::npos);
}

TEST_F(XlsxFileTest, AFailedWriteKeepsTheEarlierFileAndLeavesNothingBehind) {
    const fs::path path = m_dir / "table.xlsx";
    writeTextFile(path, {"earlier"});
    fs::create_directory(m_dir / "tmp");
    useTmpdir(m_dir / "tmp");

    // The folder of the target is missing: refused before any row is written.
    EXPECT_THROW(XlsxFile(m_dir / "missing" / "t.xlsx"), FileWriteError);

    // The temporary folder cannot hold the workbook.
    useTmpdir(m_dir / "no-such-folder");
    EXPECT_THROW(XlsxFile{path}, FileWriteError);
    EXPECT_EQ(readBytes(path), "earlier\r\n");
    useTmpdir(m_dir / "tmp");

    // An abandoned file leaves the earlier one and no temporary file.
    {
        XlsxFile file(path);
        file.startSheet("汇总表", {"a"});
        file.addRow({"1"});
    }
    EXPECT_EQ(readBytes(path), "earlier\r\n");
    EXPECT_TRUE(fs::is_empty(m_dir / "tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
}

// What would fail only after minutes of work fails before the first row: a name the file system
// refuses, a list the temporary folder has no room for.
TEST_F(XlsxFileTest, AnExportThatCannotFinishIsRefusedBeforeItStarts) {
    const fs::path path = m_dir / "list.xlsx";
    writeTextFile(path, {"earlier"});
    fs::create_directory(m_dir / "tmp");
    useTmpdir(m_dir / "tmp");
    const auto refusal = [](const std::function<void()>& start) {
        try {
            start();
        } catch (const FileWriteError& e) {
            return std::string(e.what());
        }
        return std::string("started");
    };

    std::string longName;
    for (int i = 0; i < 85; ++i) longName += "表";  // 255 bytes, with ".xlsx" 260
    EXPECT_NE(refusal([&] { XlsxFile file(m_dir / (longName + ".xlsx")); }).find("文件名太长"),
              std::string::npos);

    const std::string tooLarge = refusal([&] { XlsxFile file(path, {std::size_t{1} << 40, 20}); });
    EXPECT_NE(tooLarge.find("临时文件夹空间不足 (" + (m_dir / "tmp").string() + ")：导出约需 "),
              std::string::npos)
        << tooLarge;
    EXPECT_NE(tooLarge.find(" GB，可用 "), std::string::npos) << tooLarge;
    EXPECT_EQ(readBytes(path), "earlier\r\n");
    EXPECT_TRUE(fs::is_empty(m_dir / "tmp"));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
}

// A process killed in the middle of an export, while it writes rows or while the library makes
// the archive, leaves nothing in the temporary folder and the earlier file in its place.
TEST_F(XlsxFileTest, AKilledExportLeavesNothingBehind) {
    const fs::path path = m_dir / "list.xlsx";
    writeTextFile(path, {"earlier"});
    fs::create_directory(m_dir / "tmp");
    useTmpdir(m_dir / "tmp");
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "killed while the archive is made" : "killed among the rows");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            try {
                XlsxFile file(path);
                file.startSheet("原始结果", {"桩编号", "Ra(kN)", "截面类型"});
                for (int row = 0;; ++row) {
                    file.addRow({"ZH-" + std::to_string(row), "12345.67", "圆  桩"});
                    if (row != 50'000) continue;
                    if (::write(ready[1], "!", 1) != 1) ::_exit(1);
                    if (closing) {
                        file.commit();
                        ::pause();
                    }
                }
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char signal = 0;
        EXPECT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_TRUE(fs::is_empty(m_dir / "tmp"));
        const std::string target = readBytes(path);
        EXPECT_TRUE(target == "earlier\r\n" || target.substr(0, 2) == "PK");
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
    }
}

// Where the system cannot give a working file without a name, an export killed meanwhile leaves
// one; the next export removes it, and keeps those that a running export holds.
TEST_F(XlsxFileTest, TheNamedWorkingFilesOfKilledExportsAreRemovedByTheNext) {
    const fs::path tmp = m_dir / "tmp";
    fs::create_directory(tmp);
    useTmpdir(tmp);
    for (const char* name : {"rockpile-sheet-a1B2c3", "rockpile-sheet-d4E5f6", "notes.txt"})
        writeTextFile(tmp / name, {"x"});
    const int held = ::open((tmp / "rockpile-sheet-d4E5f6").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    XlsxFile file(m_dir / "t.xlsx");
    ::close(held);
    EXPECT_FALSE(fs::exists(tmp / "rockpile-sheet-a1B2c3"));
    EXPECT_TRUE(fs::exists(tmp / "rockpile-sheet-d4E5f6"));
    EXPECT_TRUE(fs::exists(tmp / "notes.txt"));
}

#endif

}  // namespace
}  // namespace pile
