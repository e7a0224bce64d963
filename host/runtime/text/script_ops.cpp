#include "host/runtime/text/script_ops.h"

#include <unicode/normalizer2.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "host/runtime/text/pdf_doc_encoding.h"
#include "host/runtime/text/script_codec.h"
#include "host/runtime/text/text_errors.h"
#include "verd_types.h"

namespace verdant::host_scripts {

namespace {

std::string_view CheckedInput(const char* bytes, std::size_t byteCount, const char* operation) {
  if (bytes == nullptr && byteCount > 0) {
    RaiseTextError(kErrBadParameter, std::string(operation) + ": no bytes given");
  }
  return byteCount == 0 ? std::string_view{} : std::string_view(bytes, byteCount);
}

/// Copies whole characters of the output that fit; answers the full size.
std::size_t Deliver(const std::string& output, char* out, std::size_t capacity,
                    std::size_t unitSize) {
  if (out != nullptr) {
    const std::size_t fits = std::min(capacity, output.size()) / unitSize * unitSize;
    std::memcpy(out, output.data(), fits);
  }
  return output.size();
}

}  // namespace

std::size_t ScriptToUnicode(const char* bytes, std::size_t byteCount, std::int32_t script,
                            char* out, std::size_t capacity) {
  const auto input = CheckedInput(bytes, byteCount, "ScriptToUnicode");
  return Deliver(ToUTF16BE(DecodeScript(input, script)), out, capacity, 2);
}

std::size_t ComposeUTF8(const char* bytes, std::size_t byteCount, char* out, std::size_t capacity) {
  const auto input = CheckedInput(bytes, byteCount, "ComposeUTF8");
  if (input.size() > static_cast<std::size_t>(INT32_MAX / 2))
    RaiseTextError(kErrBadParameter, "ComposeUTF8: the text is too long");
  // ICU's own conversion would put U+FFFD for what is not UTF-8: checked first.
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t units = 0;
  u_strFromUTF8(nullptr, 0, &units, input.data(), static_cast<std::int32_t>(input.size()), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
    RaiseTextError(kErrBadParameter, "ComposeUTF8: the bytes are not UTF-8");
  status = U_ZERO_ERROR;
  const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status) || composer == nullptr)
    RaiseTextError(kErrGeneral,
                   std::string("ComposeUTF8: no composition data: ") + u_errorName(status));
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(input.data(), static_cast<std::int32_t>(input.size())));
  const icu::UnicodeString composed = composer->normalize(text, status);
  if (U_FAILURE(status))
    RaiseTextError(kErrGeneral, std::string("ComposeUTF8: ") + u_errorName(status));
  std::string output;
  composed.toUTF8String(output);
  return Deliver(output, out, capacity, 1);
}

std::size_t UnicodeToScript(const char* unicode, std::size_t byteCount, std::int32_t script,
                            char* out, std::size_t capacity, bool* lost) {
  const auto input = CheckedInput(unicode, byteCount, "UnicodeToScript");
  bool anyLost = false;
  const std::string output = EncodeScript(FromUTF16BE(input), script, anyLost);
  if (lost != nullptr) *lost = anyLost;
  return Deliver(output, out, capacity, 1);
}

std::int32_t ScriptOfUnicode(const char* unicode, std::size_t byteCount) {
  const auto input = CheckedInput(unicode, byteCount, "ScriptOfUnicode");
  return FitsPDFDoc(FromUTF16BE(input)) ? kScriptPDFDoc : kScriptUTF8;
}

// This host reads and writes unmarked text as UTF-8 everywhere.
std::int32_t HostEncoding() { return kScriptUTF8; }

std::int32_t CurrentScript() { return kScriptUTF8; }

bool IsRightToLeft() { return uloc_isRightToLeft(uloc_getDefault()) != 0; }

}  // namespace verdant::host_scripts
