// The ODF zip through minizip, over an output that holds back the entry being written.
#include "documents/odf_package.h"

#include <zip.h>

#include <QDateTime>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "books/pile_archive.h"

namespace pile::documents {

namespace {

// The zip's bytes on their way to the sink. Those from the local header of the entry being
// written on form a window that the zip library may go back into (to set the entry's sizes and
// checksum); release() hands the window to the sink once the entry is closed. The window is
// kept in memory up to a limit, then in a temporary file.
class ZipOutput {
  public:
    ZipOutput(OdfPackage::Sink sink, std::size_t memoryBytes)
        : m_sink(std::move(sink)), m_memoryLimit(memoryBytes) {}
    ~ZipOutput() {
        if (m_file) std::fclose(m_file);
    }
    ZipOutput(const ZipOutput&) = delete;
    ZipOutput& operator=(const ZipOutput&) = delete;

    void write(const void* data, std::size_t size) {
        if (m_discard) {
            m_position += size;
            return;
        }
        if (m_position < m_base) throw std::logic_error("zip output: write before the window");
        const std::uint64_t offset = m_position - m_base;
        if (!m_spilled && offset + size > m_memoryLimit) spill();
        if (m_spilled) {
            seekFile(offset);
            if (size > 0 && std::fwrite(data, 1, size, m_file) != size) throwErrno();
        } else {
            if (offset + size > m_memory.size()) m_memory.resize(std::size_t(offset + size));
            if (size > 0) std::memcpy(m_memory.data() + offset, data, size);
        }
        m_size = std::max(m_size, offset + size);
        m_position += size;
    }

    std::uint64_t tell() const { return m_position; }

    // Only within the window, or to its end.
    bool seek(std::uint64_t position) {
        if (!m_discard && (position < m_base || position > m_base + m_size)) return false;
        m_position = position;
        return true;
    }
    std::uint64_t end() const { return m_base + m_size; }

    // Hands the window's bytes to the sink; the next window starts where it ended.
    void release() {
        if (m_discard) return;
        if (m_spilled) {
            if (std::fflush(m_file) != 0) throwErrno();
            seekFile(0);
            std::string chunk;
            for (std::uint64_t left = m_size; left > 0;) {
                chunk.resize(std::size_t(std::min<std::uint64_t>(left, 1 << 20)));
                if (std::fread(chunk.data(), 1, chunk.size(), m_file) != chunk.size()) throwErrno();
                m_sink(chunk);
                left -= chunk.size();
            }
            m_spilled = false;
        } else if (m_size > 0) {
            m_sink(std::string_view(m_memory.data(), std::size_t(m_size)));
        }
        m_memory.clear();
        m_base += m_size;
        m_size = 0;
        m_position = m_base;
    }

    // Nothing more goes to the sink (a package given up).
    void discard() { m_discard = true; }

    // A failure met inside the zip library's call, thrown once the call has returned.
    std::exception_ptr failure;

  private:
    [[noreturn]] void throwErrno() const {
        throw OdfTemporaryFileError(errno ? errno : EIO, m_folder);
    }

    void spill() {
        if (!m_file) {
            m_file = openTemporaryFile(m_folder);
            if (!m_file) throwErrno();
        }
        seekFile(0);
        if (m_size > 0 && std::fwrite(m_memory.data(), 1, std::size_t(m_size), m_file) != m_size)
            throwErrno();
        m_memory.clear();
        m_memory.shrink_to_fit();
        m_spilled = true;
    }

    void seekFile(std::uint64_t offset) {
#ifdef _WIN32
        if (_fseeki64(m_file, static_cast<long long>(offset), SEEK_SET) != 0) throwErrno();
#else
        if (fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0) throwErrno();
#endif
    }

    OdfPackage::Sink m_sink;
    std::size_t m_memoryLimit;
    std::string m_memory;         // the window, while it is in memory
    std::FILE* m_file = nullptr;  // the window beyond the limit; kept for the next ones
    std::string m_folder;         // of the file, for the messages
    bool m_spilled = false;
    bool m_discard = false;
    std::uint64_t m_base = 0;  // bytes handed to the sink
    std::uint64_t m_size = 0;  // of the window
    std::uint64_t m_position = 0;
};

// minizip's file functions over a ZipOutput (the `opaque` pointer). Exceptions never pass
// through the library's C code: they are kept and the call reports a failure.
voidpf ZCALLBACK openOutput(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK readOutput(voidpf, voidpf, void*, uLong) { return 0; }

uLong ZCALLBACK writeOutput(voidpf opaque, voidpf, const void* data, uLong size) {
    auto* output = static_cast<ZipOutput*>(opaque);
    if (output->failure) return 0;
    try {
        output->write(data, size);
    } catch (...) {
        output->failure = std::current_exception();
        return 0;
    }
    return size;
}

ZPOS64_T ZCALLBACK tellOutput(voidpf opaque, voidpf) {
    return static_cast<ZipOutput*>(opaque)->tell();
}

long ZCALLBACK seekOutput(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
    auto* output = static_cast<ZipOutput*>(opaque);
    std::uint64_t position = offset;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) position += output->tell();
    if (origin == ZLIB_FILEFUNC_SEEK_END) position += output->end();
    return output->seek(position) ? 0 : -1;
}

int ZCALLBACK closeOutput(voidpf, voidpf) { return 0; }

int ZCALLBACK errorOutput(voidpf opaque, voidpf) {
    return static_cast<ZipOutput*>(opaque)->failure ? 1 : 0;
}

std::string xmlAttribute(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

struct OdfPackage::State {
    State(Sink sink, std::size_t memoryBytes) : output(std::move(sink), memoryBytes) {}

    // Throws what a call of the library met, or a plain failure of the zip.
    void check(int result) {
        if (output.failure) std::rethrow_exception(std::exchange(output.failure, nullptr));
        if (result != ZIP_OK)
            throw std::runtime_error("the ODF package could not be written (zip error " +
                                     std::to_string(result) + ")");
    }

    ZipOutput output;
    zipFile zip = nullptr;
    zip_fileinfo info{};
    bool open = false;
    bool finished = false;
    std::string mediaType;
    std::vector<std::pair<std::string, std::string>> entries;  // path, media type
};

OdfPackage::OdfPackage(Sink sink, std::string_view mediaType, std::size_t memoryBytes)
    : m_state(std::make_unique<State>(std::move(sink), memoryBytes)) {
    State& s = *m_state;
    s.mediaType = mediaType;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openOutput;
    functions.zread_file = readOutput;
    functions.zwrite_file = writeOutput;
    functions.ztell64_file = tellOutput;
    functions.zseek64_file = seekOutput;
    functions.zclose_file = closeOutput;
    functions.zerror_file = errorOutput;
    functions.opaque = &s.output;
    s.zip = zipOpen2_64("odf", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!s.zip) s.check(ZIP_ERRNO);
    // The entries' time: when the package is made.
    const QDateTime now = QDateTime::currentDateTime();
    s.info.tmz_date.tm_year = uInt(std::clamp(now.date().year(), 1980, 2107));
    s.info.tmz_date.tm_mon = uInt(now.date().month() - 1);
    s.info.tmz_date.tm_mday = uInt(now.date().day());
    s.info.tmz_date.tm_hour = uInt(now.time().hour());
    s.info.tmz_date.tm_min = uInt(now.time().minute());
    s.info.tmz_date.tm_sec = uInt(now.time().second());
    // The media type first, stored, without extra fields: what identifies an ODF file.
    openEntry("mimetype", {}, false);
    write(mediaType);
    closeEntry();
}

OdfPackage::~OdfPackage() {
    if (!m_state->zip) return;
    // A package given up: the library frees its memory, and the sink gets nothing more.
    m_state->output.discard();
    zipClose(m_state->zip, nullptr);
}

void OdfPackage::openEntry(const std::string& path, std::string_view mediaType, bool compress,
                           bool large) {
    State& s = *m_state;
    if (s.open) closeEntry();
    s.check(zipOpenNewFileInZip64(s.zip, path.c_str(), &s.info, nullptr, 0, nullptr, 0, nullptr,
                                  compress ? Z_DEFLATED : 0, compress ? Z_DEFAULT_COMPRESSION : 0,
                                  large ? 1 : 0));
    s.open = true;
    if (!mediaType.empty()) s.entries.emplace_back(path, mediaType);
}

void OdfPackage::write(std::string_view bytes) {
    State& s = *m_state;
    if (!s.open) throw std::logic_error("OdfPackage::write without an open entry");
    // The library takes at most 4 GiB a call.
    constexpr std::size_t kMost = 1u << 30;
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), kMost);
        s.check(zipWriteInFileInZip(s.zip, bytes.data(), unsigned(n)));
        bytes.remove_prefix(n);
    }
}

void OdfPackage::closeEntry() {
    State& s = *m_state;
    if (!s.open) return;
    s.open = false;
    s.check(zipCloseFileInZip(s.zip));
    s.output.release();
}

void OdfPackage::finish() {
    State& s = *m_state;
    if (s.finished) return;
    closeEntry();
    std::string manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
        "manifest:media-type=\"" +
        xmlAttribute(s.mediaType) + "\"/>\n";
    for (const auto& [path, type] : s.entries)
        manifest += " <manifest:file-entry manifest:full-path=\"" + xmlAttribute(path) +
                    "\" manifest:media-type=\"" + xmlAttribute(type) + "\"/>\n";
    manifest += "</manifest:manifest>\n";
    openEntry("META-INF/manifest.xml", {}, true);
    write(manifest);
    closeEntry();
    const zipFile zip = std::exchange(s.zip, nullptr);
    s.check(zipClose(zip, nullptr));
    s.output.release();
    s.finished = true;
}

}  // namespace pile::documents
