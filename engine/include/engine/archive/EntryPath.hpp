#pragma once
// The place an archive entry's name points to, relative to the folder it is unpacked into.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::archive {

// The entry's name as a relative path that stays inside the target, or nothing when it would
// not: empty names, names with a NUL, absolute names ("/a", "\\a", "C:a", "C:/a") and names
// with a ".." component are refused. "\\" is taken as a separator; empty and "." components are
// dropped ("a//./b" is "a/b"). A name of only separators and "." is refused too.
// A ".." inside a component ("1..2.png") is an ordinary name.
std::optional<std::filesystem::path> entryPath(std::string_view name);

}  // namespace engine::archive
