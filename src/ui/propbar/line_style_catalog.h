#pragma once
// The border and line styles the style controls offer, in the order they
// offer them: no border, solid, six dash patterns and two cloudy borders.
// Built by an init step, destroyed by a term step, unchanged between.

#include <vector>

namespace vidadi {

class CLineStyle;

/// Which styles a control offers: the no-border style, the styles without
/// a cloudy effect, the cloudy ones. Callers name the fields:
/// `{.plain = true, .cloudy = true}`.
struct LineStyleOffer {
  bool noBorder = false;
  bool plain = false;
  bool cloudy = false;
};

/// Init step: builds the ten styles (again only after the term step).
bool BuildLineStyleCatalogue();
/// Term step.
bool DestroyLineStyleCatalogue();

/// Appends, in catalogue order, the styles `offer` names. The pointers
/// stay valid until the term step; `out` is not cleared first.
void CollectLineStyles(LineStyleOffer offer, std::vector<const CLineStyle*>& out);

}  // namespace vidadi
