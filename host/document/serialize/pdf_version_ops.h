#pragma once
// CoreTool.GetPDFVersion and CoreTool.SetPDFMinorVersion (see the table):
// the version a document is saved with.

#include <cstdint>

#include "verd_types.h"

namespace verdant::pdf_version {

void GetPDFVersion(ZilDoc doc, std::int32_t* major, std::int32_t* minor);
void SetPDFMinorVersion(ZilDoc doc, std::int32_t minor);

}  // namespace verdant::pdf_version
