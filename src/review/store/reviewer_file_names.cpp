/*
 * Turns a reviewer's name into a base name of plain ASCII and back. ReviewerFileNamed starts from
 * a name found in a folder, takes off the extension with ReviewerFileBaseName and decodes the rest
 * with ReviewerOfBaseName, which undoes ReviewerBaseName.
 */
#include "review/store/reviewer_file_names.h"

#include "review/store/review_folder.h"

#include <cstdio>
#include <cstring>

namespace vidadi {

namespace {

constexpr std::size_t kEscapeDigits = 4;

bool IsPlain(char16_t unit) {
  return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
         (unit >= u'0' && unit <= u'9');
}

unsigned HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return static_cast<unsigned>(digit - '0');
  if (digit >= 'a' && digit <= 'f') return static_cast<unsigned>(digit - 'a' + 10);
  if (digit >= 'A' && digit <= 'F') return static_cast<unsigned>(digit - 'A' + 10);
  return 0;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string ReviewerBaseName(const std::u16string& reviewer) {
  std::string name;
  name.reserve(reviewer.size());
  for (const char16_t unit : reviewer) {
    if (IsPlain(unit)) {
      name.push_back(static_cast<char>(unit));
      continue;
    }
    // The unit 0x00E9 becomes "_00E9": five characters and the closing zero fit the buffer. "_" is
    // not plain either and becomes "_005F", so in a name written here an "_" always starts an
    // escape.
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "_%02X%02X", (unit >> 8) & 0xFF, unit & 0xFF);
    name += escaped;
  }
  return name;
}

std::u16string ReviewerOfBaseName(const std::string& baseName) {
  std::u16string reviewer;
  for (std::size_t i = 0; i < baseName.size(); ++i) {
    // In "a_0020b" i is 1 and 6 bytes are left, so the four digits are read as 0x20, a space. i
    // then moves on by 4 and the loop's own step reaches "b".
    if (baseName[i] == '_' && baseName.size() - i > kEscapeDigits) {
      unsigned value = 0;
      for (std::size_t d = 1; d <= kEscapeDigits; ++d)
        value = value * 16 + HexValue(baseName[i + d]);
      reviewer.push_back(static_cast<char16_t>(value));
      i += kEscapeDigits;
      continue;
    }
    // Goes through unsigned char, as a byte above 0x7F would be sign-extended where char is
    // signed.
    reviewer.push_back(static_cast<char16_t>(static_cast<unsigned char>(baseName[i])));
  }
  return reviewer;
}

bool ReviewerFileBaseName(const std::string& fileName, std::string& baseName) {
  const std::size_t extension = std::strlen(kReviewerFileExtension);
  if (fileName.size() < extension || fileName.size() <= 3) return false;
  const std::string tail = fileName.substr(fileName.size() - extension);
  for (std::size_t i = 0; i < extension; ++i)
    if (Lower(tail[i]) != kReviewerFileExtension[i]) return false;
  baseName = fileName.substr(0, fileName.size() - extension);
  return true;
}

std::optional<ReviewerFile> ReviewerFileNamed(const std::string& name) {
  ReviewerFile file;
  if (!ReviewerFileBaseName(name, file.baseName)) return std::nullopt;
  // Location and version are left for whoever lists the folder to fill in.
  file.name = name;
  file.reviewer = ReviewerOfBaseName(file.baseName);
  return file;
}

}  // namespace vidadi
