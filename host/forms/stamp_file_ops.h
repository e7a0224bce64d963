#pragma once
// Forms: stamp files read and edited as hidden documents (see forms_table.h).

#include <cstdint>

#include "forms_table.h"

namespace verdant::forms {

PDDoc OpenDocFile(const char* path);
void SaveDocFile(PDDoc doc, const char* path);
ZilObj DocInfoDict(PDDoc doc, bool create);
void DeletePage(PDDoc doc, std::int32_t number);
bool CompressDoc(PDDoc doc);
std::int32_t ListFolder(const char* folder, FormsFolderItemProc proc, void* clientData);

}  // namespace verdant::forms
