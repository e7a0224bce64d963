#pragma once
// The string resources of a resource folder: strings/en.txt, one
// "KEY = text" per line, read once per folder (again when the file changes).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace verdant {

/// The strings of one file, parsed; raises kErrBadParameter naming the file
/// and line of a malformed entry.
std::map<std::string, std::string, std::less<>> ParseStringFile(const std::filesystem::path& file);

/// The UTF-8 string of a key in a resource folder, or none. A folder
/// without a strings file has no strings.
std::optional<std::string> FindResourceString(const std::filesystem::path& folder,
                                              std::string_view key);

/// The strings file of a resource folder.
std::filesystem::path StringFileOf(const std::filesystem::path& folder);

}  // namespace verdant
