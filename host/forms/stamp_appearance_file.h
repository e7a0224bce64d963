#pragma once
// Forms: the file a new stamp looks like (see forms_table.h).

#include <cstddef>

namespace verdant::forms {

bool ChooseAppearanceFile(const char* title, char* outPath, std::size_t size);

}  // namespace verdant::forms
