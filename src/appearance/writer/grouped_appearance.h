#pragma once
// Opacity and blend mode for an appearance: the form wrapped in a
// transparency group that an outer form paints through an ExtGState.

#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

/// The form itself when the blend is Normal and the opacity at least 1.0;
/// otherwise an outer form that selects the opacity and blend and paints
/// an inner group form, which paints the given one.
ZilObj MakeGroupedAppearance(ZilObj form, Fixed opacity, SXAtom blend);
/// The form that MakeGroupedAppearance wrapped, or the form itself.
ZilObj GetGroupedInnerForm(ZilObj form);

}  // namespace vidadi
