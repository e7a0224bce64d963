#pragma once
// Bytes as hexadecimal text, the way Stream objects pass them to scripts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vidadi {

/// Two lowercase digits per byte, most significant first.
std::string HexFromBytes(const unsigned char* bytes, std::size_t count);

/// The value of a hexadecimal digit (either case), else -1.
int HexDigitValue(std::uint32_t character);

/// Decodes digits in pairs; other characters are skipped and a last
/// unpaired digit is dropped.
class HexDecoder {
 public:
  /// Feeds one character; answers true when it completed a byte (in `out`).
  bool Feed(std::uint32_t character, unsigned char& out);

 private:
  int high_ = -1;
};

std::vector<unsigned char> BytesFromHex(std::string_view text);

}  // namespace vidadi
