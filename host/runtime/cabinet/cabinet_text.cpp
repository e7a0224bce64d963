#include "host/runtime/cabinet/cabinet_text.h"

#include <memory>

#include "host/tables/served_tables.h"
#include "sxextra_table.h"
#include "verd_support_table.h"

namespace verdant {

namespace {
const SXExtraTable& Texts() { return SXExtraServed().table; }
}  // namespace

CabinetText& CabinetText::operator=(CabinetText&& other) noexcept {
  if (this != &other) {
    if (text_) Texts().DestroyText(text_);
    text_ = other.text_;
    other.text_ = nullptr;
  }
  return *this;
}

CabinetText::~CabinetText() {
  if (text_) Texts().DestroyText(text_);
}

SXText CabinetText::Duplicate() const { return Texts().DuplicateText(text_); }

std::string CabinetText::PDFBytes() const {
  std::size_t count = 0;
  char* bytes = Texts().TextPDFBytes(text_, &count);
  const std::unique_ptr<char, void (*)(void*)> owned(bytes, VerdSupportServed().table.Free);
  return std::string(bytes, count);
}

CabinetText CabinetText::FromPDFBytes(std::string_view bytes) {
  return CabinetText(Texts().TextFromSizedString(bytes.data(), bytes.size()));
}

bool operator==(const CabinetText& a, const CabinetText& b) {
  // Language and country are part of the PDF form, so compare that.
  return a.PDFBytes() == b.PDFBytes();
}

}  // namespace verdant
