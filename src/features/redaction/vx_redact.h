#pragma once
// CVXRedact: the redaction mark ("Redact" comment) in the viewer. Besides
// answering for the marks as their annotation handler, it keeps the marks of
// every open document, page by page, as the annotation factory loads, makes
// and drops them; applying redactions reads them from here.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "core/objects/pdf_names.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "model/pd_annot_factory_observer.h"
#include "verd_text_ranges.h"

namespace vidadi {

class CVXRedact : public CPDAnnotFactoryObserver, public CVXAnnotAnnotHandler {
 public:
  using PageMarks = std::map<std::int32_t, std::vector<CPDAnnot*>>;

  /// Registers the handler record and starts watching the factory.
  CVXRedact();
  ~CVXRedact() override;

  /// The one handler while the plug-in runs; null before and after.
  static CVXRedact* Instance();

  // ---- the mark registry ----
  /// Has the factory load every page's comments of the document, once.
  void EnsureDocScanned(PDDoc doc);
  /// Whether the document holds marks. Without `scan`, a document whose
  /// comments were never loaded whole counts as holding some.
  bool DocHasMarks(PDDoc doc, bool scan);
  /// The marks of the document by page (empty when none are known).
  const PageMarks& MarksOf(PDDoc doc) const;
  /// Whether every range of the list and of the lists chained after it
  /// overlaps a mark of its page (a quad of the mark, or its rectangle when
  /// it has none); true for a list without ranges, false without a
  /// document or a list. Scans the document first.
  bool RangeListMarked(PDDoc doc, PDTextRangeList list);

  void OnDocLoadBegin(PDDoc doc) override;
  void OnDocLoadEnd(PDDoc doc) override;
  void OnAnnotCreated(CPDAnnot* annot) override { Add(annot); }
  void OnAnnotWrapped(CPDAnnot* annot) override { Add(annot); }
  void OnDocWillClose(PDDoc doc) override;
  void OnWillDelete(CPDAnnot* annot) override;
  void OnDestroyed(CPDAnnot* annot) override;

  // ---- handler ----
  SXAtom GetType() override { return pdf_names::gRedact.Get(); }
  StringId DisplayNameId() override { return IDS_REDACT_UINAME; }
  const char* IconName() override { return "A_RedactionAnnotation_Lg_N.png"; }
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  std::uint8_t GetHandlerFlags() override { return kRedactHandlerFlags; }
  /// Above other comments, unless the display filter hides it (-1).
  Fixed GetLayer(PDAnnot annot, VXPageView pageView) override;
  /// Hidden marks and marks the filter hides are not hit.
  bool PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) override;
  /// The apply command first, then the comments' own commands.
  /// The comments' commands, below the apply command.
  void AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                           VerdMenu menu) override;
  /// A mark shows nothing beside it: no status icons (its note is often
  /// the very text it covers) and no hover tip.
  void GetStatusIcons(PDAnnot, VXPageView, std::vector<VerdIcon>&) override {}
  bool ShowsHoverInfo() override { return false; }
  bool AccessibleAction(CPDAnnot& annot, CHostText& text) override;
  bool AccessibleLabel(CPDAnnot& annot, CHostText& text) override;

 private:
  static constexpr std::uint8_t kRedactHandlerFlags = 0xC2;

  void Add(CPDAnnot* annot);
  void Remove(CPDAnnot* annot);
  /// Drops the address from the document's pages; the object is not read.
  void Forget(CPDAnnot* annot, std::map<PDDoc, PageMarks>::iterator doc);
  std::set<PDDoc> scanned_;
  std::map<PDDoc, PageMarks> marks_;
};

}  // namespace vidadi
