#include "host/runtime/text/script_codec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <array>
#include <memory>

#include "host/runtime/text/pdf_doc_encoding.h"
#include "host/runtime/text/text_errors.h"
#include "verd_types.h"

namespace verdant {

namespace {

struct ScriptEncoding {
  std::int32_t script;
  const char* converter;
};

// The legacy scripts this host still reads and writes, by their fixed codes.
constexpr std::array<ScriptEncoding, 11> kLegacyScripts = {{
    {1, "Shift_JIS"},
    {2, "Big5"},
    {3, "EUC-KR"},
    {4, "windows-1256"},
    {5, "windows-1255"},
    {6, "windows-1253"},
    {7, "windows-1251"},
    {25, "GBK"},
    {29, "windows-1250"},
    {35, "windows-1254"},
    {kScriptUTF8, "UTF-8"},
}};

const char* ConverterName(std::int32_t script) {
  for (const auto& entry : kLegacyScripts) {
    if (entry.script == script) return entry.converter;
  }
  return nullptr;
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(std::int32_t script) {
  const char* name = ConverterName(script);
  if (name == nullptr) {
    RaiseTextError(kErrBadParameter,
                   "script " + std::to_string(script) + " is not one this host converts");
  }
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) {
    RaiseTextError(kErrGeneral,
                   std::string("cannot open the converter ") + name + ": " + u_errorName(status));
  }
  return converter;
}

// Records that a character had no equivalent, then substitutes as usual.
void NoteLoss(const void* context, UConverterFromUnicodeArgs* args, const UChar* units,
              int32_t length, UChar32 codePoint, UConverterCallbackReason reason,
              UErrorCode* status) {
  if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
    *static_cast<bool*>(const_cast<void*>(context)) = true;
  }
  UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, codePoint, reason, status);
}

void CheckStatus(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) {
    RaiseTextError(kErrGeneral, std::string(what) + ": " + u_errorName(status));
  }
}

}  // namespace

std::u16string DecodeScript(std::string_view bytes, std::int32_t script) {
  if (script == kScriptPDFDoc) return DecodePDFDoc(bytes);
  if (script == kScriptUTF8) return FromUTF8(bytes);
  const Converter converter = OpenConverter(script);
  std::u16string units(bytes.size() * 2 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(units.data()),
                                       static_cast<int32_t>(units.size()), bytes.data(),
                                       static_cast<int32_t>(bytes.size()), &status);
  CheckStatus(status, "cannot decode script bytes");
  units.resize(static_cast<std::size_t>(length));
  return units;
}

std::string EncodeScript(std::u16string_view units, std::int32_t script, bool& lost) {
  if (script == kScriptPDFDoc) return EncodePDFDoc(units, lost);
  if (script == kScriptUTF8) return ToUTF8(units);
  const Converter converter = OpenConverter(script);
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setFromUCallBack(converter.get(), NoteLoss, &lost, nullptr, nullptr, &status);
  ucnv_setSubstChars(converter.get(), "?", 1, &status);
  CheckStatus(status, "cannot set up the converter");
  const auto maxBytes = static_cast<std::size_t>(
      UCNV_GET_MAX_BYTES_FOR_STRING(units.size(), ucnv_getMaxCharSize(converter.get())));
  std::string bytes(maxBytes + 1, '\0');
  const int32_t length = ucnv_fromUChars(
      converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
      reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()), &status);
  CheckStatus(status, "cannot encode text");
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

std::u16string FromUTF16BE(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>((static_cast<unsigned char>(bytes[2 * i]) << 8) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]));
  }
  return units;
}

std::string ToUTF16BE(std::u16string_view units) {
  std::string bytes(units.size() * 2, '\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<char>(units[i] >> 8);
    bytes[2 * i + 1] = static_cast<char>(units[i] & 0xFF);
  }
  return bytes;
}

std::u16string FromUTF8(std::string_view bytes) {
  constexpr UChar32 kReplacement = 0xFFFD;
  std::u16string units(bytes.size() + 1, u'\0');
  int32_t length = 0;
  int32_t substitutions = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()),
                       &length, bytes.data(), static_cast<int32_t>(bytes.size()), kReplacement,
                       &substitutions, &status);
  CheckStatus(status, "cannot read UTF-8");
  units.resize(static_cast<std::size_t>(length));
  return units;
}

std::string ToUTF8(std::u16string_view units) {
  constexpr UChar32 kReplacement = 0xFFFD;
  std::string bytes(units.size() * 3 + 1, '\0');
  int32_t length = 0;
  int32_t substitutions = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(bytes.data(), static_cast<int32_t>(bytes.size()), &length,
                     reinterpret_cast<const UChar*>(units.data()),
                     static_cast<int32_t>(units.size()), kReplacement, &substitutions, &status);
  CheckStatus(status, "cannot write UTF-8");
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

}  // namespace verdant
