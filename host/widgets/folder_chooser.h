#pragma once
// The folder chooser plug-ins open from their dialogs (for example to pick
// where summaries go).

#include <cstdint>

namespace verdant::widgets {

bool ChooseFolder(const char* prompt, const char* initialFolder, char* out, std::int32_t capacity);

}  // namespace verdant::widgets
