/*
 * Measures UTF-16 text in a font and wraps it greedily: characters are added until one overflows
 * the width, then the line is cut at the nearest earlier break the pair rules allow. The
 * constructor fixes the text, encoding and widths; the other methods are const and work by
 * position in that text. WrapFrom takes widths from CharWidth and cuts from FindBreakBefore, which
 * steps back through IsBreakAfter. A surrogate pair takes two positions, with its whole width on
 * the first.
 */
#include "appearance/traverse/string_traverser.h"

#include <algorithm>

namespace vidadi {

namespace {

constexpr Fixed kOneEm = Fixed::FromRaw(0x10000);

bool IsZeroWidth(LineBreakClass cls) {
  return cls == kCR || cls == kLF || cls == kBK || cls == kCM;
}

bool IsLineEndClass(LineBreakClass cls) { return cls == kCR || cls == kLF || cls == kBK; }

}  // namespace

CStringTraverser::CStringTraverser(std::u16string text, ZilObj font)
    : text_(std::move(text)),
      encoding_(FontTextEncoding::ForFont(font)),
      widths_(FontWidths::ForFont(font)) {
  // Dropping a leading byte order mark makes position 0 the first real character; offsets and
  // monitor positions count from there.
  if (!text_.empty() && text_.front() == 0xFEFF) text_.erase(0, 1);
}

LineBreakClass CStringTraverser::CharClass(std::int32_t position) const {
  return GetLineBreakClass(text_[static_cast<std::size_t>(position)],
                           encoding_.script == kFontScriptJapanese);
}

bool CStringTraverser::IsMandatoryBreak(std::int32_t position) const {
  return CharClass(position) == kCR;
}

// Affects measuring alone: CharWidth encodes the substituted unit, while WrapFrom cuts its lines
// from text_ as it stands.
char16_t CStringTraverser::SubstitutedUnit(char16_t unit) const {
  // CJK fonts show these signs at their code points in place of the Latin ones.
  switch (encoding_.collection) {
    case FontCollection::kJapanese:
      return unit == u'\\' ? u'\u00A5' : unit;
    case FontCollection::kKorean:
      if (encoding_.unicodeCMap) {
        if (unit == u'\u00A5') return u'\uFFE5';
        if (unit == u'\\') return u'\uFFE6';
        if (unit == u'\u00A3') return u'\uFFE1';
      } else if (!encoding_.kscCMap && unit == u'\\') {
        return u'\uFFE6';
      }
      return unit;
    case FontCollection::kSimplifiedChinese:
      return encoding_.unicodeCMap && unit == u'\u00A3' ? u'\uFFE1' : unit;
    case FontCollection::kOther:
      return unit;
  }
  return unit;
}

Fixed CStringTraverser::CharWidth(std::int32_t position) const {
  const LineBreakClass cls = CharClass(position);
  // A surrogate pair is measured whole at its first unit.
  if (cls == kSL && position > 0 && CharClass(position - 1) == kSH) return Fixed{};
  char16_t second = 0;
  if (cls == kSH && position + 1 < size() && CharClass(position + 1) == kSL)
    second = text_[static_cast<std::size_t>(position + 1)];
  if (!widths_) return kOneEm;
  std::string codes;
  const char16_t unit = SubstitutedUnit(text_[static_cast<std::size_t>(position)]);
  // A character the font's encoding cannot express still takes up room: one em, as when there are
  // no widths.
  if (EncodeCharForFont(encoding_, unit, second, codes) != EncodeStatus::kDone) return kOneEm;
  return widths_->Measure(codes);
}

Fixed CStringTraverser::MeasureFrom(std::int32_t startOffset, bool includeTrailing) const {
  Fixed total{};
  Fixed trailing{};
  for (std::int32_t pos = std::clamp(startOffset, 0, size()); pos < size(); ++pos) {
    const Fixed width = CharWidth(pos);
    total = total + width;
    const LineBreakClass cls = CharClass(pos);
    // Width of the blank run ending here; any visible character resets it. For "ab" plus two
    // blanks at 0.5 em each, total is 2.0 and trailing 1.0, so the trimmed width is 1.0.
    trailing = cls == kSP || IsZeroWidth(cls) ? trailing + width : Fixed{};
  }
  return includeTrailing ? total : total - trailing;
}

bool CStringTraverser::IsBreakAfter(std::int32_t lower, std::int32_t before) const {
  const std::int32_t after = std::min(before + 1, size());
  bool blanks = false;
  // The classes on either side, looking through blanks.
  std::int32_t b = before;
  LineBreakClass beforeClass = kSP;
  while (b > lower) {
    beforeClass = CharClass(b);
    if (beforeClass != kSP) break;
    --b;
    blanks = true;
  }
  // The line's first character is not used as the left side of a pair, so with nothing but blanks
  // after it, or nothing at all, the answer rests on whether the character at before is a blank.
  if (b <= lower) beforeClass = kSP;
  std::int32_t a = after;
  LineBreakClass afterClass = kSP;
  while (a < size()) {
    afterClass = CharClass(a);
    if (afterClass != kSP) break;
    ++a;
    blanks = true;
  }
  if (a >= size()) afterClass = kSP;

  if (beforeClass == kSP || afterClass == kSP) return CharClass(before) == kSP;
  if ((beforeClass == kSH && afterClass == kSL) || (beforeClass == kCR && afterClass == kLF))
    return false;
  if (IsLineEndClass(beforeClass)) return true;
  if (IsLineEndClass(afterClass)) return false;
  switch (PairRule(beforeClass, afterClass)) {
    case PairBreak::kAllowed:
      return true;
    case PairBreak::kOnlyAfterBlanks:
      return blanks;
    case PairBreak::kProhibited:
      return false;
  }
  return false;
}

std::int32_t CStringTraverser::FindBreakBefore(std::int32_t lower, std::int32_t position) const {
  while (position >= lower && !IsBreakAfter(lower, position)) --position;
  // When no break is found, position has run down to lower - 1, so this gives lower.
  return position + 1;
}

std::int32_t CStringTraverser::WrapFrom(std::vector<std::u16string>* lines, Fixed width,
                                        std::int32_t startOffset, std::int32_t lineLimit,
                                        WrapMonitor* monitor) const {
  std::int32_t pos = std::clamp(startOffset, 0, size());
  // An empty rest still makes one empty line, whatever lineLimit is, and the monitor's answer is
  // not consulted.
  if (pos == size()) {
    if (monitor) {
      monitor->LineFound(pos, pos, 0);
      monitor->Finished(1);
    }
    if (lines) lines->emplace_back();
    return 1;
  }
  std::int32_t lineStart = pos;
  std::int32_t lineIndex = 0;
  Fixed lineWidth{};
  const auto limited = [&] { return lineLimit != 0 && lineIndex >= lineLimit; };
  // Hands a line on; false when the monitor stopped the wrapping.
  const auto emit = [&](std::int32_t end, std::int32_t resume) {
    if (monitor) {
      const bool go = monitor->LineFound(lineStart, end, lineIndex);
      monitor->LineDone(lineStart, end, lineIndex);
      // A line at which the monitor stops has been reported to it, but is neither appended to
      // lines nor counted.
      if (!go) {
        if (resume < size()) monitor->Stopped(resume, lineIndex);
        return false;
      }
    }
    if (lines)
      lines->push_back(text_.substr(static_cast<std::size_t>(lineStart),
                                    static_cast<std::size_t>(end - lineStart)));
    ++lineIndex;
    lineWidth = Fixed{};
    lineStart = end;
    return true;
  };

  while (pos < size() && !limited()) {
    const LineBreakClass cls = CharClass(pos);
    const Fixed w = IsZeroWidth(cls) ? Fixed{} : CharWidth(pos);
    if (IsMandatoryBreak(pos)) {
      ++pos;
      if (!emit(pos, pos)) return lineIndex;
      continue;
    }
    lineWidth = lineWidth + w;
    if (lineWidth <= width) {
      ++pos;
      continue;
    }
    // With 1 em characters and width 4, "ab cd" overflows at d (position 4). The break after the
    // blank gives 3, so the line is "ab " and c is measured again on the next one. Without a break
    // pos stays put and the word is cut there.
    const std::int32_t found = FindBreakBefore(lineStart, pos - 1);
    if (found > lineStart) pos = found;
    // Blanks and zero-width characters after the cut stay on this line even past the width: at
    // width 4, "abcd ef" breaks after d, and the line becomes "abcd " with e starting the next.
    while (pos < size()) {
      const LineBreakClass next = CharClass(pos);
      if (next == kSP || IsZeroWidth(next)) {
        ++pos;
        continue;
      }
      if (pos == lineStart) ++pos;  // every line holds at least one character
      break;
    }
    if (!emit(pos, pos + 1)) return lineIndex;
  }
  // Emits the remainder after the last cut. There is none after a final carriage return, and once
  // lineLimit is reached the rest is left out.
  if (pos > lineStart && !limited()) emit(pos, pos);
  if (monitor) monitor->Finished(lineIndex);
  return lineIndex;
}

}  // namespace vidadi
