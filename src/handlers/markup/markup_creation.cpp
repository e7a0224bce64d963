/*
 * Turns the document's text selection into comments, one for each page that has lines.
 * MakeTextMarkups only builds records; CreateMarkupFromSelection has the tool create them inside
 * one batch, settles their pop-ups, and afterwards either reveals the comment whose pop-up was
 * opened or clears the selection. The selection is read in full before the first comment is
 * created.
 */
#include "handlers/markup/markup_creation.h"

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string_utf8.h"
#include "handlers/markup/text_range_list.h"
#include "handlers/tools/vx_annot_tool.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/pageview/page_view_reveal.h"

namespace vidadi {

namespace {

/// Ends the factory's batch however the making ends.
class MarkupBatch {
 public:
  explicit MarkupBatch(PDDoc doc) : doc_(doc) { AnnotFactory()->BeginBatch(doc_); }
  ~MarkupBatch() { AnnotFactory()->EndBatch(doc_, nullptr, nullptr, false); }
  MarkupBatch(const MarkupBatch&) = delete;
  MarkupBatch& operator=(const MarkupBatch&) = delete;

 private:
  PDDoc doc_;
};

bool PopupOpen(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(property_names::gPopupOpen.Get(), value);
  // A value of any other kind counts as closed.
  return value.GetKind() == AggKind::kAggBool && value.AsBool();
}

}  // namespace

std::vector<NewAnnot> MakeTextMarkups(PDTextRangeList list, SXAtom subtype, bool withText) {
  std::vector<NewAnnot> sets;
  for (const PageLines& lines : RangeListLines(list)) {
    if (lines.quads.empty()) continue;  // a page the text only passes through
    NewAnnot made(subtype, lines.page);
    CAgg& props = made.props;
    CAgg quads;
    CAggArray& array = quads.AsArray();
    array.Reserve(lines.quads.size());
    for (const FixedQuad& quad : lines.quads) array.PushBack(CAgg(quad));
    props.EntryByAtom(property_names::gQuads.Get()) = std::move(quads);
    if (withText) {
      const CTextStringPtr text = CommentTextFromUtf8(RangeListText(list, lines.page));
      props.EntryByAtom(property_names::gContents.Get()) = CAgg(text.get());
    }
    sets.push_back(std::move(made));
  }
  return sets;
}

std::vector<CPDAnnot*> CreateMarkupFromSelection(CVXAnnotTool& tool, VXDoc doc, SXAtom subtype,
                                                 MarkupPopup popup) {
  std::vector<CPDAnnot*> made;
  if (doc == nullptr) return made;
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  const VXPageView pageView = gHost.verdView->PageViewOfDoc(doc);
  // Without a page view the number is -1, which matches no page counted from 0, so no pop-up is
  // opened.
  const std::int32_t shownPage =
      pageView != nullptr ? gHost.verdView->PageViewPageNumber(pageView) : -1;
  const OwnedRangeList selected(gHost.verdView->TextSelectionRangeList(doc));
  std::vector<NewAnnot> sets = MakeTextMarkups(selected.get(), subtype, tool.ShouldCopyText(pd));
  // With nothing to mark, the text selection stays as it was.
  if (sets.empty()) return made;
  CPDAnnot* opened = nullptr;
  {
    // The inner block ends the batch before the reveal or the clearing below.
    const MarkupBatch batch(pd);
    for (NewAnnot& record : sets) {
      CPDAnnot* annot = tool.CreateAnnot(doc, record, AnnotChange::kRecordAndStamp);
      if (annot == nullptr) continue;  // the other pages are still made
      made.push_back(annot);
      if (popup == MarkupPopup::kUntouched) continue;
      // For text over pages 2 and 3 with page 3 shown, kOpen opens only the pop-up on page 3; one
      // that the defaults opened on page 2 is closed again below.
      const bool open =
          annot->GetPageIndex() == shownPage && (popup == MarkupPopup::kOpen || PopupOpen(*annot));
      if (open) {
        // Setting the property only when it is not yet true spares a needless recorded change.
        if (!PopupOpen(*annot))
          annot->SetProperty(property_names::gPopupOpen.Get(), CAgg(true),
                             AnnotChange::kRecordAndStamp);
        annot->EnsurePopup();
        opened = annot;
      } else if (PopupOpen(*annot)) {
        annot->SetProperty(property_names::gPopupOpen.Get(), CAgg(false),
                           AnnotChange::kRecordAndStamp);
      }
    }
  }
  // With kUntouched nothing is ever put in opened, so that case ends in the clearing.
  if (opened != nullptr && pageView != nullptr) {
    RevealAnnotInPageView(pageView, *opened, true);
  } else {
    gHost.verdView->ClearTextSelection(doc);
  }
  return made;
}

}  // namespace vidadi
