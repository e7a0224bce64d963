#pragma once
// Finding the plug-in's handler of a subtype or an annotation, and the
// names of the tools the commenting handlers answer to.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

class CVXAnnotAnnotHandler;

/// Our shared-handler object for a subtype; null when the host has no
/// handler for it or the handler is not ours.
CVXAnnotAnnotHandler* FindAnnotHandlerByType(SXAtom subtype);
/// The same for an annotation's subtype.
CVXAnnotAnnotHandler* FindAnnotHandlerForAnnot(PDAnnot annot);

/// Whether a tool type is one of the commenting tools (Hand and Select
/// among them).
bool IsAnnotToolName(SXAtom tool);
/// The number of a commenting tool in their fixed order; -1 for any other
/// tool and for kNullAtom.
std::int32_t GetCommentToolCode(SXAtom tool);

}  // namespace vidadi
