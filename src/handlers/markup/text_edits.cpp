/*
 * Turns the document's text selection or insertion point into StrikeOut and Caret annotations. A
 * replacement first reads where the caret goes, then strikes out the selection, makes the caret,
 * groups the two and collapses the selection last, since the earlier steps still read it. A key
 * press that deletes first tries to grow a StrikeOut it touches and makes new ones only when none
 * took the text. Typing goes on through AppendToCaret, which adds to a Caret already made. The
 * annotations are made and changed inside factory batches.
 */
#include "handlers/markup/text_edits.h"

#include <string>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/agg/agg_quads.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/markup/caret_geometry.h"
#include "handlers/markup/cross_out_merge.h"
#include "handlers/markup/markup_creation.h"
#include "handlers/markup/selected_text.h"
#include "handlers/markup/text_range_list.h"
#include "handlers/tools/annot_creation.h"
#include "model/new_annot.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/pageview/page_view_reveal.h"

namespace vidadi {

namespace {

/// Ends the factory's batch however the edit ends.
class EditBatch {
 public:
  // Batches nest: ReplaceOrInsert holds one open while MakeStrikeOuts opens and ends its own for
  // the same document, so the factory must keep accepting a begin within a begin.
  explicit EditBatch(PDDoc doc) : doc_(doc) { AnnotFactory()->BeginBatch(doc_); }
  ~EditBatch() { AnnotFactory()->EndBatch(doc_, nullptr, nullptr, false); }
  EditBatch(const EditBatch&) = delete;
  EditBatch& operator=(const EditBatch&) = delete;

 private:
  PDDoc doc_;
};

// Answers -1 when the document has no page view. No annotation's page equals that, so
// MakeStrikeOuts then falls back to the first one it made.
std::int32_t ShownPage(VXDoc doc) {
  const VXPageView view = gHost.verdView->PageViewOfDoc(doc);
  return view != nullptr ? gHost.verdView->PageViewPageNumber(view) : -1;
}

/// Where the new text goes: the start of the selection, else the insertion
/// point. False when there is neither.
bool InsertionLine(VXDoc doc, std::int32_t& page, FixedPoint& top, FixedPoint& foot) {
  const std::vector<std::int32_t> pages = SelectedTextPages(doc);
  for (const std::int32_t selected : pages) {
    const std::vector<FixedQuad> quads = SelectedTextQuads(doc, selected);
    // A selected page can yield no quads; the search goes on to the next page instead of giving
    // up.
    if (quads.empty()) continue;
    page = selected;
    // The caret line runs from corner p0 to corner p2 of the first quad, so it stands at one end
    // of the selected text.
    top = quads.front().p0;
    foot = quads.front().p2;
    return true;
  }
  // Reached with no selection, or with one whose pages gave no quads.
  return gHost.verdView->TextInsertionLine(doc, &page, &top, &foot);
}

// Makes the Caret from a line along the text: CaretRectFromLine turns its two ends into both the
// rectangle and the rotation, which are stored as a pair. `replacing` picks the intent and the
// subject together, so they must not be set apart from each other.
CPDAnnot* MakeCaret(VXDoc doc, std::int32_t page, const FixedPoint& top, const FixedPoint& foot,
                    std::string_view text, bool replacing) {
  const CaretPlace place = CaretRectFromLine(top, foot);
  NewAnnot made(pdf_names::gCaret.Get(), page);
  if (replacing) made.intent = host_names::gReplace.Get();
  CAgg& props = made.props;
  props.EntryByAtom(property_names::gRotate.Get()) = CAgg(place.rotation);
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(place.rect);
  // Without text the contents entry is left out altogether. ContentsOf and AppendToCaret read such
  // an entry as kAggEmpty and start from a new string.
  if (!text.empty()) {
    const CTextStringPtr contents = CommentTextFromUtf8(text);
    props.EntryByAtom(property_names::gContents.Get()) = CAgg(contents.get());
  }
  CHostText subject;
  subject.LoadLocalizedString(replacing ? IDS_REPLACE_UINAME : IDS_CARET_UINAME);
  return CreateNewAnnot(doc, made, AnnotChange::kRecordAndStamp, &subject);
}

/// Joins the replace caret and its strike-out into one group, the caret first.
void GroupReplacement(PDDoc pd, CPDAnnot& caret, CPDAnnot& strike) {
  // A group is made on a single page. When the two lie on different pages both annotations stay,
  // ungrouped.
  if (caret.GetPageIndex() != strike.GetPageIndex()) return;
  const ScopedPDPage page(gHost.pdModel->AcquirePage(pd, caret.GetPageIndex()));
  gHost.coreTool->AddToGroup(page.get(), caret.GetAnnotHandle(), strike.GetAnnotHandle());
}

std::vector<FixedQuad> QuadsOf(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(property_names::gQuads.Get(), value);
  return FixedQuadsOf(value);
}

// Answers a Unicode string in either case, so that it can be joined with typed or selected text.
// The clone keeps the join from writing into the string the property value holds.
CTextStringPtr ContentsOf(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(property_names::gContents.Get(), value);
  if (value.GetKind() == kAggEmpty)
    return CTextStringPtr(TextString::NewWithLength(2, kTextUnicode));
  return CTextStringPtr(TextString::CloneAs(value.AsTextString(), kTextUnicode));
}

/// Joins a selection on one page to a StrikeOut there that it touches on
/// its line; true when one took it. The struck text joins its contents,
/// before or after as it reads.
bool ExtendCrossOut(VXDoc doc) {
  const std::vector<std::int32_t> pages = SelectedTextPages(doc);
  // A selection over several pages is left to MakeStrikeOuts, which makes one StrikeOut for each
  // page.
  if (pages.size() != 1) return false;
  const std::vector<FixedQuad> fresh = SelectedTextQuads(doc, pages.front());
  if (fresh.empty()) return false;
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  const ScopedPDPage page(gHost.pdModel->AcquirePage(pd, pages.front()));
  for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page.get()); ++i) {
    const PDAnnot handle = gHost.pdModel->PageAnnotAt(page.get(), i);
    if (gHost.pdModel->VidadIubtype(handle) != pdf_names::gStrikeOut.Get()) continue;
    CPDAnnot* strike = AnnotFactory()->FindOrCreateAnnot(pages.front(), handle);
    if (strike == nullptr) continue;
    std::vector<FixedQuad> all = QuadsOf(*strike);
    // A StrikeOut without quads has no place to compare, and front() below needs at least one.
    if (all.empty()) continue;
    // Copied before the insert, which may move the vector's elements.
    const FixedQuad firstOld = all.front();
    all.insert(all.end(), fresh.begin(), fresh.end());
    const std::vector<FixedQuad> merged = MergeTouchingQuads(all);
    // Fewer quads after merging means that some touched. One old quad and one selected quad make
    // 2: merged to 1, the StrikeOut takes the selection; still 2, the loop tries the next
    // annotation.
    if (merged.size() >= all.size()) continue;
    std::vector<FixedQuad> pair{firstOld, fresh.front()};
    SortQuadsInReadingOrder(pair);
    // The first old quad and the first new one, put in reading order, decide which text leads.
    // With "world" struck and "hello " now selected before it, the new quad sorts first and the
    // contents become "hello world".
    const bool before = pair.front() == fresh.front();
    CTextStringPtr old = ContentsOf(*strike);
    CTextStringPtr added = CommentTextFromUtf8(SelectedText(doc, pages.front()));
    // Moves from only the string that leads; the other stays whole for the append on the next
    // line, which must test `before` the same way.
    CTextStringPtr joined = before ? std::move(added) : std::move(old);
    joined += before ? old : added;
    CAgg list;
    CAggArray& array = list.AsArray();
    for (const FixedQuad& quad : merged) array.PushBack(CAgg(quad));
    // Opened only once a StrikeOut is found, so a search without a match starts no batch. It holds
    // the quads and the contents together as one edit.
    const EditBatch batch(pd);
    strike->SetProperty(property_names::gQuads.Get(), list, AnnotChange::kRecordAndStamp);
    strike->SetProperty(property_names::gContents.Get(), CAgg(joined.get()),
                        AnnotChange::kRecordAndStamp);
    return true;
  }
  return false;
}

}  // namespace

CPDAnnot* MakeStrikeOuts(VXDoc doc, SXAtom intent) {
  const OwnedRangeList selected(gHost.verdView->TextSelectionRangeList(doc));
  std::vector<NewAnnot> sets = MakeTextMarkups(selected.get(), pdf_names::gStrikeOut.Get(), true);
  // Nothing to strike out: leave before a batch is begun.
  if (sets.empty()) return nullptr;
  const std::int32_t shown = ShownPage(doc);
  CPDAnnot* answer = nullptr;
  const EditBatch batch(gHost.verdView->PDDocOfDoc(doc));
  for (NewAnnot& record : sets) {
    record.intent = intent;
    CPDAnnot* made = CreateNewAnnot(doc, record, AnnotChange::kRecordAndStamp, nullptr);
    // A page whose annotation could not be made is passed over; the others are still struck out.
    if (made == nullptr) continue;
    // With pages 2, 3 and 4 struck and 3 shown, the answer is first the one on 2, then the one on
    // 3, and the one on 4 does not displace it.
    if (answer == nullptr || made->GetPageIndex() == shown) answer = made;
  }
  return answer;
}

CPDAnnot* ReplaceOrInsert(VXDoc doc, std::string_view text) {
  if (doc == nullptr) return nullptr;
  std::int32_t page = -1;
  FixedPoint top;
  FixedPoint foot;
  if (!InsertionLine(doc, page, top, foot)) return nullptr;
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  CPDAnnot* caret = nullptr;
  {
    const EditBatch batch(pd);
    // The answer also tells whether this is a replacement: null means that nothing was struck out,
    // and the Caret is made as a plain insertion.
    CPDAnnot* strike = MakeStrikeOuts(doc, host_names::gStrikeOutTextEdit.Get());
    caret = MakeCaret(doc, page, top, foot, text, strike != nullptr);
    if (caret != nullptr && strike != nullptr) GroupReplacement(pd, *caret, *strike);
  }
  // Done after the batch has ended and once the selection is no longer needed. The insertion point
  // it leaves is what the typing tool compares with at the next key.
  gHost.verdView->CollapseTextSelection(doc, true);
  if (caret != nullptr)
    if (const VXPageView view = gHost.verdView->PageViewOfDoc(doc))
      RevealAnnotInPageView(view, *caret, false);
  return caret;
}

bool AppendToCaret(PDAnnot caret, std::string_view text) {
  // The handle may have been kept since an earlier key, and the user can have deleted the Caret in
  // between. False tells the caller to start a new one.
  if (caret == nullptr || !gHost.pdModel->AnnotIsValid(caret)) return false;
  CPDAnnot* annot = AnnotFactory()->FindOrCreateAnnot(kNoPageHint, caret);
  if (annot == nullptr) return false;
  CAgg value;
  annot->GetProperty(property_names::gContents.Get(), value);
  CTextStringPtr joined(value.GetKind() == kAggEmpty
                            ? TextString::NewWithLength(2, kTextUnicode)
                            : TextString::CloneAs(value.AsTextString(), kTextUnicode));
  joined += CommentTextFromUtf8(text);
  annot->SetProperty(property_names::gContents.Get(), CAgg(joined.get()),
                     AnnotChange::kRecordAndStamp);
  return true;
}

bool StrikeOutForKey(VXDoc doc, bool forward, bool word) {
  if (doc == nullptr) return false;
  // Only with no text selected is the neighbouring character or word selected, so a selection the
  // user made is struck out as it stands.
  if (SelectedTextPages(doc).empty() &&
      !gHost.verdView->SelectNextToInsertionPoint(doc, forward, word))
    return false;
  // Next to a cross-out on its line, the cross-out grows.
  const bool struck = ExtendCrossOut(doc) || MakeStrikeOuts(doc, kNullAtom) != nullptr;
  // The direction picks the end at which the insertion point is left: after the struck text for
  // Delete, the other end for Backspace. Repeated presses can thus move on through the text.
  gHost.verdView->CollapseTextSelection(doc, forward);
  return struck;
}

}  // namespace vidadi
