/*
 * Keeps one process-wide list of style objects, filled once in display order and read by the
 * controls through plain pointers. The list owns the objects, so a pointer handed out by
 * CollectLineStyles dies with the term step. Collecting before the init step appends nothing and
 * reports no error.
 */
#include "ui/propbar/line_style_catalog.h"

#include <memory>

#include "appearance/borders/line_style.h"
#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "string_ids.h"

namespace vidadi {

namespace {

CachedAtom& gPlainEffect = pdf_names::gS;
CachedAtom& gCloudyEffect = pdf_names::gC;

// A function-local static is constructed on the first call, so the list does not depend on the
// order in which globals are initialised.
std::vector<std::unique_ptr<CLineStyle>>& Catalogue() {
  static std::vector<std::unique_ptr<CLineStyle>> styles;
  return styles;
}

struct DashedEntry {
  StringId label;
  const char* icon;
  std::vector<int> lengths;  // points
};

std::unique_ptr<CLineStyle> Dashed(const DashedEntry& entry) {
  CContentStreamWriter::DashPattern pattern;
  // Fills values from the front and leaves count at the number of lengths: {4, 3, 16, 3} gives
  // count 4. The loop has no bounds check, so a longer table entry needs a pattern with room for
  // it.
  for (const int length : entry.lengths)
    pattern.values[static_cast<std::size_t>(pattern.count++)] = Fixed::FromInt(length);
  return std::make_unique<CDashedStyle>(entry.label, entry.icon, pattern, gPlainEffect.Get(),
                                        Fixed::FromInt(0));
}

}  // namespace

bool BuildLineStyleCatalogue() {
  auto& styles = Catalogue();
  // A repeated call must not append a second set of ten.
  if (!styles.empty()) return true;
  styles.push_back(std::make_unique<CNoBorderStyle>(IDS_STROKESTYLE_NO_BORDER, nullptr));
  styles.push_back(std::make_unique<CSolidStyle>(IDS_STROKESTYLE_SOLID, "C_StrokeStyleSolid_N.png",
                                                 gPlainEffect.Get(), Fixed::FromInt(0)));
  const DashedEntry dashed[] = {
      {IDS_STROKESTYLE_DASHED1, "C_StrokeStyleDashed1_N.png", {2, 2}},
      {IDS_STROKESTYLE_DASHED2, "C_StrokeStyleDashed2_N.png", {3, 3}},
      {IDS_STROKESTYLE_DASHED3, "C_StrokeStyleDashed3_N.png", {4, 4}},
      {IDS_STROKESTYLE_DASHED4, "C_StrokeStyleDashed4_N.png", {4, 3, 2, 3}},
      {IDS_STROKESTYLE_DASHED5, "C_StrokeStyleDashed5_N.png", {4, 3, 16, 3}},
      {IDS_STROKESTYLE_DASHED6, "C_StrokeStyleDashed6_N.png", {8, 4, 4, 4}},
  };
  for (const DashedEntry& entry : dashed) styles.push_back(Dashed(entry));
  styles.push_back(std::make_unique<CSolidStyle>(IDS_STROKESTYLE_CLOUDY1,
                                                 "C_StrokeStyleCloudy1_N.png", gCloudyEffect.Get(),
                                                 Fixed::FromInt(1)));
  styles.push_back(std::make_unique<CSolidStyle>(IDS_STROKESTYLE_CLOUDY2,
                                                 "C_StrokeStyleCloudy2_N.png", gCloudyEffect.Get(),
                                                 Fixed::FromInt(2)));
  return true;
}

bool DestroyLineStyleCatalogue() {
  Catalogue().clear();
  return true;
}

void CollectLineStyles(LineStyleOffer offer, std::vector<const CLineStyle*>& out) {
  for (const auto& style : Catalogue()) {
    // Tested before the effect, so that the no-border style is governed by its own flag and never
    // counts as plain.
    if (style->GetKind() == LineStyleKind::kNoBorder) {
      if (offer.noBorder) out.push_back(style.get());
      continue;
    }
    // Solid and dashed styles share the plain effect: plain alone yields seven entries, plain with
    // cloudy nine.
    const bool isCloudy = style->GetStyleAtom() == gCloudyEffect.Get();
    if ((isCloudy && offer.cloudy) || (!isCloudy && offer.plain)) out.push_back(style.get());
  }
}

}  // namespace vidadi
