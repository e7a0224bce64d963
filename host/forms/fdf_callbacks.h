#pragma once
// Forms.RegisterFDFCallback and UnregisterFDFCallback, and the calls of the
// registered procedures when an FDF is opened or made.

#include <cstdint>

#include "forms_table.h"

namespace verdant::forms {

void RegisterFDFCallback(std::int32_t kind, FormsFDFProc proc, void* clientData);
void UnregisterFDFCallback(std::int32_t kind, FormsFDFProc proc, void* clientData);
/// Calls every procedure of the kind in the order registered; an error a
/// procedure raises ends the calls and travels on.
void CallFDFCallbacks(std::int32_t kind, FormsFDFRecord& record);

}  // namespace verdant::forms
