#pragma once
// Redaction marks came with PDF 1.7: a document that gets one is written
// as 1.7 at least. Later versions (2.0 among them) stay as they are.

#include "verd_types.h"

namespace vidadi {

void RaiseVersionForRedaction(PDDoc doc);

}  // namespace vidadi
