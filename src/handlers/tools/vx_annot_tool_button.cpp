/*
 * Ties a toolbar button to a comment tool and to the stored defaults of that tool. Setup attaches
 * the tool, places the button on a toolbar or in a flyout, and registers the right-click menu,
 * whose item opens the Properties window on the tool. The constructor registers the button as an
 * observer of the annotation factory, so changed defaults reach UpdateColor, which calls back into
 * GetColor. The button keeps a plain pointer to the tool and does not delete it, so the tool must
 * outlive the button and its menu items.
 */
#include "handlers/tools/vx_annot_tool_button.h"

#include <array>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/comment_permission.h"
#include "handlers/tools/commenting_toolbars.h"
#include "handlers/tools/tool_selection.h"
#include "handlers/tools/vx_annot_tool.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "string_ids.h"
#include "ui/menus/menu_builders.h"

namespace vidadi {

namespace {

// Toolbar names by kind; a kind past the end stands on the basic toolbar.
constexpr std::array<const char*, 8> kToolbarNames{
    "BasicCommenting", "AdvCommenting", "ApprovalTB", "Typewriter",
    "TypewriterMDCE",  "Redaction",     "EBRMDCE",    "Commenting",
};

// Modifier keys that choose a tool for one comment only.
constexpr std::int16_t kOneShotModifiers = kVerdModifierControl;

/// "Tool Default Properties...": the Properties window edits the tool's
/// defaults while the document selects the tool.
void ShowToolProperties(void* data) {
  Guarded(
      0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
      [&] {
        // The data is the tool that FillContextMenu gave to the menu item, not the button.
        auto* tool = static_cast<CVXAnnotTool*>(data);
        const VXDoc doc = gHost.verdView->GetActiveDoc();
        if (doc == nullptr || tool == nullptr) return 0;
        // Has to be a named local: the tool must stay selected until ShowSelectionProperties
        // returns.
        const StToolSelection selected(doc, *tool);
        gHost.verdView->ShowSelectionProperties(doc);
        return 0;
      });
}

}  // namespace

CVXAnnotToolButton::CVXAnnotToolButton() {
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->AddObserver(this);
}

CVXAnnotToolButton::~CVXAnnotToolButton() {
  // The host button still exists, because the base destructor that releases it runs after this
  // body. An error is only reported, so the observer below is still removed.
  if (tool_ != nullptr && hostButton() != nullptr)
    WarnOfHostError("let go of the tool button's menu", "", [&] {
      gHost.verdView->RemoveToolButtonMenuProc(hostButton(), &FillContextMenu, this);
    });
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveObserver(this);
}

void CVXAnnotToolButton::FillContextMenu(VerdMenu menu, void* data) {
  // A menu filled before it shows must not raise; it shows the items made so far.
  Guarded(0, WarnOnError("fill the menu of a comment tool", ""), [&] {
    // Setup passes this as a CVXAnnotToolButton. The class has two bases, so a pointer to either
    // base must not be passed in its place.
    auto* button = static_cast<CVXAnnotToolButton*>(data);
    CVXAnnotTool* tool = button == nullptr ? nullptr : button->tool_;
    if (tool == nullptr || gHost.verdView->GetActiveDoc() == nullptr) return 0;
    if (tool->GetAnnotType() == kNullAtom) return 0;  // a tool that makes no comments
    AddMenuSeparator(menu, kVerdMenuEnd);
    MenuItemProcs procs;
    procs.execute = &ShowToolProperties;
    AddMenuItem(menu, "ToolProps", IDS_MENU_TOOL_PROPERTIES, procs, nullptr, kVerdMenuEnd, tool);
    return 0;
  });
}

const char* CVXAnnotToolButton::GetToolbarName() {
  // The names stand in the order of ToolbarKind, so kRedaction (5) gives "Redaction". A negative
  // kind becomes a huge unsigned value and falls back to the basic toolbar like one past the end.
  const auto kind = static_cast<std::size_t>(GetToolbarKind());
  return kind < kToolbarNames.size() ? kToolbarNames[kind] : kToolbarNames[0];
}

void CVXAnnotToolButton::Setup(CVXAnnotTool* tool) {
  // Set before placing, because placing creates the host button and asks GetColor, which needs the
  // tool. Call Setup once per button: each call places it and registers the menu again.
  tool_ = tool;
  PlaceOnToolbar();
  if (tool_ != nullptr && hostButton() != nullptr)
    gHost.verdView->AddToolButtonMenuProc(hostButton(), &FillContextMenu, this);
}

void CVXAnnotToolButton::PlaceOnToolbar() {
  VerdToolbar toolbar = GetOrCreateToolbar(GetToolbarName());
  const SXAtom group = GetGroupType();
  if (group == pdf_names::gNone.Get()) {
    Place(nullptr, kVerdToolbarAfter, toolbar);
    return;
  }
  // Looks for an existing flyout without making one; finding none marks this button as the first
  // of its group.
  if (VerdToolbar flyout = GetCommentingToolbar(group, false)) {
    Place(nullptr, kVerdToolbarAfter, flyout);
    return;
  }
  VerdToolbar flyout = GetCommentingToolbar(group, true);
  Place(nullptr, kVerdToolbarAfter, toolbar);
  // Must follow Place, which creates the host button that carries the flyout.
  gHost.verdView->SetToolButtonFlyout(hostButton(), flyout);
}

void CVXAnnotToolButton::Execute() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  // Stricter than IsEnabled, which asks CanUseCommentTools: where the tools are usable but new
  // comments are refused, the button looks enabled and a click does nothing.
  if (doc == nullptr || tool_ == nullptr || !MayCreateComments(doc)) return;
  const bool oneShot = (gHost.verdView->ModifierKeys() & kOneShotModifiers) != 0;
  tool_->ActivateTool(ToolChoice::kThisTool, oneShot ? ToolKeep::kOneUse : ToolKeep::kKept);
}

bool CVXAnnotToolButton::IsEnabled() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  // Without a document the button is disabled, whereas the tool itself counts as enabled.
  return doc != nullptr && CanUseCommentTools(doc);
}

bool CVXAnnotToolButton::IsMarked() { return tool_ != nullptr && tool_->IsActive(); }

bool CVXAnnotToolButton::GetColor(ColorValue& out) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (tool_ == nullptr || factory == nullptr) return false;
  CAgg defaults;
  factory->GetDefaultProperties(tool_->GetAnnotType(), tool_->GetType(), defaults);
  // A missing or empty colour answers false and leaves out untouched, which UpdateColor shows as
  // no colour.
  if (!defaults.HasEntryByAtom(property_names::gStrokeColor.Get())) return false;
  CAgg color = defaults.EntryByAtom(property_names::gStrokeColor.Get());
  if (color.GetKind() == kAggEmpty) return false;
  out = color.AsColor();
  return true;
}

void CVXAnnotToolButton::OnDefaultsChanged(SXAtom, SXAtom, CAgg&) {
  // An observer must not raise; the button's colour follows the next change.
  Guarded(0, WarnOnError("show a comment tool's new colour", ""), [&] {
    // The arguments are not looked at, since UpdateColor skips the host when the colour is
    // unchanged. It also returns at once if defaults change before Setup has made the host button.
    UpdateColor();
    return 0;
  });
}

}  // namespace vidadi
