#pragma once
// Dotted version numbers ("8.1.10"), compared component by component as numbers: 8.1.10 is newer
// than 8.1.9, and 8.1 equals 8.1.0.

#include <QString>
#include <compare>
#include <cstdint>
#include <vector>

namespace patchwell {

class VersionNumber {
 public:
  /// Reads `text`, which must be whole numbers separated by single dots. Throws InstallerError
  /// with `what` (where the text came from) when it is not, for example "8.1.x".
  static VersionNumber Parse(const QString& text, const QString& what);

  std::strong_ordering operator<=>(const VersionNumber& other) const;
  bool operator==(const VersionNumber& other) const { return (*this <=> other) == 0; }

 private:
  std::vector<std::uint64_t> parts_;
};

}  // namespace patchwell
