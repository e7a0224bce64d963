#include "vx_annot_tool_button.h"

#include <array>

#include "agg.h"
#include "agg_containers.h"
#include "cached_atom.h"
#include "comment_permission.h"
#include "commenting_toolbars.h"
#include "host_error.h"
#include "host_tables.h"
#include "pd_annot_factory.h"
#include "vx_annot_tool.h"

namespace vidadi {

namespace {

CachedAtom gNone("None");
CachedAtom gStrokeColor("strokeColor");

// Toolbar names by kind; a kind past the end stands on the basic toolbar.
constexpr std::array<const char*, 8> kToolbarNames{
    "BasicCommenting", "AdvCommenting", "ApprovalTB", "Typewriter",
    "TypewriterMDCE",  "Redaction",     "EBRMDCE",    "Commenting",
};

// Modifier keys that choose a tool for one comment only.
constexpr std::int16_t kOneShotModifiers = kVerdModifierControl | 0x8;

}  // namespace

CVXAnnotToolButton::CVXAnnotToolButton() {
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->AddObserver(this);
}

CVXAnnotToolButton::~CVXAnnotToolButton() {
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveObserver(this);
}

const char* CVXAnnotToolButton::GetToolbarName() {
  const auto kind = static_cast<std::size_t>(GetToolbarKind());
  return kind < kToolbarNames.size() ? kToolbarNames[kind] : kToolbarNames[0];
}

void CVXAnnotToolButton::Setup(CVXAnnotTool* tool) {
  tool_ = tool;
  VerdToolbar toolbar = GetOrCreateToolbar(GetToolbarName());
  const SXAtom group = GetGroupType();
  if (group == gNone.Get()) {
    Place(nullptr, kVerdToolbarAfter, toolbar);
    return;
  }
  if (VerdToolbar flyout = GetCommentingToolbar(group, false)) {
    Place(nullptr, kVerdToolbarAfter, flyout);
    return;
  }
  VerdToolbar flyout = GetCommentingToolbar(group, true);
  Place(nullptr, kVerdToolbarAfter, toolbar);
  gHost.verdView->SetToolButtonFlyout(hostButton(), flyout);
}

void CVXAnnotToolButton::Execute() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr || tool_ == nullptr || !MayCreateComments(doc)) return;
  const bool oneShot = (gHost.verdView->ModifierKeys() & kOneShotModifiers) != 0;
  tool_->ActivateTool(true, !oneShot);
}

bool CVXAnnotToolButton::IsEnabled() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  return doc != nullptr && CanUseCommentTools(doc);
}

bool CVXAnnotToolButton::IsMarked() { return tool_ != nullptr && tool_->IsActive(); }

bool CVXAnnotToolButton::GetColor(ColorValue& out) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (tool_ == nullptr || factory == nullptr) return false;
  CAgg defaults;
  factory->GetDefaultProperties(tool_->GetAnnotType(), tool_->GetType(), defaults);
  if (!defaults.HasEntryByAtom(gStrokeColor.Get())) return false;
  CAgg color = defaults.EntryByAtom(gStrokeColor.Get());
  if (color.GetKind() == kAggEmpty) return false;
  out = color.AsColor();
  return true;
}

void CVXAnnotToolButton::OnDefaultsChanged(SXAtom, SXAtom, CAgg&) {
  Guarded(0, [&] {
    UpdateColor();
    return 0;
  });
}

}  // namespace vidadi
