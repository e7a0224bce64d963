#pragma once
// The "editor styling" and "whole-text styling" operations of the "VerdTextServices" table: the
// style of a running edit's selection, read and changed (contracts in
// verd_text_services_table.h).

#include "verd_text_services_table.h"

namespace verdant::text_edit {

void GetEditStyle(VerdAnnotEdit edit, SXCabinet style);
void ApplyEditStyle(VerdAnnotEdit edit, SXCabinet style);
void GetEditSelection(VerdAnnotEdit edit, std::int32_t* anchor, std::int32_t* caret,
                      std::int32_t* changes);
PDAnnot AnnotOfEdit(VerdAnnotEdit edit);
void ApplyEditStyleToAll(VerdAnnotEdit edit, SXCabinet style);
void SetEditLineSpacing(VerdAnnotEdit edit, Fixed spacing);

}  // namespace verdant::text_edit
