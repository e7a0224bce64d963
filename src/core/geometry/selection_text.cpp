/*
 * Collects a selection's text in one TextString: begin, append each chunk, then finish once. Line
 * ends are replaced last, so a pair split between two chunks is still found.
 */
#include "core/geometry/selection_text.h"

#include <string>

namespace vidadi {

namespace {
constexpr char kMark[] = {'\xFE', '\xFF'};
constexpr char kEnd[] = {'\0', '\0'};
}  // namespace

void BeginSelectionText(TextString* text) { TextString::SetCText(text, nullptr, kTextUnicode); }

bool AppendTextChunk(TextString* text, const char* bytes, std::int32_t byteCount) {
  if (bytes == nullptr || byteCount <= 0) return true;
  // A marked, terminated run, which AppendBytes reads as UTF-16 units.
  std::string chunk(kMark, sizeof kMark);
  // Clearing the lowest bit drops an odd last byte: 7 bytes append 6.
  chunk.append(bytes, static_cast<std::size_t>(byteCount) & ~std::size_t{1});
  // A UTF-16 terminator takes two zero bytes.
  chunk.append(kEnd, sizeof kEnd);
  TextString::AppendBytes(text, chunk.data());
  return true;
}

void FinishSelectionText(TextString* text) {
  CTextStringPtr lineEnd(TextString::FromUnicodeZ(u"\r\n"));
  CTextStringPtr carriageReturn(TextString::FromUnicodeZ(u"\r"));
  TextString::ReplaceAll(text, lineEnd.get(), carriageReturn.get());
}

}  // namespace vidadi
