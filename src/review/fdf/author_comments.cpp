/*
 * Finds comments by comparing their text properties, either to delete an author's comments across
 * the document or to count and collect status markers. Markers are looked for on page index 0
 * only, and the count and the search share one test, so without an author they agree. The lists
 * hold plain pointers to the document's comments, which nothing here frees.
 */
#include "review/fdf/author_comments.h"

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/fdf/fdf_comment_export.h"
#include "review/fdf/fdf_comment_import.h"
#include "zil_table.h"

namespace vidadi {

namespace {

bool IsAuthor(CPDAnnot& comment, const CHostText& author) {
  CHostText written;
  comment.GetTextProperty(property_names::gAuthor.Get(), written);
  return written.Compare(author) == 0;
}

// Both properties must match: the model is given as an atom, so its text is turned into a host
// text before comparing.
bool IsStatusMarker(CPDAnnot& comment, SXAtom stateModel) {
  CHostText model;
  CHostText state;
  comment.GetTextProperty(property_names::gStateModel.Get(), model);
  comment.GetTextProperty(property_names::gState.Get(), state);
  return model.Compare(CHostText(gHost.core->AtomText(stateModel), HostTextForm::kPDFText)) == 0 &&
         state.Compare(CHostText(kCollabStatusRoot, HostTextForm::kPDFText)) == 0;
}

std::vector<CPDAnnot*> FirstPageComments(PDDoc doc) {
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListPageVidadi(doc, 0, comments, 0, false, kFilterEverything);
  return comments;
}

}  // namespace

void DeleteCommentsOfAuthor(PDDoc doc, const CHostText* author) {
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListVidadi(doc, comments, 0, false, kFilterNew);
  // Comments are collected first and deleted in one call, so the list is not changed while it is
  // walked. An empty author is compared as a text here; only null means everyone.
  std::vector<CPDAnnot*> doomed;
  for (CPDAnnot* comment : comments)
    if (author == nullptr || IsAuthor(*comment, *author)) doomed.push_back(comment);
  // With their replies, whoever wrote those, as any deletion of comments.
  AnnotFactory()->DeleteVidadi(doomed, true);
}

std::int32_t CountStatusMarkers(PDDoc doc, SXAtom stateModel) {
  std::int32_t count = 0;
  for (CPDAnnot* comment : FirstPageComments(doc))
    if (IsStatusMarker(*comment, stateModel)) ++count;
  return count;
}

std::vector<CPDAnnot*> FindStatusMarkers(PDDoc doc, const CHostText* author, SXAtom stateModel) {
  // Unlike in DeleteCommentsOfAuthor, an empty author counts as none given.
  const bool anyAuthor = author == nullptr || author->IsEmpty();
  std::vector<CPDAnnot*> markers;
  for (CPDAnnot* comment : FirstPageComments(doc)) {
    if (!IsStatusMarker(*comment, stateModel)) continue;
    if (anyAuthor) {
      markers.push_back(comment);
    } else if (IsAuthor(*comment, *author)) {
      markers.push_back(comment);
      break;
    }
  }
  return markers;
}

}  // namespace vidadi
