#include "host/runtime/cabinet/cabinet_text.h"

#include <memory>

#include "host/runtime/core/served_memory.h"
#include "host/runtime/text/host_text_ops.h"

namespace verdant {

CabinetText& CabinetText::operator=(CabinetText&& other) noexcept {
  if (this != &other) {
    if (text_) host_texts::DestroyText(text_);
    text_ = other.text_;
    other.text_ = nullptr;
  }
  return *this;
}

CabinetText::~CabinetText() {
  if (text_) host_texts::DestroyText(text_);
}

SXText CabinetText::Duplicate() const { return host_texts::DuplicateText(text_); }

std::string CabinetText::PDFBytes() const {
  std::size_t count = 0;
  char* bytes = host_texts::TextPDFBytes(text_, &count);
  const std::unique_ptr<char, void (*)(void*)> owned(bytes, &FreeBlock);
  return std::string(bytes, count);
}

CabinetText CabinetText::FromPDFBytes(std::string_view bytes) {
  return CabinetText(host_texts::TextFromSizedString(bytes.data(), bytes.size()));
}

bool operator==(const CabinetText& a, const CabinetText& b) {
  // Language and country are part of the PDF form, so compare that.
  return a.PDFBytes() == b.PDFBytes();
}

}  // namespace verdant
