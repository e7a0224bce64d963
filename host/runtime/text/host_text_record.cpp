#include "host/runtime/text/host_text_record.h"

#include "host/runtime/text/text_errors.h"

namespace verdant {

SXTextRec& TextOf(SXText text, std::string_view operation) {
  if (text == nullptr) RaiseTextError(kErrBadParameter, std::string(operation) + ": no text given");
  return *text;
}

SXText NewTextObject(std::u16string units) {
  auto* text = new SXTextRec;
  text->units = std::move(units);
  return text;
}

}  // namespace verdant
