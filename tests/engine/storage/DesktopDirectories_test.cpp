/*
 * Checks which folders a desktop run uses, either by the XDG environment variables or below one
 * given data folder. Each XDG case sets HOME and both XDG variables through guards, calls
 * xdgDirectories while they are in force and compares the resulting paths. The environment belongs
 * to the whole process, so the guards put back what they found before the next case runs.
 */
#include "engine/storage/DesktopDirectories.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) an environment variable for the life of the guard.
class ScopedEnv {
public:
    // Copies the old value before changing it, because setenv may invalidate the pointer from
    // getenv. A variable that was not set leaves m_saved empty, which the destructor reads as
    // "unset it again".
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_saved = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_saved)
            ::setenv(m_name, m_saved->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a pointer, not copied, so the name must outlive the guard; the string literals
    // passed here do.
    const char* m_name;
    std::optional<std::string> m_saved;
};

// In the two optional fields nullopt means the variable is not set, while "" means it is set but
// empty. Both must lead to the defaults below HOME.
struct XdgCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> cacheHome;
    fs::path documents;
    fs::path caches;
};

class XdgDirectories : public testing::TestWithParam<XdgCase> {};

TEST_P(XdgDirectories, followTheBaseDirectoryRules) {
    const auto& c = GetParam();
    const ScopedEnv home("HOME", "/home/kid");
    const ScopedEnv data("XDG_DATA_HOME", c.dataHome);
    const ScopedEnv cache("XDG_CACHE_HOME", c.cacheHome);
    const auto dirs = engine::storage::xdgDirectories("jigsaw", "/opt/jigsaw/resources");
    EXPECT_EQ(dirs.documents, c.documents);
    EXPECT_EQ(dirs.caches, c.caches);
    EXPECT_EQ(dirs.resource, fs::path("/opt/jigsaw/resources"));
    // The user id keeps users of a shared temporary folder apart: user 1000 gets "jigsaw-1000".
    EXPECT_EQ(dirs.temporary, fs::temp_directory_path() / ("jigsaw-" + std::to_string(::getuid())));
}

INSTANTIATE_TEST_SUITE_P(Cases, XdgDirectories,
                         testing::Values(XdgCase{"unset", std::nullopt, std::nullopt, "/home/kid/.local/share/jigsaw",
                                                 "/home/kid/.cache/jigsaw"},
                                         XdgCase{"set", "/data", "/cache", "/data/jigsaw", "/cache/jigsaw"},
                                         XdgCase{"empty", "", "", "/home/kid/.local/share/jigsaw",
                                                 "/home/kid/.cache/jigsaw"},
                                         XdgCase{"relativeIsIgnored", "data", "cache", "/home/kid/.local/share/jigsaw",
                                                 "/home/kid/.cache/jigsaw"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DataDirDirectories, areFoldersOfTheAbsoluteDataDir) {
    const auto dirs = engine::storage::dataDirDirectories("run1", "/res");
    // "run1" is relative, so the expected root is the current directory joined with it.
    const auto root = fs::absolute("run1");
    EXPECT_EQ(dirs.documents, root / "documents");
    EXPECT_EQ(dirs.caches, root / "caches");
    EXPECT_EQ(dirs.temporary, root / "tmp");
    EXPECT_EQ(dirs.resource, fs::path("/res"));
}

}  // namespace
