#include "string_resource_ops.h"

#include <cstdlib>

#include "host_text_record.h"
#include "script_codec.h"
#include "string_table.h"
#include "text_errors.h"

namespace verdant::host_strings {

std::filesystem::path StringResourceFolder() {
  // The plug-in's resources are in share/vidadi beside bin/.
  if (const char* home = std::getenv("VERDANT_HOME")) {
    return std::filesystem::path(home) / "share" / "vidadi";
  }
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return program.parent_path().parent_path() / "share" / "vidadi";
}

void LoadStringResource(const char* key, SXText text) {
  SXTextRec& target = TextOf(text, "LoadStringResource");
  if (key == nullptr) RaiseTextError(kErrBadParameter, "LoadStringResource: no key given");
  const auto found = FindResourceString(StringResourceFolder(), key);
  target.SetUnits(found ? FromUTF8(*found) : std::u16string{});
}

}  // namespace verdant::host_strings
