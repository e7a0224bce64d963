/*
 * Decides whether a menu item is enabled from a set of condition bits. EvaluateEnableConditions
 * settles the overriding bits first, then takes one snapshot of the front document and checks it
 * against each table row whose bit is set; the first that fails disables the item.
 * EnableConditionsProc is the menu procedure around it, with the bits packed into its client data.
 */
#include "ui/menus/enable_conditions.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/review/comment_access.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

/// The front document as the conditions see it: none while closing.
struct Front {
  VXDoc doc = nullptr;
  PDDoc pdDoc = nullptr;
};

// A closing document gives the same empty result as no document, so kTrueWithoutDocument holds for
// it too.
Front FrontDocument() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr || gHost.verdView->IsDocClosing(doc)) return {};
  return {doc, gHost.verdView->PDDocOfDoc(doc)};
}

bool Allows(PDDoc doc, std::int32_t object, std::int32_t operation) {
  return doc != nullptr &&
         gHost.pdModel->CheckDocPermission(doc, object, operation, 0) == kPDPermGranted;
}

// Not the negation of Allows: with no document both answer false, since nothing has been granted
// or refused.
bool Refuses(PDDoc doc, std::int32_t object, std::int32_t operation) {
  return doc != nullptr &&
         gHost.pdModel->CheckDocPermission(doc, object, operation, 0) != kPDPermGranted;
}

bool IsCollab(const Front& front) {
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  return collab != nullptr && collab->IsCollabDoc(front.pdDoc);
}

bool HasWorkflow(const Front& front) {
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  return collab != nullptr && collab->IsReviewWorkflowDoc(front.pdDoc);
}

bool CanChangeVidadi(const Front& front) {
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  return Allows(front.pdDoc, kPDPermAnnots, kPDPermCreate) && collab != nullptr &&
         collab->CanPerformOperationOnAnnot(front.pdDoc, AnnotOperation::kModify, nullptr);
}

// Summarizing and printing must both be granted, but either form of copying is enough. With copy
// refused and accessible copy granted the answer is yes; with both refused it is no.
bool SummaryAllowed(const Front& front) {
  return Allows(front.pdDoc, kPDPermAnnots, kPDPermSummarize) &&
         Allows(front.pdDoc, kPDPermDocument, kPDPermPrint) &&
         !(Refuses(front.pdDoc, kPDPermDocument, kPDPermCopy) &&
           Refuses(front.pdDoc, kPDPermDocument, kPDPermAccessibleCopy));
}

// A document that is not external passes at once; an external one needs to be a collaboration
// document or have its annotation tools shown.
bool ToolsShownWhereExternal(const Front& front) {
  if (front.doc == nullptr) return false;
  if (!IsDocExternal(front.doc)) return true;
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  return IsCollab(front) || (collab != nullptr && collab->AreAnnotToolsShown(front.pdDoc));
}

bool HasDoc(const Front& front) { return front.doc != nullptr; }
bool Always(const Front&) { return true; }

bool TextSelected(const Front& front) {
  return HasDoc(front) &&
         gHost.verdView->GetSelectionType(front.doc) == gHost.core->InternAtom("Text");
}

// The tool layer of this viewer has no document test to ask, so neither
// answer of it is known to hold.
bool ToolDocTestKnown(const Front&) { return false; }

// `bit` may hold several bits, and the test is due when at least one of them is set in the flags.
struct Condition {
  std::uint32_t bit;
  bool (*holds)(const Front&);
};

/// The questions after the three that answer at once, in the order asked.
constexpr Condition kConditions[] = {
    {kNeedsDocument, &HasDoc},
    {kCanChangeVidadi, &CanChangeVidadi},
    {kNoCondition | 0x20 | 0x40, &Always},
    {kTextSelected, &TextSelected},
    {kToolDocTest, &ToolDocTestKnown},
    {kNotToolDocTest, &ToolDocTestKnown},
    {kExternalDoc, [](const Front& f) { return HasDoc(f) && IsDocExternal(f.doc); }},
    {kNotExternalDoc, [](const Front& f) { return HasDoc(f) && !IsDocExternal(f.doc); }},
    {kCollabDoc, [](const Front& f) { return HasDoc(f) && IsCollab(f); }},
    {kWorkflowDoc, [](const Front& f) { return HasDoc(f) && HasWorkflow(f); }},
    {kSummaryAllowed, &SummaryAllowed},
    {kToolsShownWhereExternal, &ToolsShownWhereExternal},
    {kNotCollabDoc, [](const Front& f) { return HasDoc(f) && !IsCollab(f); }},
    {kNoWorkflowDoc, [](const Front& f) { return HasDoc(f) && !HasWorkflow(f); }},
    {kDocModifyAllowed,
     [](const Front& f) { return Allows(f.pdDoc, kPDPermDocument, kPDPermModify); }},
};

}  // namespace

// Set bits are joined by "and", so flags of 0 enable the item. The order matters: kEnableAlways
// beats kEnableNever, and kTrueWithoutDocument must answer before the table, where kNeedsDocument
// would fail for want of a document. The negative rows test HasDoc themselves, so having no
// document does not pass as "not a collaboration document".
bool EvaluateEnableConditions(std::uint32_t flags) {
  if ((flags & kEnableAlways) != 0) return true;
  if ((flags & kEnableNever) != 0) return false;
  const Front front = FrontDocument();
  if ((flags & kTrueWithoutDocument) != 0 && front.doc == nullptr) return true;
  for (const Condition& condition : kConditions)
    if ((flags & condition.bit) != 0 && !condition.holds(front)) return false;
  return true;
}

bool EnableConditionsProc(void* conditions) {
  // An enable procedure is asked at every update of the menu: conditions that cannot be read leave
  // the item off, not a failure to repeat in the log.
  return Guarded(false, [&] {
    // The pointer is never followed: its value is the flags, so client data of 0x3 means bits 0x1
    // and 0x2. Going through uintptr_t first makes the narrowing to 32 bits a plain integer
    // conversion.
    return EvaluateEnableConditions(
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(conditions)));
  });
}

}  // namespace vidadi
