#pragma once
// Real write failures for tests, made by the operating system rather than faked in the code
// under test, so every way the game writes a file (the engine's atomic write on the loop or on
// the storage's worker thread, a download, a copy) meets them alike:
//
//   ReadOnlyFolder  the folder's mode is r-x for everybody: creating or renaming a file in it
//                   fails with EACCES, as on a read-only medium. Root passes permission checks,
//                   so a root process also runs as an unprivileged user (every thread of it)
//                   while the guard lives; then every folder that only root may write is
//                   unwritable too, which a test of the documents folder does not mind.
//   UnreadableFile  a file whose mode is 000, which the process (also as root) cannot read.
//   FullDisk        the process may write no byte into any file (the file-size limit is 0 and
//                   SIGXFSZ is ignored): a file can still be created, but every write into it
//                   fails with EFBIG, as with ENOSPC on a full disk.
//
// Both undo themselves when destroyed.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <utility>

namespace test {

// While it lives, a root process runs as an unprivileged user (every thread of it). The real
// and saved user stay root, so the effective one can come back.
class UnprivilegedUser {
public:
    UnprivilegedUser() : m_wasRoot(::geteuid() == 0 && ::seteuid(kNobody) == 0) {}
    ~UnprivilegedUser() {
        if (m_wasRoot) (void)::seteuid(0);
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_wasRoot;
};

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
        struct stat st {};
        ::stat(m_folder.c_str(), &st);
        m_mode = st.st_mode & 07777;
        ::chmod(m_folder.c_str(), 0555);
        m_user.emplace();
    }
    ~ReadOnlyFolder() {
        m_user.reset();
        ::chmod(m_folder.c_str(), m_mode);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path m_folder;
    mode_t m_mode = 0755;
    std::optional<UnprivilegedUser> m_user;
};

// A file that exists but cannot be read: its mode is 000, and a root process runs as an
// unprivileged user while the guard lives (as ReadOnlyFolder does). Its folder is opened to
// everybody meanwhile, so the game could still write over the file if it tried.
class UnreadableFile {
public:
    explicit UnreadableFile(std::filesystem::path file) : m_file(std::move(file)) {
        struct stat st {};
        ::stat(m_file.c_str(), &st);
        m_mode = st.st_mode & 07777;
        ::stat(m_file.parent_path().c_str(), &st);
        m_folderMode = st.st_mode & 07777;
        ::chmod(m_file.parent_path().c_str(), 0777);
        ::chmod(m_file.c_str(), 0);
        m_user.emplace();
    }
    ~UnreadableFile() {
        m_user.reset();
        ::chmod(m_file.c_str(), m_mode);
        ::chmod(m_file.parent_path().c_str(), m_folderMode);
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    std::filesystem::path m_file;
    mode_t m_mode = 0644;
    mode_t m_folderMode = 0755;
    std::optional<UnprivilegedUser> m_user;
};

class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_saved;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        ::signal(SIGXFSZ, m_previousHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_saved{};
    sighandler_t m_previousHandler = SIG_DFL;
};

}  // namespace test
