#pragma once
// PDModel.SaveDocWithParams: saving a document under a name, as a
// copy or as the file the document is from then on.

#include "pdmodel_table.h"
#include "verd_types.h"

namespace verdant::pdmodel {

void SaveDocWithParams(PDDoc doc, const PDDocSaveParams* params);

}  // namespace verdant::pdmodel
