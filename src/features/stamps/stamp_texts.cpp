/*
 * Converts the catalogue's texts between UTF-8, host texts and PDF strings, and makes and splits
 * the keys of stamps. Reading goes through the host's own conversion, while PdfTextBytes encodes
 * by hand. New ids come from a digest that EncodeStampId spells out in 22 characters.
 */
#include "features/stamps/stamp_texts.h"

#include <array>
#include <cstring>

#include "core/files/stream_digest.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi::stamps {

namespace {

constexpr char kSeparator = '=';
constexpr const char* kIdAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
constexpr int kIdLength = 22;
constexpr int kBitsPerChar = 6;

}  // namespace

std::string Utf8Of(const CHostText& text) {
  if (text.IsEmpty()) return {};
  std::size_t count = 0;
  char* bytes = text.CopyBytes(&count, HostTextForm::kUnicode, kUnicodeUTF8);
  if (bytes == nullptr) return {};
  std::string out(bytes, count);
  // The bytes were copied for this call, so they are freed once the string holds them.
  gHost.support->Free(bytes);
  while (!out.empty() && out.back() == '\0') out.pop_back();
  return out;
}

CHostText HostTextOf(const std::string& utf8) {
  return CHostText(utf8.data(), utf8.size(), kUnicodeUTF8);
}

std::string Utf8OfString(ZilObj string) {
  if (gHost.zil->ObjectType(string) != kZilString) return {};
  return Utf8Of(CHostText(string, false));
}

// One character from 0x80 up turns the whole text into UTF-16BE: "é" (C3 A9) becomes FE FF 00 E9.
std::string PdfTextBytes(const std::string& utf8) {
  bool ascii = true;
  for (const unsigned char c : utf8) ascii = ascii && c < 0x80;
  if (ascii) return utf8;
  std::string out("\xFE\xFF", 2);
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    std::uint32_t code = c;
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // Strips the length marker from the lead byte: for two bytes the mask is 0x1F, so C3 leaves 3.
    if (length > 1) code = c & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    const auto unit = [&](std::uint32_t u) {
      out += static_cast<char>(u >> 8);
      out += static_cast<char>(u & 0xFF);
    };
    // Beyond 16 bits a character takes a surrogate pair: U+1F600 leaves 0xF600, which gives D83D
    // and DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      unit(0xD800 | (code >> 10));
      unit(0xDC00 | (code & 0x3FF));
    } else {
      unit(code);
    }
  }
  return out;
}

int CompareTexts(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  return HostTextOf(a).Compare(HostTextOf(b));
}

std::string NameOfKey(const std::string& key) { return key.substr(0, key.find(kSeparator)); }

std::string LabelOfKey(const std::string& key) {
  const std::size_t at = key.find(kSeparator);
  // Only the first separator splits, so a label may hold more of them: "A=B=C" has the label
  // "B=C".
  return at == std::string::npos ? key : key.substr(at + 1);
}

std::string MakeKey(const std::string& name, const std::string& label) {
  return name + kSeparator + label;
}

std::string EncodeStampId(const unsigned char digest[16]) {
  std::string out;
  for (int i = 0; i < kIdLength; ++i) {
    int value = 0;
    for (int bit = 0; bit < kBitsPerChar; ++bit) {
      const int at = i * kBitsPerChar + bit;
      // 22 characters carry 132 bits but the digest has 128; the last four stay zero, so the final
      // character is one of A to D.
      if (at < 128 && (digest[at / 8] >> (at % 8)) & 1) value |= 1 << bit;
    }
    out += kIdAlphabet[value];
  }
  return out;
}

std::string NewStampId() {
  VerdUniqueId id{};
  gHost.support->NewUniqueId(&id);
  char text[kUniqueIdTextSize] = {};
  gHost.support->UniqueIdToText(&id, text, sizeof text);
  MD5Digest digest{};
  const SXStream stream = gHost.support->OpenMemoryStream(text, std::strlen(text));
  // Caught so that the stream is closed before the error goes on.
  const std::int32_t error = CatchHostError([&] { DigestStream(stream, digest); });
  gHost.support->CloseStream(stream);
  Reraise(error);
  return EncodeStampId(digest.data());
}

}  // namespace vidadi::stamps
