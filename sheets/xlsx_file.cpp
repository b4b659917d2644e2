#include "sheets/xlsx_file.h"

#include <algorithm>

#include "books/text_file.h"

namespace pile {

namespace {

// What a row of a large list takes. The library keeps each sheet's text in a working file and
// copies it whole into a second one as it closes the sheet, then compresses that into the
// archive; so the temporary folder holds twice the text and the archive at the peak. Measured
// (build-bench/bench/sheets_bench): formula two's list of a million rows, 20 columns, peaks at
// 1584 bytes a row (1.58 GB) with an archive of 89; formula one's, 15 columns, at about 1200
// and 64. The estimate is a seventh above.
constexpr std::uint64_t kSheetBytesPerRow = 40;
constexpr std::uint64_t kSheetBytesPerCell = 40;
constexpr std::uint64_t kArchiveBytesPerCell = 6;
constexpr std::uint64_t kArchiveFixedBytes = 64 * 1024;  // styles, theme, the header rows

}  // namespace

std::uint64_t XlsxFile::fileBytes(Extent extent) {
    return kArchiveFixedBytes + extent.rows * (kArchiveBytesPerCell * (extent.columns + 1));
}

std::uint64_t XlsxFile::workingBytes(Extent extent) {
    return 2 * extent.rows * (kSheetBytesPerRow + kSheetBytesPerCell * extent.columns) +
           fileBytes(extent);
}

}  // namespace pile

#ifdef PILE_HAVE_XLSXWRITER

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "core/text_width.h"

namespace pile {

namespace {

// Excel counts a column's width in characters of its default font; a Chinese character takes
// two, as on the fixed-pitch books.
constexpr double kMaxColumnWidth = 60;

// The name of a working file where the system gives none without a name.
constexpr std::string_view kWorkingFilePrefix = "rockpile-sheet-";

std::string reason(int error) {
    return saveFailureReason(std::error_code(error, std::generic_category()));
}

// "48 MB", "1.7 GB".
std::string sizeText(std::uint64_t bytes) {
    char text[32];
    if (bytes < 1'000'000'000)
        std::snprintf(text, sizeof text, "%llu MB",
                      static_cast<unsigned long long>(
                          std::max<std::uint64_t>(1, (bytes + 999'999) / 1'000'000)));
    else
        std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / 1e9);
    return text;
}

// Refuses a folder with less free space than `need` bytes; `what` names it for the user.
void checkFreeSpace(const std::filesystem::path& path, const std::string& folder,
                    const std::string& what, std::uint64_t need) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) return;  // the file's own errors say more
    const std::uint64_t free = std::uint64_t(fs.f_bavail) * fs.f_frsize;
    if (free >= need) return;
    throw FileWriteError(path, what + "空间不足 (" + folder + ")：导出约需 " + sizeText(need) +
                                   "，可用 " + sizeText(free));
}

// Removes the named working files of exports that ended without removing them (a process
// stopped): those of this user that no export holds locked.
void sweepWorkingFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(kWorkingFilePrefix)) continue;
        const int fd =
            ::openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The working file that receives the archive: its descriptor, and the name the library opens
// it by (the descriptor's own name under /proc, or a locked file with a name).
struct WorkingFile {
    int fd = -1;
    std::string libraryPath;
    std::string namedPath;  // set while the file has a name in the folder

    ~WorkingFile() {
        if (!namedPath.empty()) ::unlink(namedPath.c_str());
        if (fd >= 0) ::close(fd);
    }

    bool openedByProc() {
        libraryPath = "/proc/self/fd/" + std::to_string(fd);
        return ::access(libraryPath.c_str(), W_OK) == 0;
    }

    // Returns 0, or the error that kept the file from being made.
    int open(const std::string& folder) {
        fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (openedByProc()) return 0;
            ::close(std::exchange(fd, -1));
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return errno;
        }
        for (int attempt = 0; attempt < 8; ++attempt) {
            std::string name = folder + "/" + std::string(kWorkingFilePrefix) + "XXXXXX";
            fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd < 0) return errno;
            // Locked, and still under its name: a sweep that opened it first has not taken it.
            struct stat mine {};
            struct stat named {};
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &mine) == 0 &&
                ::stat(name.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
                mine.st_dev == named.st_dev) {
                if (openedByProc()) {
                    ::unlink(name.c_str());
                } else {
                    namedPath = name;
                    libraryPath = name;
                }
                return 0;
            }
            ::close(std::exchange(fd, -1));
        }
        return EEXIST;
    }
};

}  // namespace

struct XlsxFile::State {
    std::size_t rowsPerSheet;
    std::string tempFolder;  // where the workbook is made, and the library keeps its own files
    WorkingFile working;
    lxw_workbook* workbook = nullptr;
    std::unique_ptr<TextFileWriter> target;

    // The sheet being written.
    lxw_worksheet* sheet = nullptr;
    std::string name;
    std::vector<std::string> headers;
    int part = 0;  // 1 for the first sheet of a name, 2 for its continuation, ...
    std::size_t rows = 0;
    std::vector<int> widths;

    lxw_format* headerFormat = nullptr;
    std::map<std::pair<int, std::string>, lxw_format*> numberFormats;

    ~State() {
        if (workbook) workbook_close(workbook);
    }

    lxw_format* numberFormat(int decimals, const std::string& suffix) {
        auto& format = numberFormats[{decimals, suffix}];
        if (!format) {
            format = workbook_add_format(workbook);
            format_set_num_format(format, sheetNumberFormat(decimals, suffix).c_str());
        }
        return format;
    }
};

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, lxw_error error) {
    throw FileWriteError(path, std::string("Excel 文件写出失败：") + lxw_strerror(error));
}

void check(const std::filesystem::path& path, lxw_error error) {
    if (error != LXW_NO_ERROR) fail(path, error);
}

}  // namespace

bool XlsxFile::available() { return true; }

XlsxFile::XlsxFile(const std::filesystem::path& path, Extent extent, std::size_t rowsPerSheet)
    : m_path(path), m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.rowsPerSheet = std::max<std::size_t>(1, std::min(rowsPerSheet, kRowsPerSheet));
    // The target first: a folder that refuses the file, or a name too long for it, is named
    // before any work is done.
    s.target = std::make_unique<TextFileWriter>(path);
    // The folder TMPDIR names (else /tmp), as for the books' archive.
    const char* tmpdir = std::getenv("TMPDIR");
    s.tempFolder = tmpdir && *tmpdir ? tmpdir : "/tmp";
    sweepWorkingFiles(s.tempFolder);
    if (extent.rows > 0) {
        checkFreeSpace(path, s.tempFolder, "临时文件夹", workingBytes(extent));
        const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
        checkFreeSpace(path, folder.string(), "文件夹", fileBytes(extent));
    }
    if (const int error = s.working.open(s.tempFolder))
        throw FileWriteError(path, "临时文件无法创建 (" + s.tempFolder + ")：" + reason(error));

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = s.tempFolder.data();
    options.use_zip64 = LXW_TRUE;
    s.workbook = workbook_new_opt(s.working.libraryPath.c_str(), &options);
    if (!s.workbook) throw FileWriteError(path, "Excel 文件无法创建");
    s.headerFormat = workbook_add_format(s.workbook);
    format_set_bold(s.headerFormat);
}

XlsxFile::~XlsxFile() = default;

namespace {

void finishSheet(const std::filesystem::path& path, lxw_worksheet* sheet, std::size_t rows,
                 const std::vector<int>& widths) {
    if (!sheet || widths.empty()) return;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const double width = std::min(kMaxColumnWidth, widths[c] + 2.0);
        check(path, worksheet_set_column(sheet, static_cast<lxw_col_t>(c),
                                         static_cast<lxw_col_t>(c), width, nullptr));
    }
    check(path, worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(rows),
                                     static_cast<lxw_col_t>(widths.size() - 1)));
}

}  // namespace

void XlsxFile::startSheet(const std::string& name, const std::vector<std::string>& headers) {
    State& s = *m_state;
    finishSheet(m_path, s.sheet, s.rows, s.widths);
    const bool continues = s.sheet && name == s.name;
    s.part = continues ? s.part + 1 : 1;
    const std::string sheetName = s.part == 1 ? name : name + " (" + std::to_string(s.part) + ")";
    s.name = name;
    s.headers = headers;
    s.rows = 0;
    s.widths.assign(headers.size(), 0);
    s.sheet = workbook_add_worksheet(s.workbook, sheetName.c_str());
    if (!s.sheet) throw FileWriteError(m_path, "Excel 工作表无法创建：" + sheetName);
    for (std::size_t c = 0; c < headers.size(); ++c) {
        check(m_path, worksheet_write_string(s.sheet, 0, static_cast<lxw_col_t>(c),
                                             headers[c].c_str(), s.headerFormat));
        s.widths[c] = DisplayWidth(headers[c]);
    }
    worksheet_freeze_panes(s.sheet, 1, 0);
}

void XlsxFile::addRow(const std::vector<std::string>& cells) {
    std::vector<SheetCell> read;
    read.reserve(cells.size());
    for (const std::string& text : cells) read.push_back(readSheetCell(text));
    addRow(read);
}

void XlsxFile::addRow(const std::vector<SheetCell>& cells) {
    State& s = *m_state;
    if (s.rows == s.rowsPerSheet) {
        // The same name continues: startSheet numbers the part.
        const std::string name = s.name;
        const std::vector<std::string> headers = s.headers;
        startSheet(name, headers);
    }
    const auto row = static_cast<lxw_row_t>(++s.rows);
    if (s.widths.size() < cells.size()) s.widths.resize(cells.size(), 0);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const SheetCell& cell = cells[c];
        const auto col = static_cast<lxw_col_t>(c);
        if (cell.kind == SheetCell::Kind::Number)
            check(m_path, worksheet_write_number(s.sheet, row, col, cell.number,
                                                 s.numberFormat(cell.decimals, cell.suffix)));
        else if (!cell.text.empty())
            check(m_path, worksheet_write_string(s.sheet, row, col, cell.text.c_str(), nullptr));
        s.widths[c] = std::max(s.widths[c], DisplayWidth(cell.text));
    }
}

void XlsxFile::commit() {
    State& s = *m_state;
    finishSheet(m_path, s.sheet, s.rows, s.widths);
    lxw_workbook* workbook = std::exchange(s.workbook, nullptr);
    check(m_path, workbook_close(workbook));
    // The archive, read through the descriptor that was open from the start.
    const auto unreadable = [&](int error) {
        return FileWriteError(m_path, "临时文件无法读取 (" + s.tempFolder + ")：" + reason(error));
    };
    if (::lseek(s.working.fd, 0, SEEK_SET) != 0) throw unreadable(errno);
    std::string buffer(1 << 16, '\0');
    for (;;) {
        const ssize_t n = ::read(s.working.fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw unreadable(errno);
        if (n == 0) break;
        s.target->writeBytes(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
    s.target->commit();
}

}  // namespace pile

#else

namespace pile {

struct XlsxFile::State {};

bool XlsxFile::available() { return false; }

XlsxFile::XlsxFile(const std::filesystem::path& path, Extent, std::size_t) : m_path(path) {
    throw FileWriteError(path, "本版本不能写出 Excel 文件");
}

XlsxFile::~XlsxFile() = default;
void XlsxFile::startSheet(const std::string&, const std::vector<std::string>&) {}
void XlsxFile::addRow(const std::vector<std::string>&) {}
void XlsxFile::addRow(const std::vector<SheetCell>&) {}
void XlsxFile::commit() {}

}  // namespace pile

#endif
