#include "handlers/markup/vx_text_markup_tool.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "ui/menus/enable_conditions.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

// Comment changes allowed, on a text selection.
constexpr std::uint32_t kCommentOnText = 0x88;

}  // namespace

CVXTextMarkupTool::CVXTextMarkupTool(const MarkupToolTraits& traits)
    : traits_(traits), type_(traits.toolType), subtype_(traits.subtype) {
  CVXTool::Register();
}

std::optional<CHostText> CVXTextMarkupTool::GetSubjectText() {
  if (!traits_.subject) return std::nullopt;
  CHostText text;
  text.LoadLocalizedString(*traits_.subject);
  return text;
}

bool CVXTextMarkupTool::AdjustCursor(VXPageView pageView, double x, double y) {
  if (HostAdjustCursor(pageView, x, y)) return false;
  if (const VerdCursor cursor = gHost.verdView->GetCursor(kVerdCursorTextMarkup))
    gHost.verdView->SetCursor(cursor);
  return true;
}

bool CVXTextMarkupTool::DoClick(const PagePointer& press) {
  if (PreClick(press)) return true;
  const bool extend = (press.modifiers & kVerdModifierShift) != 0;
  // No text under the press: the click is used up all the same.
  if (!gHost.verdView->StartTextSelectionAt(press.pageView, press.device.x, press.device.y,
                                            press.clicks, extend))
    return true;
  // The page view follows the pointer with the selection; the comment is
  // made from it once the button comes up.
  const VXDoc doc = gHost.verdView->DocOfPageView(press.pageView);
  ReleaseTrack::Start(
      press.pageView, [this, doc] { CreateFromSelection(doc); }, this);
  return true;
}

void CVXTextMarkupTool::CreateFromSelection(VXDoc doc) {
  CreateMarkupFromSelection(*this, doc, subtype_.Get(), traits_.popup);
}

void CVXTextMarkupTool::CreateFromFrontSelection() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr || gHost.verdView->GetSelectionType(doc) != pdf_names::gText.Get()) return;
  if (!EvaluateEnableConditions(kCommentOnText)) return;
  CreateFromSelection(doc);
}

}  // namespace vidadi
