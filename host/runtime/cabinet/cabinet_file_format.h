#pragma once
// The file form of a cabinet: versioned, line-based UTF-8 text.
//
//   verdant-cabinet 1
//   int "count" 3
//   double "ratio" 0.1
//   cabinet "nested" {
//     text "title" "\xfe\xff\x00A"
//   }
//
// One entry per line: type word, quoted key, value. Strings and texts are
// quoted bytes with \\ \" \n \r \t and \xHH escapes, so every byte survives;
// doubles use the shortest form that reads back exactly, in the C locale;
// atoms are written by name. Pointer entries are process-local and left out.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/cabinet/cabinet.h"

namespace verdant {

inline constexpr std::string_view kCabinetFileMagic = "verdant-cabinet";
inline constexpr int kCabinetFileVersion = 1;

/// A file that is not a cabinet this host can read; says where and why.
class CabinetFormatError : public std::runtime_error {
 public:
  CabinetFormatError(std::size_t line, const std::string& why);
  std::size_t line() const { return line_; }

 private:
  std::size_t line_;
};

std::string FormatCabinet(const Cabinet& cabinet);
/// Raises CabinetFormatError for damaged, truncated or newer contents.
std::unique_ptr<Cabinet> ParseCabinet(std::string_view text);

/// What could be read of a damaged file, and where and why the rest was not.
struct SalvagedCabinet {
  std::unique_ptr<Cabinet> cabinet;
  std::vector<std::string> problems;  // "line N: why", in file order
};
/// Reads every entry that parses: an entry that does not is left out (with
/// its nested lines), a newer version is read as far as it reads as this
/// one, and a file that ends early keeps what came before.
SalvagedCabinet SalvageCabinet(std::string_view text);

}  // namespace verdant
