#pragma once
// Matching of texts against like-patterns: "%" any run of characters, "_"
// exactly one, "\" escapes the next one.

#include <cstdint>

namespace vidadi {

bool MatchLikePattern(const char16_t* text, std::int32_t textLength, const char16_t* pattern,
                      std::int32_t patternLength, bool foldCase);

}  // namespace vidadi
