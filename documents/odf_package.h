// The zip of an OpenDocument file, written front to back: the "mimetype" entry first and stored,
// then the entries one at a time as their bytes come (the XML deflated, images stored), and the
// manifest of them all last. The zip library (minizip) goes back to an entry's local header to
// set its sizes and checksum once the entry is whole, so an entry's bytes wait until then: in
// memory while they are few, beyond that in an unnamed temporary file. A package of any size
// thus takes a few megabytes of memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace pile::documents {

// The temporary file that an entry waits in could not be made, written or read.
class OdfTemporaryFileError : public std::system_error {
  public:
    OdfTemporaryFileError(int error, const std::string& folder)
        : std::system_error(error, std::generic_category(), "temporary file in " + folder),
          m_folder(folder) {}
    const std::string& folder() const { return m_folder; }

  private:
    std::string m_folder;
};

class OdfPackage {
  public:
    // Takes the package's bytes in order. A sink that throws stops the package: the exception
    // comes out of the package's call that was writing.
    using Sink = std::function<void(std::string_view bytes)>;

    // An entry's bytes held in memory before they go to the temporary file.
    static constexpr std::size_t kDefaultMemoryBytes = 4 * 1024 * 1024;

    // Starts the package of `mediaType` ("application/vnd.oasis.opendocument.text") with its
    // "mimetype" entry. Failures of the temporary file throw OdfTemporaryFileError; a broken
    // zip, std::runtime_error.
    OdfPackage(Sink sink, std::string_view mediaType,
               std::size_t memoryBytes = kDefaultMemoryBytes);
    ~OdfPackage();
    OdfPackage(const OdfPackage&) = delete;
    OdfPackage& operator=(const OdfPackage&) = delete;

    // Opens the entry at `path` ("content.xml", "Pictures/1.png"), listed in the manifest with
    // `mediaType`; deflated when `compress`. An entry still open is closed first. `large`: the
    // entry may pass 4 GiB, and gets room for the zip64 sizes.
    void openEntry(const std::string& path, std::string_view mediaType, bool compress,
                   bool large = false);
    void write(std::string_view bytes);
    // Closes the open entry, whose bytes then go to the sink.
    void closeEntry();

    // Writes the manifest and the zip's directory; the sink has every byte when it returns.
    void finish();

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace pile::documents
