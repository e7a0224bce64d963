/*
 * Turns dotted text into a list of numbers and orders two such lists. Parse throws on text it does
 * not accept instead of returning a partial version, so the comparison needs no error case.
 */
#include "installer/package/version_number.h"

#include <QRegularExpression>

#include "installer/core/installer_error.h"

namespace patchwell {

namespace {
// At most 999999999 for one component, which fits in 64 bits, so toULongLong in Parse cannot
// overflow.
constexpr qsizetype kMaxDigits = 9;  // a component of more is not a version but a mistake
constexpr qsizetype kMaxParts = 16;
}  // namespace

VersionNumber VersionNumber::Parse(const QString& text, const QString& what) {
  static const QRegularExpression shape(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
  const QStringList parts = text.split(QLatin1Char('.'));
  const bool tooLong = parts.size() > kMaxParts ||
                       std::any_of(parts.begin(), parts.end(),
                                   [](const QString& p) { return p.size() > kMaxDigits; });
  // The pattern also refuses empty components: "8..1" would otherwise split into "8", "" and "1",
  // and the empty one would become 0.
  if (!shape.match(text).hasMatch() || tooLong)
    throw InstallerError(what + " is \"" + text +
                         "\", which is not a version: whole numbers separated by dots, like 8.1.2");
  VersionNumber version;
  for (const QString& part : parts) version.parts_.push_back(part.toULongLong());
  return version;
}

std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
  const std::size_t count = std::max(parts_.size(), other.parts_.size());
  for (std::size_t i = 0; i < count; ++i) {
    // The shorter version is padded with zeros: 8.1 against 8.1.0 compares 0 with 0 in the third
    // place and comes out equal.
    const std::uint64_t mine = i < parts_.size() ? parts_[i] : 0;
    const std::uint64_t theirs = i < other.parts_.size() ? other.parts_[i] : 0;
    if (mine != theirs) return mine <=> theirs;
  }
  return std::strong_ordering::equal;
}

}  // namespace patchwell
