#pragma once
// The single-byte encodings that simple PDF fonts use, as code tables.

#include <array>
#include <cstdint>

namespace vidadi {

using ByteTable = std::array<std::uint8_t, 256>;
using UnicodeTable = std::array<char16_t, 256>;

/// What a font code without a character of its own stands for.
inline constexpr char16_t kNoCharacter = 0x0095;
/// The bullet of the PDF text encoding, given for characters it lacks.
inline constexpr std::uint8_t kPDFTextBullet = 0x80;

/// The Unicode value of each WinAnsiEncoding code; control codes other than
/// line ends and undefined codes hold kNoCharacter.
const UnicodeTable& WinAnsiUnicodes();
/// The same for MacRomanEncoding.
const UnicodeTable& MacRomanUnicodes();
/// PDF text encoding code to the WinAnsiEncoding code of the same character
/// (the bullet 0x95 where WinAnsi lacks it).
const ByteTable& PDFTextToWinAnsi();
/// The same towards MacRomanEncoding (its bullet 0xA5 where it lacks one).
const ByteTable& PDFTextToMacRoman();

}  // namespace vidadi
