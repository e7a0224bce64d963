#pragma once
// Low-level objects as short text for the tests, and entries written from
// such text: numbers, names ("/S"), strings ("(a)"), arrays and dictionaries.

#include <string>

#include "verd_types.h"

namespace vidadi::model_tests {

/// "[1 0 0]", "<< /S /D /W 2 >>", "/Name", "(text)", "null"; "(none)" when
/// the key is absent.
std::string EntryText(ZilObj dict, const char* key);
std::string ObjectText(ZilObj object);
/// dict[key] := the object the text describes, as a direct object.
void PutEntry(ZilObj dict, const char* key, const std::string& text);

}  // namespace vidadi::model_tests
