#include "xml_text.h"

#include "host_memory.h"
#include "host_text.h"

namespace vidadi {

CTextStringPtr TextFromUtf8(const char* bytes, std::size_t length) {
  if (bytes == nullptr || length == 0) return CTextStringPtr(TextString::Create("", kTextPDF));
  const CHostText text(bytes, length, kUnicodeUTF8);
  return CTextStringPtr(TextString::FromHostText(text.get()));
}

CTextStringPtr TextFromUtf8(const std::string& bytes) {
  return TextFromUtf8(bytes.data(), bytes.size());
}

std::string Utf8Of(const TextString* text) {
  if (text == nullptr || TextString::IsEmpty(text)) return {};
  const CHostText host(text);
  std::size_t count = 0;
  const CHostBlock bytes(host.CopyBytes(&count, HostTextForm::kUnicode, kUnicodeUTF8));
  return bytes.get() == nullptr ? std::string() : std::string(bytes.get(), count);
}

}  // namespace vidadi
