/*
 * Makes comments in generated PDF versions opened in the real viewer and reads back where they
 * lie. OpenVersions has to run before the document handles are used, as it writes both texts to
 * the temporary folder and opens them. The static helpers keep no state and work on whichever
 * document they are given, through the host tables and the annotation factory. Highlight and Note
 * fill a property dictionary that Make turns into an annotation. WordQuads and WordsUnder number
 * the words of a page alike, so a range marked with one can be checked with the other.
 */
#include "tests/features/migrate/migration_fixture.h"

#include "core/agg/agg_containers.h"
#include "core/geometry/quads.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "features/migrate/page_words.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/states/state_replies.h"
#include "review/collab/collab_mgr.h"

namespace vidadi::testing {

namespace {

CachedAtom gType("type");
CachedAtom gPage("page");
CachedAtom gQuads("quads");
CachedAtom gRect("rect");
CachedAtom gPoint("point");

// Works on its own copy, because NormalizeQuadCorners changes the quad in place and the callers'
// marks are const.
FixedQuad Normalized(FixedQuad quad) {
  NormalizeQuadCorners(quad);
  return quad;
}

}  // namespace

FixedPoint Point(double x, double y) { return {Fixed::FromDouble(x), Fixed::FromDouble(y)}; }

FixedPoint CentreOf(const PlacedWord& word) {
  return Point((word.left + word.right) / 2, (word.bottom + word.top) / 2);
}

// An element without a type name gives an empty string, so a comparison fails plainly instead of
// reading a null pointer.
std::string TypeOf(ZilObj element) {
  const char* text = gHost.core->AtomText(gHost.pdsRead->StructElemType(element));
  return text != nullptr ? text : "";
}

MigrationFixture::MigrationFixture() = default;

// The texts are kept in the fixture, not just written out, because the tests go on asking them
// where each word was placed.
void MigrationFixture::OpenVersions(VersionText first, VersionText second) {
  firstText_ = std::move(first);
  secondText_ = std::move(second);
  firstPath_ = folder_.filePath("first.pdf").toStdString();
  const std::string secondPath = folder_.filePath("second.pdf").toStdString();
  firstText_.WritePdf(firstPath_);
  secondText_.WritePdf(secondPath);
  first_ = viewer.Open(firstPath_).document()->doc();
  second_ = viewer.Open(secondPath).document()->doc();
}

// A word may have several quads, so the result can be longer than to - from; an empty range gives
// an empty list.
std::vector<FixedQuad> MigrationFixture::WordQuads(PDDoc doc, int page, int from, int to) {
  const StWordFinder finder(doc);
  const StPageWords words(finder.get(), page);
  std::vector<FixedQuad> quads;
  for (int i = from; i < to; ++i)
    for (const FixedQuad& quad : NormalizedWordQuads(words.at(i))) quads.push_back(quad);
  return quads;
}

// Each word quad is compared with each mark on its own. Marks are not added up: two that cover 40%
// of a word each leave it uncovered.
std::vector<int> MigrationFixture::WordsUnder(PDDoc doc, int page,
                                              const std::vector<FixedQuad>& marks) {
  const StWordFinder finder(doc);
  const StPageWords words(finder.get(), page);
  std::vector<int> under;
  for (int i = 0; i < words.count(); ++i) {
    for (const FixedQuad& quad : NormalizedWordQuads(words.at(i))) {
      const double width = (quad.p1.x - quad.p0.x).ToDouble();
      const double height = (quad.p0.y - quad.p2.y).ToDouble();
      bool covered = false;
      for (const FixedQuad& given : marks) {
        const FixedQuad mark = Normalized(given);
        // The overlap is the smaller right edge minus the larger left edge, negative when the two
        // are apart. For a word from 100 to 140, a mark from 115 gives 25, more than half of 40;
        // one from 125 gives 15 and does not count.
        const double wide =
            std::min(mark.p1.x, quad.p1.x).ToDouble() - std::max(mark.p0.x, quad.p0.x).ToDouble();
        const double high =
            std::min(mark.p0.y, quad.p0.y).ToDouble() - std::max(mark.p2.y, quad.p2.y).ToDouble();
        if (wide > width / 2 && high > height / 2) covered = true;
      }
      // One covered quad is enough, and leaving the loop keeps a word with several quads from
      // being listed twice.
      if (covered) {
        under.push_back(i);
        break;
      }
    }
  }
  return under;
}

std::vector<FixedQuad> MigrationFixture::QuadsOf(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(gQuads.Get(), value);
  std::vector<FixedQuad> quads;
  // Annotations without quads, such as notes, give an empty list.
  if (value.GetKind() != AggKind::kAggArray) return quads;
  for (CAgg& quad : value.ConvertElementsTo(kAggFixedQuad)) quads.push_back(quad.AsFixedQuad());
  return quads;
}

CPDAnnot* MigrationFixture::Make(PDDoc doc, CAgg props) {
  return AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate);
}

// The quads come from the host's own words, so the mark fits them exactly and WordsUnder finds the
// same range again.
CPDAnnot* MigrationFixture::Highlight(PDDoc doc, int page, int from, int to) {
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(gType.Get()) = CAgg(CachedAtom("Highlight").Get());
  props.EntryByAtom(gPage.Get()) = CAgg(page);
  CAgg quads;
  for (const FixedQuad& quad : WordQuads(doc, page, from, to)) quads.AsArray().PushBack(CAgg(quad));
  props.EntryByAtom(gQuads.Get()) = std::move(quads);
  return Make(doc, std::move(props));
}

CPDAnnot* MigrationFixture::Note(PDDoc doc, int page, FixedPoint at) {
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(gType.Get()) = CAgg(CachedAtom("Text").Get());
  props.EntryByAtom(gPage.Get()) = CAgg(page);
  props.EntryByAtom(gPoint.Get()) = CAgg(at);
  return Make(doc, std::move(props));
}

std::vector<CPDAnnot*> MigrationFixture::Comments(PDDoc doc) {
  std::vector<CPDAnnot*> all;
  const std::int32_t pages = gHost.pdModel->PageCount(doc);
  for (std::int32_t page = 0; page < pages; ++page) {
    // Holds the page for as long as its annotations are read and gives it back at the end of each
    // round.
    const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(held.get()); ++i) {
      const PDAnnot handle = gHost.pdModel->PageAnnotAt(held.get(), i);
      if (gHost.pdModel->VidadIubtype(handle) == CachedAtom("Popup").Get()) continue;
      // Annotations for which the factory has no object are left out, so the list holds no null
      // pointers.
      if (CPDAnnot* annot = AnnotFactory()->FindOrCreateAnnot(page, handle)) all.push_back(annot);
    }
  }
  return all;
}

bool MigrationFixture::IsPending(CPDAnnot& annot) {
  StateModel* model = CVXCollabMgr::Get()->FindStateModel(CachedAtom("MigrationStatus").Get());
  // Without the state model the answer is no rather than a crash. The state counts only when the
  // current user set it.
  return model != nullptr && AnnotHasStateByCurrentUser(*model, annot.GetAnnotHandle(),
                                                        CachedAtom("MigrationPending").Get());
}

}  // namespace vidadi::testing
