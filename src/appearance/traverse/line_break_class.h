#pragma once
// Line-breaking classes of UTF-16 code units and the pair rules between them
// (the classes and example pair table of Unicode Standard Annex #14).

#include <cstdint>

namespace vidadi {

enum LineBreakClass : std::uint8_t {
  kOP = 0,
  kCL = 1,
  kQU = 2,
  kGL = 3,
  kNS = 4,
  kEX = 5,
  kSY = 6,
  kIS = 7,
  kPR = 8,
  kPO = 9,
  kNU = 10,
  kAL = 11,
  kID = 12,
  kIN = 13,
  kHY = 14,
  kBA = 15,
  kBB = 16,
  kB2 = 17,
  kZW = 18,
  kCM = 19,
  kSP = 21,
  kCR = 22,
  kLF = 23,
  kBK = 24,
  kSH = 25,  // high surrogate
  kSL = 26,  // low surrogate
};

/// The classes the pair table covers (OP to CM).
inline constexpr int kPairClassCount = 20;

/// What the pair table allows between two neighbouring classes.
enum class PairBreak : std::uint8_t {
  kAllowed = 0,
  kProhibited = 1,
  kOnlyAfterBlanks = 2,
};

/// The class of a code unit; `japanese` applies the classes of Japanese
/// fonts, in which small kana and some marks may not start a line.
LineBreakClass GetLineBreakClass(char16_t unit, bool japanese);

/// The rule between classes below kPairClassCount (others count as AL).
PairBreak PairRule(LineBreakClass before, LineBreakClass after);

}  // namespace vidadi
