/*
 * Builds a 256-entry table from byte to Unicode value by asking an ICU converter about one byte at
 * a time.
 */
#include "host/text/fonts/code_page_unicodes.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>
#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

}  // namespace

std::array<std::uint16_t, 256> CodePageUnicodes(std::int32_t codePage) {
  const std::string name = "windows-" + std::to_string(codePage);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
  // The sign test refuses zero and negative numbers whatever ICU makes of the name built from
  // them.
  if (U_FAILURE(status) || codePage <= 0) {
    RaiseError(kErrBadParameter, "code page " + std::to_string(codePage) + " is not known");
  }
  // Undefined bytes must fail, not turn into a substitute.
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  std::array<std::uint16_t, 256> unicodes{};
  for (int code = 0; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    UChar unit[2] = {0, 0};
    // ICU functions return at once when the status already holds a failure, so one undefined byte
    // would blank all later ones without this.
    status = U_ZERO_ERROR;
    const int32_t count = ucnv_toUChars(converter.get(), unit, 2, &byte, 1, &status);
    // Bytes the code page leaves undefined come back as C1 controls.
    const bool control = unit[0] >= 0x80 && unit[0] <= 0x9F;
    // Entries start at 0 and change only for a byte that yields exactly one unit. In code page
    // 1252, byte 0x80 gives 0x20AC, while 0x81 comes back as a control and stays 0. A lead byte of
    // a double-byte page is incomplete alone and stays 0 too. Byte 0 also reads 0, its true value.
    if (U_SUCCESS(status) && count == 1 && !control) unicodes[code] = unit[0];
    ucnv_reset(converter.get());
  }
  return unicodes;
}

}  // namespace verdant
