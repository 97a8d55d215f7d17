// Zip unpacking. Sections: opening, the checking pass (plan), the writing pass (Writer),
// extract() tying them together. A refusal anywhere is thrown as Refusal and turned into the
// result's error in extract(), after the writer has removed what it made.

#include "ZipArchive.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/archive/EntryPath.hpp"

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {

// Unpacks a zip archive in two passes over one open handle. The first checks the entry count and
// each entry's type, path, depth and declared size, and builds a list without touching the disk.
// Only when the whole list has passed is the target directory made and the second pass run, which
// writes the entries in archive order and holds the real data to the declared sizes. The writer
// shares the result object with extract() and records each file and folder it creates, so that a
// refusal halfway can be undone.
struct Refusal {
    std::string reason;
};

// What the checking pass hands to the writing pass. The entry is reopened by index, not by name,
// so two entries with the same name stay distinct. `name` is the archive's own spelling and serves
// for messages; paths on disk are built from `relative`.
struct PlannedEntry {
    zip_uint64_t index;
    std::string name;
    fs::path relative;
    bool isDirectory;
    std::uint64_t declaredSize;
};

// ---- opening ------------------------------------------------------------------------------

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a std::string before the error object that owns the text is released.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

class OpenZip {
public:
    explicit OpenZip(const fs::path& file) {
        int code = 0;
        // ZIP_CHECKCONS adds consistency checks, so an archive whose records contradict each other
        // already fails here.
        m_zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!m_zip) throw Refusal{"cannot open " + file.string() + " as a zip archive: " + zipErrorText(code)};
    }
    // Closes without writing anything back. When the constructor throws, no destructor runs, so a
    // null handle never gets here.
    ~OpenZip() { zip_discard(m_zip); }
    OpenZip(const OpenZip&) = delete;
    OpenZip& operator=(const OpenZip&) = delete;
    zip_t* get() const { return m_zip; }

private:
    zip_t* m_zip = nullptr;
};

// ---- the checking pass --------------------------------------------------------------------

// The Unix file type an entry was stored with, 0 when the archive does not say.
unsigned unixFileType(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return 0;
    if (system != ZIP_OPSYS_UNIX) return 0;
    // On Unix the upper 16 bits hold the file mode, and the mask strips the permissions: mode
    // 0100644 leaves 0100000, which is S_IFREG.
    return (attributes >> 16) & S_IFMT;
}

PlannedEntry planEntry(zip_t* zip, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // libzip flags which fields it filled in; the name and size may be used only when their flags
    // are set.
    if (zip_stat_index(zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
        throw Refusal{"cannot read entry " + std::to_string(index) + ": " + zip_strerror(zip)};
    const std::string name = stat.name;
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw Refusal{"encrypted entry: " + name};
    const unsigned type = unixFileType(zip, index);
    if (type == S_IFLNK) throw Refusal{"symbolic link entry: " + name};
    // Type 0 means the archive names no Unix type. Such an entry passes, and its name decides
    // below whether it is a folder.
    if (type != 0 && type != S_IFREG && type != S_IFDIR) throw Refusal{"special file entry: " + name};
    const auto relative = archive::entryPath(name);
    if (!relative) throw Refusal{"entry would leave the target directory: " + name};
    // Archives without Unix modes mark a folder by a trailing slash, as in "docs/"; a backslash
    // counts too.
    const bool isDirectory = type == S_IFDIR || name.back() == '/' || name.back() == '\\';
    // The writing pass makes a folder and never reads its entry, so any data in it would be lost
    // silently.
    if (isDirectory && stat.size != 0) throw Refusal{"folder entry with data: " + name};
    return {index, name, *relative, isDirectory, stat.size};
}

// An existing symbolic link on the way to an entry would carry the write anywhere.
void refuseLinksOnTheWay(const fs::path& target, const PlannedEntry& entry) {
    // For a/b/c this looks at target/a, target/a/b and target/a/b/c, and stops at the first that
    // does not exist, since nothing can lie below it. The target itself is not tested.
    fs::path path = target;
    for (const auto& part : entry.relative) {
        path /= part;
        std::error_code ec;
        // symlink_status describes the link itself; fs::status would follow it and the link would
        // go unnoticed.
        const auto status = fs::symlink_status(path, ec);
        if (ec || !fs::exists(status)) return;
        if (fs::is_symlink(status)) throw Refusal{"entry would be written through a symbolic link: " + entry.name};
    }
}

std::string limitText(std::uint64_t limit) {
    return "the archive unpacks to more than " + std::to_string(limit) + " bytes";
}

std::vector<PlannedEntry> plan(zip_t* zip, const fs::path& target, const archive::UnpackOptions& options) {
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0) throw Refusal{"cannot list the archive"};
    // Comes before the reserve below, so a huge entry count cannot ask for the memory first.
    if (static_cast<std::uint64_t>(count) > options.maxEntries)
        throw Refusal{"the archive lists " + std::to_string(count) + " entries, more than " +
                      std::to_string(options.maxEntries)};
    std::vector<PlannedEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        PlannedEntry entry = planEntry(zip, i);
        const auto parts = static_cast<int>(std::distance(entry.relative.begin(), entry.relative.end()));
        // A file's own name is not a folder: a/b/c.txt has three parts but lies two folders deep,
        // while the folder a/b counts two.
        if (parts - (entry.isDirectory ? 0 : 1) > options.maxDepth)
            throw Refusal{"entry lies more than " + std::to_string(options.maxDepth) + " folders deep: " + entry.name};
        // Compares with what is left, since adding first could overflow. `total` never passes the
        // maximum, so the subtraction cannot wrap: with a maximum of 100 and 70 used, an entry of
        // 40 exceeds the 30 left.
        if (entry.declaredSize > options.maxTotalBytes - total) throw Refusal{limitText(options.maxTotalBytes)};
        total += entry.declaredSize;
        refuseLinksOnTheWay(target, entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// ---- the writing pass ---------------------------------------------------------------------

class ZipEntryReader {
public:
    ZipEntryReader(zip_t* zip, const PlannedEntry& entry) : m_file(zip_fopen_index(zip, entry.index, 0)) {
        if (!m_file) throw Refusal{"cannot read entry " + entry.name + ": " + zip_strerror(zip)};
    }
    ~ZipEntryReader() {
        if (m_file) zip_fclose(m_file);
    }
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;
    zip_int64_t read(char* buffer, std::size_t size) { return zip_fread(m_file, buffer, size); }
    std::string errorText() const { return zip_file_strerror(m_file); }
    // Checks the entry's checksum, which libzip tests once the data has been read to its end.
    bool close() { return zip_fclose(std::exchange(m_file, nullptr)) == 0; }

private:
    // Null once close() has run, so the destructor does not close a second time.
    zip_file_t* m_file;
};

// Owns a file descriptor opened for writing. An existing file is emptied, and O_NOFOLLOW makes the
// open fail if the last part of the path is a symbolic link, even one put there after the checking
// pass.
class OutputFile {
public:
    explicit OutputFile(const fs::path& path)
        : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644)) {}
    ~OutputFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    bool isOpen() const { return m_fd >= 0; }
    bool writeAll(const char* data, std::size_t size) {
        // write() may take only part of the data or be interrupted by a signal, so the loop goes
        // on from where it stopped. A return of 0 counts as failure; otherwise the loop might
        // never end.
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    // The result matters, since some file systems report a failed write only on close. The
    // descriptor is given up first, so the destructor leaves it alone.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// Keeps a reference to the caller's result, which must outlive it, and updates its byte count and
// file list while writing.
class Writer {
public:
    Writer(zip_t* zip, fs::path target, std::uint64_t limit, archive::UnpackResult& result)
        : m_zip(zip), m_target(std::move(target)), m_limit(limit), m_result(result) {}

    void makeFolders(const fs::path& relative) {
        fs::path path = m_target;
        for (const auto& part : relative) {
            path /= part;
            std::error_code ec;
            // A symbolic link to a folder does not count as a folder here. create_directory then
            // returns false, possibly without an error code, which is why the message adds the
            // error text only when there is one.
            if (fs::is_directory(fs::symlink_status(path, ec))) continue;
            if (!fs::create_directory(path, ec) || ec)
                throw Refusal{"cannot make folder " + path.string() + (ec ? ": " + ec.message() : "")};
            // Parents are recorded before their children; undo() relies on that order.
            m_madeFolders.push_back(path);
        }
    }

    void writeFile(const PlannedEntry& entry) {
        // An archive need not list its folders as entries, so the parents are made here.
        makeFolders(entry.relative.parent_path());
        const fs::path path = m_target / entry.relative;
        std::error_code ec;
        // Has to be asked before the open, which creates the file.
        const bool existed = fs::exists(fs::symlink_status(path, ec));
        ZipEntryReader reader(m_zip, entry);
        OutputFile out(path);
        if (!out.isOpen()) throw Refusal{"cannot create " + path.string() + ": " + std::strerror(errno)};
        // Recorded before any data is copied, so a half-written file is removed too. A file that
        // was already there is left off the list, and undo() does not delete it.
        if (!existed) m_madeFiles.push_back(path);
        copy(reader, out, entry);
        if (!reader.close()) throw Refusal{"damaged entry: " + entry.name};
        if (!out.close()) throw Refusal{"cannot write " + path.string()};
        // Listed only after the checksum and the close have both succeeded.
        m_result.files.push_back(entry.relative.generic_string());
    }

    // Removes what this unpack made, files first, then folders from the deepest up.
    void undo() {
        // Errors are ignored so that one failed removal does not stop the rest. fs::remove takes
        // only empty folders, so one that has gained other files stays.
        std::error_code ec;
        for (auto it = m_madeFiles.rbegin(); it != m_madeFiles.rend(); ++it) fs::remove(*it, ec);
        for (auto it = m_madeFolders.rbegin(); it != m_madeFolders.rend(); ++it) fs::remove(*it, ec);
        m_result.files.clear();
    }

private:
    // An entry must hold exactly the bytes it declares: the declared sizes are what the limit
    // was checked against before anything was written.
    void copy(ZipEntryReader& reader, OutputFile& out, const PlannedEntry& entry) {
        std::array<char, 64 * 1024> buffer;
        std::uint64_t copied = 0;
        while (true) {
            const zip_int64_t n = reader.read(buffer.data(), buffer.size());
            if (n < 0) throw Refusal{"cannot read entry " + entry.name + ": " + reader.errorText()};
            if (n == 0) {
                // Only too few bytes can be found here, because an excess is refused below as soon
                // as it is read.
                if (copied != entry.declaredSize)
                    throw Refusal{"entry holds other than its declared size: " + entry.name};
                return;
            }
            const auto bytes = static_cast<std::uint64_t>(n);
            copied += bytes;
            // Tested before the chunk is written: with 100 bytes declared, a chunk that brings the
            // count to 130 never reaches the disk.
            if (copied > entry.declaredSize) throw Refusal{"entry holds more than its declared size: " + entry.name};
            // Holds the limit against the bytes really unpacked. As each chunk passes this test
            // before it is added, bytesWritten stays within m_limit and the subtraction cannot
            // wrap.
            if (bytes > m_limit - m_result.bytesWritten) throw Refusal{limitText(m_limit)};
            m_result.bytesWritten += bytes;
            if (!out.writeAll(buffer.data(), static_cast<std::size_t>(n)))
                throw Refusal{"cannot write " + (m_target / entry.relative).string() + ": " + std::strerror(errno)};
        }
    }

    zip_t* m_zip;
    fs::path m_target;
    std::uint64_t m_limit;
    archive::UnpackResult& m_result;
    std::vector<fs::path> m_madeFiles;
    std::vector<fs::path> m_madeFolders;
};

}  // namespace

archive::UnpackResult ZipArchive::extract(const fs::path& zipFile, const fs::path& targetDir,
                                          const archive::UnpackOptions& options) {
    archive::UnpackResult result;
    try {
        const OpenZip zip(zipFile);
        // Runs before the target directory is made, so an archive refused here leaves nothing
        // behind.
        const std::vector<PlannedEntry> entries = plan(zip.get(), targetDir, options);
        std::error_code ec;
        fs::create_directories(targetDir, ec);
        if (ec) throw Refusal{"cannot make " + targetDir.string() + ": " + ec.message()};
        Writer writer(zip.get(), targetDir, options.maxTotalBytes, result);
        try {
            for (const PlannedEntry& entry : entries) {
                if (entry.isDirectory)
                    writer.makeFolders(entry.relative);
                else
                    writer.writeFile(entry);
            }
        } catch (const Refusal&) {
            // Undone here while the writer and its lists still exist; the rethrow then lets the
            // outer handler fill in the error.
            writer.undo();
            throw;
        }
        result.ok = true;
    } catch (const Refusal& refusal) {
        result.ok = false;
        result.error = refusal.reason;
        // undo() has emptied the file list, so with this a failed result reports nothing as
        // unpacked.
        result.bytesWritten = 0;
    }
    return result;
}

}  // namespace engine::sdl
