/*
 * Creates, edits, compares and exports text objects that hold UTF-16 units plus a language and a
 * country code. Incoming bytes in PDF, script or Unicode form are decoded into units once, and the
 * exports encode from those units again. Results reach callers in two ways: const pointers stay
 * owned by the text, while non-const blocks belong to the caller, who must free them. Operations
 * on an existing text, apart from destroying it, first pass the handle through TextOf together
 * with the operation's name.
 */
#include "host/runtime/text/host_text_ops.h"

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/runtime/core/served_memory.h"
#include "host/runtime/text/host_text_record.h"
#include "host/runtime/text/pdf_text_string.h"
#include "host/runtime/text/script_codec.h"
#include "host/runtime/text/text_errors.h"
#include "host/runtime/text/unicode_formats.h"

namespace verdant::host_texts {

namespace {

// Keys of the byte forms a text keeps for its callers.
enum HandedOutForm { kEncodedForm = 1, kScriptForm = 2 };

// Returns its argument so the check can sit inside a call. Sized inputs need a non-null pointer
// too, even when their byte count is 0.
const char* CheckedBytes(const char* bytes, const char* operation) {
  if (bytes == nullptr)
    RaiseTextError(kErrBadParameter, std::string(operation) + ": no bytes given");
  return bytes;
}

/// A host block holding the bytes; freed by the caller with VerdSupport.Free.
char* NewBlock(const std::string& bytes) {
  // Copies exactly the bytes given and adds no terminator, so callers must have put one into the
  // string already.
  auto* block = static_cast<char*>(AllocateBlock(bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

// Keeps the language and country found in the PDF string; the script and Unicode constructors set
// neither.
SXText FromPDFText(std::string_view bytes) {
  DecodedPDFText decoded = DecodePDFText(bytes);
  SXText text = NewTextObject(std::move(decoded.units));
  text->language = decoded.language;
  text->country = decoded.country;
  return text;
}

std::string ScriptBytes(SXText text, std::int32_t script, const char* operation) {
  bool lost = false;
  std::string bytes = EncodeScript(TextOf(text, operation).units, script, lost);
  // The terminator becomes part of the string's size, so NewBlock copies it along: three encoded
  // bytes give a block of four.
  bytes.push_back('\0');
  return bytes;
}

// The text keeps one string per pair of form and code, so equal codes in the two forms do not
// displace each other. Asking again for the same pair encodes afresh and replaces the string,
// which ends the use of the pointer returned earlier.
const char* KeptBytes(SXText text, HandedOutForm form, std::int32_t code, const char* operation) {
  std::string bytes = ScriptBytes(text, code, operation);
  return text->handedOut.insert_or_assign({form, code}, std::move(bytes)).first->second.c_str();
}

std::int32_t Sign(std::int32_t value) { return (value > 0) - (value < 0); }

}  // namespace

SXText NewText() { return NewTextObject({}); }

// Pointers from TextUnicode, TextEncodedBytes and TextScriptBytes end with the text. A null handle
// does nothing.
void DestroyText(SXText text) { delete text; }

// Copies units, language and country but not the kept byte forms, so pointers handed out by the
// source still depend on the source alone.
SXText DuplicateText(SXText text) {
  const SXTextRec& source = TextOf(text, "DuplicateText");
  SXText copy = NewTextObject(source.units);
  copy->language = source.language;
  copy->country = source.country;
  return copy;
}

SXText TextFromString(const char* pdfText) {
  CheckedBytes(pdfText, "TextFromString");
  return FromPDFText(std::string_view(pdfText, PDFTextLength(pdfText)));
}

SXText TextFromSizedString(const char* pdfText, std::size_t byteCount) {
  return FromPDFText(std::string_view(CheckedBytes(pdfText, "TextFromSizedString"), byteCount));
}

SXText TextFromEncodedBytes(const char* bytes, std::int32_t encoding) {
  return TextFromScriptBytes(CheckedBytes(bytes, "TextFromEncodedBytes"), encoding);
}

SXText TextFromSizedEncodedBytes(const char* bytes, std::size_t byteCount, std::int32_t encoding) {
  return TextFromSizedScriptBytes(CheckedBytes(bytes, "TextFromSizedEncodedBytes"), byteCount,
                                  encoding);
}

// Reads up to the first 0 byte, whereas the sized variant takes exactly byteCount bytes, zeros
// included.
SXText TextFromScriptBytes(const char* bytes, std::int32_t script) {
  CheckedBytes(bytes, "TextFromScriptBytes");
  return NewTextObject(DecodeScript(bytes, script));
}

SXText TextFromSizedScriptBytes(const char* bytes, std::size_t byteCount, std::int32_t script) {
  CheckedBytes(bytes, "TextFromSizedScriptBytes");
  return NewTextObject(DecodeScript(std::string_view(bytes, byteCount), script));
}

SXText TextFromUnicode(const void* units, std::int16_t format) {
  // The format is checked first because TerminatedLength needs it to find the end of the units.
  const UnicodeFormat checked = CheckedUnicodeFormat(format, "TextFromUnicode");
  CheckedBytes(static_cast<const char*>(units), "TextFromUnicode");
  return NewTextObject(DecodeUnicode(units, TerminatedLength(units, checked), checked));
}

SXText TextFromSizedUnicode(const void* units, std::size_t byteCount, std::int16_t format) {
  const UnicodeFormat checked = CheckedUnicodeFormat(format, "TextFromSizedUnicode");
  CheckedBytes(static_cast<const char*>(units), "TextFromSizedUnicode");
  return NewTextObject(DecodeUnicode(units, byteCount, checked));
}

void SetTextFromSizedUnicode(SXText text, const void* units, std::size_t byteCount,
                             std::int16_t format) {
  SXTextRec& target = TextOf(text, "SetTextFromSizedUnicode");
  const UnicodeFormat checked = CheckedUnicodeFormat(format, "SetTextFromSizedUnicode");
  CheckedBytes(static_cast<const char*>(units), "SetTextFromSizedUnicode");
  // Decoding finishes before the units are replaced, so the input may point into this text's own
  // units.
  target.SetUnits(DecodeUnicode(units, byteCount, checked));
}

SXText TextFromInt(std::int32_t number) { return NewTextObject(FromUTF8(std::to_string(number))); }

SXText TextFromInt2(std::int32_t number) { return TextFromInt(number); }

char* TextPDFBytes(SXText text, std::size_t* byteCount) {
  const SXTextRec& source = TextOf(text, "TextPDFBytes");
  std::string bytes = EncodePDFText(source.units, source.language, source.country);
  // The count is taken before the zeros are appended, so it covers the encoded string only.
  if (byteCount != nullptr) *byteCount = bytes.size();
  bytes.append(2, '\0');  // one or two 0 bytes, whichever the form needs
  return NewBlock(bytes);
}

const char* TextEncodedBytes(SXText text, std::int32_t encoding) {
  return KeptBytes(text, kEncodedForm, encoding, "TextEncodedBytes");
}

const char* TextScriptBytes(SXText text, std::int32_t script) {
  return KeptBytes(text, kScriptForm, script, "TextScriptBytes");
}

char* CopyTextEncodedBytes(SXText text, std::int32_t encoding) {
  return NewBlock(ScriptBytes(text, encoding, "CopyTextEncodedBytes"));
}

char* CopyTextScriptBytes(SXText text, std::int32_t script) {
  return NewBlock(ScriptBytes(text, script, "CopyTextScriptBytes"));
}

// Points straight into the text's units without a copy; it must not be used after the units
// change.
const char16_t* TextUnicode(SXText text) { return TextOf(text, "TextUnicode").units.c_str(); }

void* TextBytes(SXText text, std::int16_t format, std::size_t* byteCount) {
  const SXTextRec& source = TextOf(text, "TextBytes");
  const UnicodeFormat checked = CheckedUnicodeFormat(format, "TextBytes");
  const std::string bytes = EncodeUnicodeTerminated(source.units, checked);
  // The block includes the terminator but the reported count does not.
  if (byteCount != nullptr) *byteCount = bytes.size() - TerminatorSize(checked);
  return NewBlock(bytes);
}

bool TextIsEmpty(SXText text) { return TextOf(text, "TextIsEmpty").units.empty(); }

void AppendText(SXText text, SXText source) {
  SXTextRec& target = TextOf(text, "AppendText");
  const std::u16string added = TextOf(source, "AppendText").units;  // source may be text
  target.SetUnits(target.units + added);
}

std::int32_t CompareText(SXText a, SXText b) {
  const auto& left = TextOf(a, "CompareText").units;
  const auto& right = TextOf(b, "CompareText").units;
  // The last argument selects code point order: U+FF61 sorts before U+10000, though the latter's
  // first surrogate, 0xD800, is the smaller unit. Explicit lengths let embedded zeros take part.
  return Sign(u_strCompare(
      reinterpret_cast<const UChar*>(left.data()), static_cast<int32_t>(left.size()),
      reinterpret_cast<const UChar*>(right.data()), static_cast<int32_t>(right.size()), true));
}

std::int32_t CompareText2(SXText a, SXText b) {
  const auto& left = TextOf(a, "CompareText2").units;
  const auto& right = TextOf(b, "CompareText2").units;
  // ICU does nothing when handed a status that already holds a failure, so it must start at zero.
  UErrorCode status = U_ZERO_ERROR;
  const int32_t order = u_strCaseCompare(
      reinterpret_cast<const UChar*>(left.data()), static_cast<int32_t>(left.size()),
      reinterpret_cast<const UChar*>(right.data()), static_cast<int32_t>(right.size()),
      U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER, &status);
  if (U_FAILURE(status)) RaiseTextError(kErrGeneral, "CompareText2: cannot compare the texts");
  return Sign(order);
}

void ReplaceInText(SXText text, const char* placeholder, SXText replacement) {
  SXTextRec& target = TextOf(text, "ReplaceInText");
  const std::u16string find = FromUTF8(CheckedBytes(placeholder, "ReplaceInText"));
  const std::u16string with = TextOf(replacement, "ReplaceInText").units;
  // Replaces the first occurrence only. An empty placeholder would match at position 0 and insert
  // the replacement there, so it counts as not found.
  const std::size_t at = find.empty() ? std::u16string::npos : target.units.find(find);
  if (at == std::u16string::npos) return;
  std::u16string units = target.units;
  units.replace(at, find.size(), with);
  target.SetUnits(std::move(units));
}

void ReplaceAllInText(SXText text, SXText find, SXText replacement) {
  SXTextRec& target = TextOf(text, "ReplaceAllInText");
  const std::u16string pattern = TextOf(find, "ReplaceAllInText").units;
  const std::u16string with = TextOf(replacement, "ReplaceAllInText").units;
  // An empty pattern matches everywhere without moving from forward, so the loop below would never
  // end.
  if (pattern.empty()) return;
  std::u16string result;
  std::size_t from = 0;
  for (std::size_t at = target.units.find(pattern); at != std::u16string::npos;
       at = target.units.find(pattern, from)) {
    result.append(target.units, from, at - from).append(with);
    // The search resumes after the match in the unchanged units, so inserted text is never
    // searched: "aa" to "b" in "aaa" gives "ba", and "a" to "aa" still ends.
    from = at + pattern.size();
  }
  // Adds the tail after the last match, or the whole text when nothing matched.
  result.append(target.units, from);
  target.SetUnits(std::move(result));
}

void MakeTextEmpty(SXText text) { TextOf(text, "MakeTextEmpty").SetUnits({}); }

void SetTextLanguage(SXText text, std::uint16_t language) {
  TextOf(text, "SetTextLanguage").language = language;
}

void SetTextCountry(SXText text, std::uint16_t country) {
  TextOf(text, "SetTextCountry").country = country;
}

}  // namespace verdant::host_texts
