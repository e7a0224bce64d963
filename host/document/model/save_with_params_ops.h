#pragma once
// PDModel.SaveDocWithParams: saving a document under a name, as a
// copy or as the file the document is from then on.

#include <string>

#include "pdmodel_table.h"
#include "verd_types.h"

namespace verdant::pdmodel {

void SaveDocWithParams(PDDoc doc, const PDDocSaveParams* params);

/// The served table's member, which plug-ins may have replaced; the host's
/// own saves of a document the user makes go through it.
using SaveDocWithParamsOp = void (*)(PDDoc doc, const PDDocSaveParams* params);
void SetServedSaveDocWithParams(SaveDocWithParamsOp* member);
/// Saves as the user asks: through the served member once it is set.
void SaveAsTheUserAsks(PDDoc doc, const std::string& path);

}  // namespace verdant::pdmodel
