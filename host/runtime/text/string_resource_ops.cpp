#include "host/runtime/text/string_resource_ops.h"

#include "host/runtime/core/resource_files.h"
#include "host/runtime/text/host_text_record.h"
#include "host/runtime/text/script_codec.h"
#include "host/runtime/text/string_table.h"
#include "host/runtime/text/text_errors.h"

namespace verdant::host_strings {

std::filesystem::path StringResourceFolder() { return CurrentResourceFolder(); }

void LoadStringResource(const char* key, SXText text) {
  SXTextRec& target = TextOf(text, "LoadStringResource");
  if (key == nullptr) RaiseTextError(kErrBadParameter, "LoadStringResource: no key given");
  const auto found = FindResourceString(StringResourceFolder(), key);
  target.SetUnits(found ? FromUTF8(*found) : std::u16string{});
}

}  // namespace verdant::host_strings
