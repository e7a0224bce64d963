#pragma once
// The author a new comment of a document is signed with: the review's name
// in a review (and everywhere while "alwaysUseIdent" is on), else the tools'
// common default author. The tools, the state replies and the properties
// toolbar ask the same rule, so that the toolbar names who will sign.

#include "verd_types.h"

namespace vidadi {

class CAgg;

/// Puts the author into `props` (an atom-keyed dictionary): the review's
/// name replaces one given; otherwise a given author stays, and one is
/// taken from the tool defaults when none is given. Main thread only.
void ApplyAuthorOfNewAnnot(PDDoc doc, CAgg& props);

}  // namespace vidadi
