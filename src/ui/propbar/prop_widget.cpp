/*
 * Connects a widget's controls to the place their values live. SetTarget stores the target and
 * calls the subclass's Update, which can ask for keys with Wanted and have ReadValues fill them;
 * WriteValues sends a change back. An empty selection_ switches both directions from the selected
 * comments to the stored defaults.
 */
#include "ui/propbar/prop_widget.h"

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/cached_atom.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/string_resources.h"
#include "model/pd_annot_factory.h"
#include "ui/propbar/selection_props.h"

namespace vidadi {

namespace {

CachedAtom& gCommentsSection = host_names::gVidadi;
constexpr std::size_t kTextSize = 258;

}  // namespace

void CPropWidget::SetTarget(VXDoc doc, const AnnotList& selection, bool editable, CAgg* common) {
  doc_ = doc;
  selection_ = selection;
  common_ = common;
  struct Reset {
    CAgg*& cell;
    ~Reset() { cell = nullptr; }
  } reset{common_};
  // The guard above clears common_ even if Update throws; the pointer refers to an object of the
  // caller that may be gone after this call.
  Update(editable);
}

void CPropWidget::ForgetAnnot(CPDAnnot* annot) { std::erase(selection_, annot); }

CAgg CPropWidget::Wanted(std::initializer_list<SXAtom> keys) {
  CAgg props;
  props.AsAtomDict();
  for (const SXAtom key : keys) props.EntryByAtom(key);
  return props;
}

// A key left in the dictionary has a value to show; with comments selected, a key that was removed
// means they differ. A key that no widget of the page lists in AddWantedKeys is missing from
// common_, and so is dropped as well.
void CPropWidget::ReadValues(CAgg& props) {
  if (selection_.empty()) {
    AnnotFactory()->GetDefaultProperties(DefaultsSubtype(), ActiveToolName(), props);
    return;
  }
  if (common_ == nullptr) return GetCommonAnnotProperties(selection_, props);
  // The page read the shared values once for all its widgets.
  std::vector<SXAtom> absent;
  for (auto& entry : props.AsAtomDict()) {
    if (common_->HasEntryByAtom(entry.first)) {
      entry.second = common_->EntryByAtom(entry.first);
    } else {
      // Removal waits until the loop is over, because erasing entries would disturb the iteration.
      absent.push_back(entry.first);
    }
  }
  for (const SXAtom key : absent) props.RemoveEntryByAtom(key);
}

void CPropWidget::WriteValues(CAgg& props) {
  if (selection_.empty()) {
    AnnotFactory()->SetDefaultProperties(DefaultsSubtype(), ActiveToolName(), props);
  } else if (doc_ != nullptr) {
    // With comments selected but no document, the change is dropped.
    SetPropertiesOfVidadi(doc_, selection_, props);
  }
}

SXAtom CPropWidget::DefaultsSubtype() {
  // Only the underline widget's subtype is ambiguous, as it also stands for squiggly; the
  // selection decides, or else the stored underline style, with Underline when none is stored.
  if (subtype_ != pdf_names::gUnderline.Get()) return subtype_;
  if (!selection_.empty())
    return ClassifyTextMarkups(selection_).underline ? pdf_names::gUnderline.Get()
                                                     : pdf_names::gSquiggly.Get();
  CAgg stored = Wanted({host_names::gUnderlineStyle.Get()});
  AnnotFactory()->GetDefaultProperties(gCommentsSection.Get(), kNullAtom, stored);
  const bool squiggly =
      stored.HasEntryByAtom(host_names::gUnderlineStyle.Get()) &&
      stored.EntryByAtom(host_names::gUnderlineStyle.Get()).AsAtom() == pdf_names::gSquiggly.Get();
  return squiggly ? pdf_names::gSquiggly.Get() : pdf_names::gUnderline.Get();
}

SXAtom CPropWidget::ActiveToolName() {
  VerdToolRecord* tool = gHost.verdView->GetActiveTool();
  return tool == nullptr ? kNullAtom : gHost.verdView->ToolType(tool);
}

std::string UiText(StringId id) {
  // Zero-filled, so the result is an empty string if nothing is copied.
  char buffer[kTextSize] = {};
  CopyLocalizedString(id, buffer, sizeof buffer);
  return buffer;
}

VXStyleColor ToStyleColor(const ColorValue& color) {
  const auto c = [&](std::size_t i) { return color.components[i].ToDouble(); };
  switch (color.space) {
    case kColorGray:
      return {c(0), c(0), c(0), false};
    case kColorRGB:
      return {c(0), c(1), c(2), false};
    case kColorCMYK:
      // Each ink is combined with black: CMYK (0.2, 0, 0, 0.5) gives red 0.8 * 0.5 = 0.4 and green
      // and blue 0.5.
      return {(1 - c(0)) * (1 - c(3)), (1 - c(1)) * (1 - c(3)), (1 - c(2)) * (1 - c(3)), false};
    default:
      return {0, 0, 0, true};
  }
}

// The result is RGB or none, so a gray or CMYK colour does not regain its space after a round trip
// through ToStyleColor.
ColorValue FromStyleColor(const VXStyleColor& color) {
  ColorValue value;
  if (color.none) {
    SetColorValue(value, kColorNone, Fixed{}, Fixed{}, Fixed{}, Fixed{});
  } else {
    SetColorValue(value, kColorRGB, Fixed::FromDouble(color.red), Fixed::FromDouble(color.green),
                  Fixed::FromDouble(color.blue), Fixed{});
  }
  return value;
}

}  // namespace vidadi
