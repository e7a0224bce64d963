/*
 * Converts text between UTF-8 bytes and text records. Pure ASCII is copied byte for byte into or
 * out of a single-byte record; everything else takes the longer way through a host text, which
 * does the re-encoding.
 */
#include "soap/xml/xml_text.h"

#include "core/text/host_memory.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

/// True when every byte is ASCII, which single-byte text holds as it is.
bool IsAscii(const char* bytes, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  return true;
}

}  // namespace

CTextStringPtr TextFromUtf8(const char* bytes, std::size_t length) {
  if (bytes == nullptr || length == 0) return CTextStringPtr(TextString::Create("", kTextPDF));
  constexpr std::size_t kLargestRecord = 0x7FFFFFFF;
  // The cast below narrows the length to 32 signed bits, so longer input must not enter this
  // branch and goes through the host text instead.
  if (length < kLargestRecord && IsAscii(bytes, length)) {
    CTextStringPtr text(TextString::Create("", kTextPDF));
    TextString::SetBytes(text.get(), bytes, kTextPDF, static_cast<std::int32_t>(length));
    return text;
  }
  const CHostText text(bytes, length, kUnicodeUTF8);
  return CTextStringPtr(TextString::FromHostText(text.get()));
}

CTextStringPtr TextFromUtf8(const std::string& bytes) {
  return TextFromUtf8(bytes.data(), bytes.size());
}

std::string Utf8Of(const TextString* text) {
  if (text == nullptr || TextString::IsEmpty(text)) return {};
  const std::size_t length = static_cast<std::size_t>(TextString::GetLength(text));
  // The kind is tested first, so the bytes are scanned only for a single-byte record. One byte of
  // 0x80 or above, which would not mean the same in UTF-8, sends the whole text to the conversion.
  if (TextString::GetKind(text) == kTextPDF && IsAscii(TextString::GetBytes(text), length))
    return std::string(TextString::GetBytes(text), length);
  const CHostText host(text);
  std::size_t count = 0;
  const CHostBlock bytes(host.CopyBytes(&count, HostTextForm::kUnicode, kUnicodeUTF8));
  return bytes.get() == nullptr ? std::string() : std::string(bytes.get(), count);
}

}  // namespace vidadi
