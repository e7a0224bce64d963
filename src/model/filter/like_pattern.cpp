// Like-patterns over UTF-16 units.

#include "model/filter/like_pattern.h"

namespace vidadi {

namespace {

/// Folds the letters of ASCII and Latin-1 to lower case, the texts author
/// names are compared in.
char16_t Fold(char16_t unit) {
  if (unit >= u'A' && unit <= u'Z') return static_cast<char16_t>(unit + (u'a' - u'A'));
  if (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7) return static_cast<char16_t>(unit + 0x20);
  return unit;
}

bool SameUnit(char16_t a, char16_t b, bool foldCase) {
  return foldCase ? Fold(a) == Fold(b) : a == b;
}

bool Match(const char16_t* text, std::int32_t textLength, const char16_t* pattern,
           std::int32_t patternLength, bool foldCase) {
  std::int32_t t = 0;
  std::int32_t p = 0;
  while (p < patternLength) {
    const char16_t unit = pattern[p];
    if (unit == u'\\') {
      if (p + 1 >= patternLength || t >= textLength) return false;
      if (!SameUnit(pattern[p + 1], text[t], foldCase)) return false;
      p += 2;
      ++t;
    } else if (unit == u'_') {
      if (t >= textLength) return false;
      ++p;
      ++t;
    } else if (unit == u'%') {
      while (p < patternLength && pattern[p] == u'%') ++p;
      if (p == patternLength) return true;
      // The rest of the pattern against every suffix, longest first.
      for (std::int32_t start = t; start < textLength; ++start)
        if (Match(text + start, textLength - start, pattern + p, patternLength - p, foldCase))
          return true;
      return false;
    } else {
      if (t >= textLength || !SameUnit(unit, text[t], foldCase)) return false;
      ++p;
      ++t;
    }
  }
  return t == textLength;
}

}  // namespace

bool MatchLikePattern(const char16_t* text, std::int32_t textLength, const char16_t* pattern,
                      std::int32_t patternLength, bool foldCase) {
  return Match(text, textLength, pattern, patternLength, foldCase);
}

}  // namespace vidadi
