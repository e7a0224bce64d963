#pragma once
// What a search of page text answers: where each occurrence lies.

#include <cstdint>

#include "verd_geometry.h"

/// Only occurrences that are whole words (nothing of a word next to them).
inline constexpr std::uint32_t kVerdTextSearchWholeWords = 0x1;
/// Letters match only in the same case.
inline constexpr std::uint32_t kVerdTextSearchMatchCase = 0x2;
/// AskSearchRedact: each word of the text is searched on its own, not the
/// text as one phrase.
inline constexpr std::uint32_t kVerdTextSearchEachWord = 0x4;

/// One line of one occurrence: its page, the occurrence's number (from 0,
/// in reading order through the document) and the line's quad in page
/// space (upper left, upper right, lower left, lower right).
struct VerdTextHit {
  std::int32_t page;
  std::int32_t occurrence;
  FixedQuad quad;
};
