#include "string_resource_ops.h"

#include "host_text_record.h"
#include "resource_files.h"
#include "script_codec.h"
#include "string_table.h"
#include "text_errors.h"

namespace verdant::host_strings {

std::filesystem::path StringResourceFolder() { return CurrentResourceFolder(); }

void LoadStringResource(const char* key, SXText text) {
  SXTextRec& target = TextOf(text, "LoadStringResource");
  if (key == nullptr) RaiseTextError(kErrBadParameter, "LoadStringResource: no key given");
  const auto found = FindResourceString(StringResourceFolder(), key);
  target.SetUnits(found ? FromUTF8(*found) : std::u16string{});
}

}  // namespace verdant::host_strings
