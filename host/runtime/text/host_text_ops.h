#pragma once
// The host text operations that the "SXExtra" table serves (contracts in
// sxextra_table.h).

#include <cstddef>
#include <cstdint>

#include "verd_types.h"

namespace verdant::host_texts {

SXText NewText();
void DestroyText(SXText text);
SXText DuplicateText(SXText text);
SXText TextFromString(const char* pdfText);
SXText TextFromSizedString(const char* pdfText, std::size_t byteCount);
SXText TextFromEncodedBytes(const char* bytes, std::int32_t encoding);
SXText TextFromSizedEncodedBytes(const char* bytes, std::size_t byteCount, std::int32_t encoding);
SXText TextFromScriptBytes(const char* bytes, std::int32_t script);
SXText TextFromSizedScriptBytes(const char* bytes, std::size_t byteCount, std::int32_t script);
SXText TextFromUnicode(const void* units, std::int16_t format);
SXText TextFromSizedUnicode(const void* units, std::size_t byteCount, std::int16_t format);
void SetTextFromSizedUnicode(SXText text, const void* units, std::size_t byteCount,
                             std::int16_t format);
SXText TextFromInt(std::int32_t number);
SXText TextFromInt2(std::int32_t number);
char* TextPDFBytes(SXText text, std::size_t* byteCount);
const char* TextEncodedBytes(SXText text, std::int32_t encoding);
const char* TextScriptBytes(SXText text, std::int32_t script);
char* CopyTextEncodedBytes(SXText text, std::int32_t encoding);
char* CopyTextScriptBytes(SXText text, std::int32_t script);
const char16_t* TextUnicode(SXText text);
void* TextBytes(SXText text, std::int16_t format, std::size_t* byteCount);
bool TextIsEmpty(SXText text);
void AppendText(SXText text, SXText source);
std::int32_t CompareText(SXText a, SXText b);
std::int32_t CompareText2(SXText a, SXText b);
void ReplaceInText(SXText text, const char* placeholder, SXText replacement);
void ReplaceAllInText(SXText text, SXText find, SXText replacement);
void MakeTextEmpty(SXText text);
void SetTextLanguage(SXText text, std::uint16_t language);
void SetTextCountry(SXText text, std::uint16_t country);

}  // namespace verdant::host_texts
