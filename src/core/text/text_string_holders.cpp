// The holders of TextString records.
#include "core/host/host_tables.h"
#include "core/text/text_format.h"
#include "core/text/text_string.h"
#include "core/text/text_string_bytes.h"

namespace vidadi {

// Copies are deep: each holder has a record of its own, and an empty holder copies as empty.
CTextStringPtr::CTextStringPtr(const CTextStringPtr& source)
    : record_(source.record_ ? TextString::Clone(source.record_) : nullptr) {}

CTextStringPtr& CTextStringPtr::operator=(const CTextStringPtr& source) {
  if (this == &source) return *this;
  // When both hold a record, the contents are copied into the present one, so pointers to this
  // holder's record stay good.
  if (record_ != nullptr && source.record_ != nullptr) {
    *record_ = *source.record_;
  } else if (source.record_ == nullptr) {
    reset();
  } else {
    record_ = TextString::Clone(source.record_);
  }
  return *this;
}

CTextStringPtr& CTextStringPtr::operator=(CTextStringPtr&& source) noexcept {
  if (this != &source) reset(source.release());
  return *this;
}

// Texts of one kind are joined directly. For mixed kinds this record becomes Unicode for good,
// while the source is converted as a clone and stays unchanged.
CTextStringPtr& CTextStringPtr::operator+=(const CTextStringPtr& source) {
  if (source.record_ == nullptr) return *this;
  if (record_ == nullptr || TextString::IsEmpty(record_)) {
    if (this != &source) *this = source;
    return *this;
  }
  if (record_->kind == source.record_->kind) {
    TextString::AppendBytes(record_, source.record_->bytes);
    return *this;
  }
  TextString::ConvertTo(record_, kTextUnicode);
  const CTextStringPtr unicode(TextString::CloneAs(source.record_, kTextUnicode));
  TextString::AppendBytes(record_, unicode.record_->bytes);
  return *this;
}

void CTextStringPtr::Assign(const char* text) {
  if (record_ != nullptr) {
    TextString::SetCText(record_, text, kTextByMark);
  } else {
    record_ = TextString::Create(text, kTextByMark);
  }
}

const char* CTextStringPtr::CStr() const { return record_ ? record_->bytes : ""; }

// Null adds nothing. An empty holder takes the kind from the text's mark; a UTF-16 record goes
// through += so that the kinds are matched first.
void CTextStringPtr::AppendCText(const char* text) {
  if (text == nullptr) return;
  if (record_ == nullptr || TextString::IsEmpty(record_)) {
    Assign(text);
  } else if (text_bytes::IsUTF16(record_->kind)) {
    *this += CTextStringPtr(TextString::Create(text, kTextByMark));
  } else {
    TextString::AppendBytes(record_, text);
  }
}

// Needs a held record, since its kind is read at once. The longest number, "-2147483648", takes 12
// bytes with its zero.
void CTextStringPtr::AppendNumber(std::int32_t number) {
  char digits[16];
  FormatIntoBuffer(digits, sizeof digits, "%d", number);
  if (text_bytes::IsUTF16(record_->kind)) {
    AppendCText(digits);
  } else {
    TextString::AppendBytes(record_, digits);
  }
}

// Uses up the host text: it is destroyed here, so the caller must not touch it afterwards.
CTextStringPtr CTextStringPtr::TakeHostText(SXText text) {
  CTextStringPtr held(TextString::FromHostText(text));
  gHost.sxExtra->DestroyText(text);
  return held;
}

// The caller owns the record from here on, and the holder is empty.
TextString* CTextStringPtr::release() {
  TextString* record = record_;
  record_ = nullptr;
  return record;
}

// Takes ownership of the new record and destroys the old one, so it must not be given the record
// already held.
void CTextStringPtr::reset(TextString* record) {
  TextString* old = record_;
  record_ = record;
  TextString::WipeAndDestroy(&old);
}

// Converts the caller's own record in place, not a copy.
CTextStringRef::CTextStringRef(TextString* record, TextKind kind) : record_(record) {
  TextString::ConvertTo(record_, kind);
}

// Null sorts first, then the kind decides, and the text is compared just within one kind. The same
// words in two kinds are therefore different keys.
bool CTextStringLess::operator()(const TextString* a, const TextString* b) const {
  if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
  if (a->kind != b->kind) return a->kind < b->kind;
  return TextString::Compare(a, b) < 0;
}

}  // namespace vidadi
