#pragma once
// The border and line styles the style controls offer, in the order they
// offer them: no border, solid, six dash patterns and two cloudy borders.
// Built by an init step, destroyed by a term step, unchanged between.

#include <vector>

namespace vidadi {

class CLineStyle;

/// Init step: builds the ten styles (again only after the term step).
bool BuildLineStyleCatalogue();
/// Term step.
bool DestroyLineStyleCatalogue();

/// Appends, in catalogue order, the no-border style when `noBorder`, the
/// styles without a cloudy effect when `plain` and the cloudy ones when
/// `cloudy`. The pointers stay valid until the term step; `out` is not
/// cleared first.
void CollectLineStyles(bool noBorder, bool plain, bool cloudy, std::vector<const CLineStyle*>& out);

}  // namespace vidadi
