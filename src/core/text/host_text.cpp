/*
 * Owns one host text and converts it to and from bytes through the host's text table. Setters
 * usually drop the old text and build a new one, while appending and replacing edit the held text
 * in place. Two pointers make up the state: the text, and a block of fetched bytes that lives
 * until it is replaced or the holder is cleared. Reading either lends a pointer, through GetBytes,
 * or hands out a new block, through CopyBytes; trimming and measuring are built on the copies.
 */
#include "core/text/host_text.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "core/text/c_text.h"
#include "core/text/c_text_whitespace.h"
#include "core/text/host_memory.h"
#include "core/text/string_resources.h"
#include "core/text/text_string.h"

namespace vidadi {

namespace {

// The table is dereferenced without a test, so it must be held before this is called; SetFromBytes
// checks gHost.sxExtra first for that reason.
const SXExtraTable& Texts() { return *gHost.sxExtra.table; }

std::int32_t DocumentScript() { return gHost.pdModel->HostEncoding(); }
std::int32_t AppScript() { return gHost.verdView->CurrentScript(); }

/// The script a script form reads and writes.
std::int32_t ScriptOfForm(HostTextForm form, std::int32_t argument) {
  // The document and application scripts are looked up at each conversion and override the
  // argument; only kScript uses the number passed in.
  switch (form) {
    case HostTextForm::kDocumentScript:
      return DocumentScript();
    case HostTextForm::kAppScript:
      return AppScript();
    default:
      return argument;
  }
}

// Counts up to the terminator without including it. A 0 unit looks the same in either byte order,
// so one loop serves both UTF-16 formats.
std::size_t UnicodeByteCount(const char* bytes, std::int16_t format) {
  if (format == kUnicodeUTF8) return std::strlen(bytes);
  const auto* units = reinterpret_cast<const char16_t*>(bytes);
  std::size_t count = 0;
  while (units[count] != 0) ++count;
  return count * 2;
}

}  // namespace

std::int32_t DefaultEncodingArgForForm(HostTextForm form) {
  switch (form) {
    case HostTextForm::kScript:
      return AppScript();
    case HostTextForm::kUnicode:
      return kUnicodeUTF16Native;
    default:
      return 0;
  }
}

CHostText::CHostText() : text_(Texts().NewText()) {}

CHostText::CHostText(SXText text) : text_(text ? Texts().DuplicateText(text) : nullptr) {}

CHostText::CHostText(const CHostText& source) : CHostText(source.text_) {}

CHostText::CHostText(CHostText&& source) noexcept
    : text_(source.text_), cachedBytes_(source.cachedBytes_) {
  // The source must give up both pointers, or its destructor would free what this holder now owns.
  source.text_ = nullptr;
  source.cachedBytes_ = nullptr;
}

CHostText CHostText::Adopt(SXText text) { return CHostText(AdoptTag{}, text); }

CHostText::CHostText(const char* text, HostTextForm form) { SetCString(text, form); }

CHostText::CHostText(const char* bytes, HostTextForm form, std::int32_t argument) {
  SetFromBytes(bytes, form, argument);
}

CHostText::CHostText(const void* bytes, std::size_t byteCount, HostUnicodeFormat format) {
  SetFromEncodedBytes(bytes, byteCount, format);
}

CHostText::CHostText(const TextString* text) : text_(TextString::ToHostText(text)) {}

CHostText::CHostText(StringId id) { LoadLocalizedString(id); }

CHostText::CHostText(Number number) { SetFromNumber(number.value); }

CHostText::CHostText(std::int32_t pageNumber) : text_(Texts().TextFromInt2(pageNumber)) {}

CHostText::CHostText(char character) {
  const char text[2] = {character, 0};
  text_ = Texts().TextFromString(text);
}

CHostText::~CHostText() { Clear(); }

CHostText& CHostText::operator=(const CHostText& source) {
  // Without this test, Clear would destroy the very text that is about to be duplicated.
  if (this == &source) return *this;
  Clear();
  if (source.text_ != nullptr) text_ = Texts().DuplicateText(source.text_);
  return *this;
}

CHostText& CHostText::operator=(CHostText&& source) noexcept {
  if (this == &source) return *this;
  // Swapping frees nothing here: the old text and bytes pass to the source and go when it is
  // cleared or destroyed.
  std::swap(text_, source.text_);
  std::swap(cachedBytes_, source.cachedBytes_);
  return *this;
}

// The fields are reset before the host call, so the holder is already in its no-text state if
// DestroyText raises.
void CHostText::Clear() {
  SXText text = text_;
  text_ = nullptr;
  HostFree(cachedBytes_);
  cachedBytes_ = nullptr;
  if (text != nullptr) Texts().DestroyText(text);
}

SXText CHostText::release() {
  SXText text = text_;
  text_ = nullptr;
  HostFree(cachedBytes_);
  cachedBytes_ = nullptr;
  return text;
}

// Takes ownership of the text. An argument built in the call, as in SetFromNumber, exists before
// Clear runs, so a host error while making it leaves the old text in place.
void CHostText::ReplaceText(SXText text) {
  Clear();
  text_ = text;
}

void CHostText::EnsureText() {
  if (text_ == nullptr) text_ = Texts().NewText();
}

void CHostText::SetFromBytes(const char* bytes, HostTextForm form, std::int32_t argument) {
  if (!gHost.sxExtra) return;
  if (bytes == nullptr) bytes = "";
  // The old text goes before the bytes are read, so bytes must not point into this holder, for
  // example at a result of its own GetBytes.
  Clear();
  switch (form) {
    case HostTextForm::kEncoding:
      text_ = Texts().TextFromEncodedBytes(bytes, argument);
      break;
    case HostTextForm::kScript:
    case HostTextForm::kDocumentScript:
    case HostTextForm::kAppScript:
      text_ = Texts().TextFromScriptBytes(bytes, ScriptOfForm(form, argument));
      break;
    case HostTextForm::kUnicode:
      text_ = Texts().TextFromUnicode(bytes, static_cast<std::int16_t>(argument));
      break;
    // PDF text and marked UTF-16 both come here and take no argument.
    default:
      text_ = Texts().TextFromString(bytes);
  }
}

void CHostText::SetCString(const char* text, HostTextForm form) {
  SetFromBytes(text, form, DefaultEncodingArgForForm(form));
}

void CHostText::SetFromEncodedBytes(const void* bytes, std::size_t byteCount,
                                    HostUnicodeFormat format) {
  Clear();
  text_ = byteCount != 0 ? Texts().TextFromSizedUnicode(bytes, byteCount, format)
                         : Texts().TextFromUnicode(bytes, format);
}

void CHostText::SetFromNumber(std::int32_t number) { ReplaceText(Texts().TextFromInt(number)); }

void CHostText::LoadLocalizedString(StringId id) {
  // The loader fills an existing text, so a holder without one needs an empty text first.
  EnsureText();
  LoadLocalizedStringInto(id, text_);
}

// A holder without a text takes a duplicate, so the source stays the caller's in both branches.
void CHostText::Append(SXText source) {
  if (source == nullptr || Texts().TextIsEmpty(source)) return;
  if (text_ != nullptr) {
    Texts().AppendText(text_, source);
  } else {
    text_ = Texts().DuplicateText(source);
  }
}

void CHostText::AppendCString(const char* text) {
  const CHostText added(text, HostTextForm::kPDFText);
  Append(added);
}

void CHostText::AppendNumber(std::int32_t number) {
  const CHostText added(Number{number});
  Append(added);
}

CHostText CHostText::operator+(const CHostText& other) const {
  CHostText sum(*this);
  sum.Append(other);
  return sum;
}

void CHostText::ReplacePlaceholder(const char* placeholder, const CHostText& replacement) {
  if (text_ == nullptr) return;
  // Works on a copy so that a replacement without a text can become an empty one, which removes
  // the placeholder, while the caller's object stays unchanged.
  CHostText with(replacement);
  with.EnsureText();
  Texts().ReplaceInText(text_, placeholder, with.text_);
}

void CHostText::ReplaceAll(const CHostText& find, const CHostText& replacement) {
  if (text_ == nullptr || find.text_ == nullptr) return;
  CHostText with(replacement);
  with.EnsureText();
  Texts().ReplaceAllInText(text_, find.text_, with.text_);
}

void CHostText::Normalize() {
  if (text_ != nullptr) Texts().MakeTextEmpty(text_);
}

void CHostText::TrimWhitespace(bool removeAll) {
  if (text_ == nullptr) return;
  // The edit happens in a separate block, which therefore survives the Clear inside SetFromBytes
  // and is freed at the end of the scope.
  const CHostBlock copy(CopyBytes(nullptr, HostTextForm::kUnicode, kUnicodeUTF16Native));
  auto* units = copy.get<char16_t>();
  // An empty text gives no copy and stays an empty text, whereas a text of white space only ends
  // up as no text.
  if (units == nullptr) return;
  const bool left = removeAll ? RemoveWhitespaceUnits(units) : TrimWhitespaceUnits(units);
  if (left) {
    SetFromBytes(copy.get(), HostTextForm::kUnicode, kUnicodeUTF16Native);
  } else {
    Clear();
  }
}

bool CHostText::IsEmpty() const { return text_ == nullptr || Texts().TextIsEmpty(text_); }

// The count is zeroed before any return, so it is valid even when the answer is null. Bytes from
// the encoding, script and native Unicode forms are lent by the host text and must not be freed by
// the caller.
const char* CHostText::GetBytesWithEncodingArg(std::size_t* count, HostTextForm form,
                                               std::int32_t argument) {
  std::size_t ignored = 0;
  if (count == nullptr) count = &ignored;
  *count = 0;
  if (IsEmpty()) return nullptr;
  const char* bytes = nullptr;
  switch (form) {
    case HostTextForm::kPDFText:
      HostFree(cachedBytes_);
      // Reset before the fetch: if the host call raises, the destructor must not find the freed
      // block and free it again.
      cachedBytes_ = nullptr;
      cachedBytes_ = Texts().TextPDFBytes(text_, count);
      return cachedBytes_;
    case HostTextForm::kEncoding:
      bytes = Texts().TextEncodedBytes(text_, argument);
      break;
    case HostTextForm::kScript:
    case HostTextForm::kDocumentScript:
    case HostTextForm::kAppScript:
      bytes = Texts().TextScriptBytes(text_, ScriptOfForm(form, argument));
      break;
    case HostTextForm::kUnicode: {
      if (argument == kUnicodeUTF16Native) {
        const char16_t* units = Texts().TextUnicode(text_);
        // Counts units up to the 0 unit; the reported size is in bytes, so "abc" gives 6.
        std::size_t length = 0;
        while (units[length] != 0) ++length;
        *count = length * 2;
        return reinterpret_cast<const char*>(units);
      }
      // The text keeps only native units; another format is a copy that the holder keeps.
      HostFree(cachedBytes_);
      cachedBytes_ = nullptr;
      cachedBytes_ = CopyBytes(count, form, argument);
      return cachedBytes_;
    }
    default:
      return nullptr;
  }
  *count = GetTextByteLength(bytes);
  return bytes;
}

const char* CHostText::GetBytes(std::size_t* count, HostTextForm form) {
  return GetBytesWithEncodingArg(count, form, DefaultEncodingArgForForm(form));
}

// Unlike GetBytesWithEncodingArg, this leaves the holder and its cached bytes alone, so pointers
// lent earlier stay valid.
char* CHostText::CopyBytes(std::size_t* count, HostTextForm form, std::int32_t argument) const {
  std::size_t ignored = 0;
  if (count == nullptr) count = &ignored;
  *count = 0;
  if (IsEmpty()) return nullptr;
  char* bytes = nullptr;
  switch (form) {
    case HostTextForm::kPDFText:
      return Texts().TextPDFBytes(text_, count);
    case HostTextForm::kEncoding:
      bytes = Texts().CopyTextEncodedBytes(text_, argument);
      break;
    case HostTextForm::kScript:
    case HostTextForm::kDocumentScript:
    case HostTextForm::kAppScript:
      bytes = Texts().CopyTextScriptBytes(text_, ScriptOfForm(form, argument));
      break;
    case HostTextForm::kUnicode: {
      const auto format = static_cast<std::int16_t>(argument);
      bytes = static_cast<char*>(Texts().TextBytes(text_, format, nullptr));
      *count = UnicodeByteCount(bytes, format);
      return bytes;
    }
    case HostTextForm::kMarkedUTF16: {
      std::size_t length = 0;
      const CHostBlock units(Texts().TextBytes(text_, kUnicodeUTF16BE, &length));
      // Room for the mark and a 0 unit around the units. The block is zero-filled, so the
      // terminator needs no write: "AB" has length 4, takes 8 bytes and reports a count of 6.
      auto* marked = static_cast<char*>(HostCallocNoRaise(length + 4, 1));
      if (marked == nullptr) return nullptr;
      marked[0] = static_cast<char>(0xFE);
      marked[1] = static_cast<char>(0xFF);
      std::memcpy(marked + 2, units.get(), length);
      *count = length + 2;
      return marked;
    }
    default:
      return nullptr;
  }
  *count = GetTextByteLength(bytes);
  return bytes;
}

// Makes a whole copy just to measure it, so a caller that also needs the bytes does better to take
// the count from CopyBytes.
std::size_t CHostText::GetByteLength(HostTextForm form, std::int32_t argument) const {
  std::size_t count = 0;
  const CHostBlock copy(CopyBytes(&count, form, argument));
  return count;
}

// A character outside the 16-bit range is a surrogate pair and counts as 2.
std::int32_t CHostText::Length() const {
  if (text_ == nullptr) return 0;
  const char16_t* units = Texts().TextUnicode(text_);
  std::int32_t length = 0;
  while (units[length] != 0) ++length;
  return length;
}

std::int32_t CHostText::ToInt() const {
  if (text_ == nullptr) return 0;
  std::string digits;
  for (const char16_t* unit = Texts().TextUnicode(text_); *unit != 0; ++unit) {
    digits.push_back(static_cast<char>(*unit & 0xFF));
  }
  // Conversion follows atoi: leading spaces and a sign are accepted, and reading stops at the
  // first other character. "12 pages" gives 12, and a text without leading digits gives 0.
  return std::atoi(digits.c_str());
}

SXAtom CHostText::ToAtom() {
  if (IsEmpty()) return kNullAtom;
  // The atom is made from application-script bytes, which are lent by the text and needed only
  // during the call.
  return gHost.core->InternAtom(GetBytes(nullptr, HostTextForm::kAppScript));
}

std::int32_t CHostText::Compare(const CHostText& other) const {
  if (text_ == nullptr || other.text_ == nullptr) {
    // Gives -1 when only this side lacks a text, 1 when only the other does, and 0 when both do.
    // An empty text counts as a text and goes to the host's comparison.
    return (text_ != nullptr) - (other.text_ != nullptr);
  }
  return Texts().CompareText(text_, other.text_);
}

std::int32_t CHostText::CompareAlt(const CHostText& other) const {
  if (text_ == nullptr || other.text_ == nullptr) {
    return (text_ != nullptr) - (other.text_ != nullptr);
  }
  return Texts().CompareText2(text_, other.text_);
}

std::int32_t CHostText::Find(const CHostText& other) const {
  // Tested before the empty case, so a holder without a text gives -1 even when other is empty.
  if (text_ == nullptr) return -1;
  if (other.IsEmpty()) return 0;
  const std::u16string_view haystack(Texts().TextUnicode(text_));
  const std::u16string_view needle(Texts().TextUnicode(other.text_));
  // An exact match on units, with case respected: "nan" in "banana" gives 2. The index counts
  // units, so a surrogate pair before the match adds 2.
  const std::size_t at = haystack.find(needle);
  return at == std::u16string_view::npos ? -1 : static_cast<std::int32_t>(at);
}

}  // namespace vidadi
