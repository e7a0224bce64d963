#pragma once
// The redaction operations of the "CoreTool" table, as the host serves them.

#include <cstdint>

#include "coretool_table.h"

namespace verdant::redaction {

bool ApplyRedaction(PDDoc doc, const RedactionApplyRequest* request);
bool PrepareDocForRedaction(PDDoc doc, SXText* about);
void SetDocStateBits(PDDoc doc, std::uint32_t bits);
/// The bits set so far (0 for a document never given any).
std::uint32_t DocStateBits(PDDoc doc);
/// Drops the bits of a document that is closing.
void ForgetDocStateBits(PDDoc doc);

}  // namespace verdant::redaction
