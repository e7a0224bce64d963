/*
 * Cuts a dimension line's text at its first run of breaks and puts a label back in front with one
 * CR, so the label can change while the measurement's text is kept.
 */
#include "handlers/shapes/dimension_label.h"

namespace vidadi {

namespace {
bool IsBreak(char16_t unit) { return unit == u'\r' || unit == u'\n'; }
}  // namespace

DimensionLabel SplitDimensionLabel(std::u16string_view text) {
  std::size_t end = 0;
  while (end < text.size() && !IsBreak(text[end])) ++end;
  if (end == 0 || end == text.size()) return {u"", std::u16string(text)};
  // "Hall\r\n 5 m" gives end 4 and from 7, so the parts are "Hall" and "5 m".
  std::size_t from = end;
  while (from < text.size() && (IsBreak(text[from]) || text[from] == u' ')) ++from;
  return {std::u16string(text.substr(0, end)), std::u16string(text.substr(from))};
}

std::u16string JoinDimensionLabel(std::u16string_view label, std::u16string_view rest) {
  std::u16string joined(label);
  joined += u'\r';
  joined += rest;
  return joined;
}

}  // namespace vidadi
