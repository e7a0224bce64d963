/*
 * Gives comment tools their shared behaviour: cursor, permission checks on a click, the "keep the
 * tool" preference, and the steps around making a comment. A subclass answers GetAnnotType and
 * some defaults, and its creation strategy ends in CreateAnnot, which completes the record, makes
 * the comment, may open its pop-up and may hand back to another tool. GetAnnotType names the
 * comment made, while GetType names the tool and selects its preferences; the two need not be
 * equal, so they must not be swapped.
 */
#include "handlers/tools/vx_annot_tool.h"
#include "model/new_annot.h"

#include "handlers/tools/placement_preview_hook.h"

#include <string>

#include "core/agg/agg.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/prefs/pref_mgr.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/annot_creation.h"
#include "handlers/tools/comment_permission.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/pageview/select_and_edit.h"
#include "ui/warnings/dynamic_doc_warning.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

constexpr const char* kStickySection = "Vidadi";
/// The filter mode that asks whether a comment is shown.
constexpr std::uint32_t kShownFilterMode = 3;

// A tool type "Line" gives the key "LineSticky". IsSticky and SetSticky both build their key here,
// so a change moves the stored preference for both.
std::string StickyKey(SXAtom type) {
  const char* text = gHost.core->AtomText(type);
  return std::string(text != nullptr ? text : "") + "Sticky";
}

bool PrefOn(const char* key) {
  CAgg value = CVXPrefMgr::Instance().GetValue(key);
  return value.AsBool();
}

}  // namespace

bool CVXAnnotTool::AdjustCursor(VXPageView pageView, double x, double y) {
  // Comes before the host's cursor check, so the anchor preview follows the pointer even where
  // another cursor is shown.
  if (AnchorsOnAPoint()) UpdatePlacementPreview(pageView, x, y, GetAnnotType());
  if (HostAdjustCursor(pageView, x, y)) return false;
  gHost.verdView->SetCursor(gHost.verdView->GetCursor(kVerdCursorCrosshair));
  return true;
}

void CVXAnnotTool::Deactivate() {
  if (AnchorsOnAPoint()) HidePlacementPreview();
  CVXTool::Deactivate();
}

bool CVXAnnotTool::AnchorsOnAPoint() {
  const SXAtom type = GetAnnotType();
  for (const char* name : {"Text", "FileAttachment", "Sound"})
    if (type == gHost.core->InternAtom(name)) return true;
  return false;
}

// Both must hold: a tool chosen for one use ends after it even when the preference says to keep
// it.
bool CVXAnnotTool::IsPersistent() { return CVXTool::IsPersistent() && IsSticky(); }

bool CVXAnnotTool::IsEnabled() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  return doc == nullptr || CanUseCommentTools(doc);
}

bool CVXAnnotTool::PreClick(const PagePointer& press) {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  // False leaves the click to the tool; true means it is used up.
  if (doc == nullptr) return false;
  if (!MayCreateComments(doc)) {
    // The tool was chosen all the same (a script may choose it): the click makes nothing, and says
    // so.
    TellUser({"add the comment", DocumentSubject(gHost.verdView->PDDocOfDoc(doc)),
              "the document does not allow comments to be added"});
    return true;
  }
  // A form laid out as it runs takes no comments: the user is told why.
  return WarnIfDynamicDoc(press.pageView);
}

bool CVXAnnotTool::IsSticky() {
  return gHost.verdView->GetPrefBool(kStickySection, StickyKey(GetType()).c_str(), DefaultSticky());
}

void CVXAnnotTool::SetSticky(bool sticky) {
  gHost.verdViewUI->SetPrefBool(kStickySection, StickyKey(GetType()).c_str(), sticky);
}

CPDAnnot* CVXAnnotTool::CreateAnnot(VXDoc doc, NewAnnot& made, AnnotChange change) {
  const std::optional<CHostText> subject = GetSubjectText();
  // Only an empty intent is filled in, so a strategy may set its own. The caller's record itself
  // is changed, here and by the driver subtype below.
  if (made.intent == kNullAtom) made.intent = GetType();
  if (driverSubtype() != kNullAtom)
    made.props.EntryByAtom(property_names::gExData.Get()).EntryByAtom(pdf_names::gSubtype.Get()) =
        CAgg(driverSubtype());
  CPDAnnot* annot = CreateNewAnnot(doc, made, change, subject ? &*subject : nullptr);
  if (annot != nullptr) OpenNewAnnotPopup(doc, *annot);
  // Runs even when no comment was made, so a refused click also ends a one-use tool. Comments made
  // outside a click leave the active tool alone.
  if (IsInClick()) EndOneShot();
  return annot;
}

void CVXAnnotTool::OpenNewAnnotPopup(VXDoc doc, CPDAnnot& annot) {
  CPDAnnotFilter* filter = AnnotFilter();
  // A comment the filter hides, or one with no filter to ask, gets no pop-up opened. The
  // preference is read before EnsurePopup, so with it off no pop-up is requested.
  if (filter == nullptr || !filter->Matches(kShownFilterMode, annot)) return;
  const bool open = PrefOn(GetType() == pdf_names::gText.Get() ? "autoOpenNotes" : "autoOpenOther");
  if (!open) return;
  const PDAnnot popup = annot.EnsurePopup();
  if (popup == nullptr || !gHost.pdModel->AnnotIsValid(popup)) return;
  annot.SetProperty(property_names::gPopupOpen.Get(), CAgg(true), AnnotChange::kRecord);
  SelectAndEditAnnot(doc, annot);
}

void CVXAnnotTool::EndOneShot() {
  if (IsPersistent()) return;
  const SXAtom previous = gHost.verdView->PreviousToolType();
  // After a Line tool, for example, the default tool is chosen rather than Line; the same happens
  // when the Hand or Select tool cannot be activated.
  if ((previous == host_names::gHand.Get() || previous == host_names::gSelect.Get()) &&
      gHost.verdView->ActivateToolOfType(previous, true))
    return;
  gHost.verdView->SetActiveTool(gHost.verdView->GetDefaultTool(), true);
}

bool CVXAnnotTool::ShouldCopyText(PDDoc doc) {
  const SXAtom type = GetType();
  bool copy = false;
  // A type in both classes follows the markup preference, since the second test overwrites the
  // first; a type in neither copies nothing.
  if (CPDAnnotFactory::IsSubtypeInClass(type, host_names::gDraw.Get()))
    copy = PrefOn("copyTextToDrawAnnot");
  if (CPDAnnotFactory::IsSubtypeInClass(type, host_names::gMarkup.Get()))
    copy = PrefOn("copyTextToMarkupAnnot");
  // With a null document only the preference counts; otherwise the document must also grant
  // copying.
  return copy && (doc == nullptr || gHost.pdModel->CheckDocPermission(
                                        doc, kPDPermDocument, kPDPermCopy, 0) == kPDPermGranted);
}

}  // namespace vidadi
