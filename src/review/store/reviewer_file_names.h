#pragma once
// The file a folder review keeps one reviewer's comments in: the reviewer's
// name written with letters and digits only, so that any name makes a
// portable file name, and read back from the file name again.

#include <string>

namespace vidadi {

inline constexpr const char kReviewerFileExtension[] = ".fdf";

/// Each UTF-16 unit that is an ASCII letter or digit stays; any other
/// becomes "_" and its four hexadecimal digits, high byte first. No
/// extension.
std::string ReviewerBaseName(const std::u16string& reviewer);
/// The reviewer a base name stands for: "_" with the four characters after
/// it is one unit (a character that is no hexadecimal digit counts as 0); an
/// "_" with fewer than four characters after it stands for itself; every
/// other byte is the unit of that value.
std::u16string ReviewerOfBaseName(const std::string& baseName);
/// The base name of a reviewer file's name: the name less ".fdf" in any
/// letter case; none for a name of four bytes or less or another extension.
bool ReviewerFileBaseName(const std::string& fileName, std::string& baseName);

}  // namespace vidadi
