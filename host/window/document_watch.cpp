#include "host/window/document_watch.h"

#include <algorithm>
#include <array>
#include <map>

#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/window/viewer_document.h"

namespace verdant {

namespace {

std::map<PDDoc, ViewerDocument*>& Watched() {
  static std::map<PDDoc, ViewerDocument*> watched;
  return watched;
}

ViewerDocument* Find(PDDoc doc) {
  const auto found = Watched().find(doc);
  return found == Watched().end() ? nullptr : found->second;
}

/// The page whose list holds a changed annotation, AnnotIndex::kNotListed
/// when no page does, or -1 when it is not known.
int PageOfAnnot(PDDoc doc, PDAnnot annot) {
  try {
    // Inside whatever frame told us: our own lookups must not unwind it.
    const StHostFrame frame;
    const ObjectRef ref = ResolveObject(pdmodel::AnnotObject(annot), "drawing a changed comment");
    return AnnotIndexOf(doc).ListedPageOf(ref.object);
  } catch (const HostError&) {
    return -1;
  }
}

/// Whether a change to the annotation leaves the page's picture as it is:
/// the picture shows form fields only. Not when unsure.
bool OnlyComment(PDAnnot annot) {
  if (annot == nullptr) return false;
  try {
    const StHostFrame frame;
    static const SXAtom widget = InternAtom("Widget");
    return pdmodel::AnnotSubtype(annot) != widget;
  } catch (const HostError&) {
    return false;
  }
}

/// Notes the page of a changed annotation.
void NoteAnnotPage(ViewerDocument& document, const VerdNotice& notice, int page) {
  if (OnlyComment(notice.annot))
    document.NoteCommentsChanged(page);
  else
    document.NotePageChanged(page);
}

void NoteTold(ViewerDocument& document) {
  try {
    const StHostFrame frame;
    document.NoteToldChanges();
  } catch (const HostError&) {
    document.NoteAllChanged();
  }
}

void Heard(const VerdNotice* notice, void*) {
  ViewerDocument* document = Find(notice->document);
  if (document == nullptr) return;
  switch (notice->number) {
    case VerdNotification::kAnnotWillBeRemoved:
      document->selection().Forget(notice->annot);
      NoteAnnotPage(*document, *notice, notice->pageNumber);
      break;
    case VerdNotification::kAnnotDidAdd:
      NoteAnnotPage(*document, *notice, notice->pageNumber);
      break;
    case VerdNotification::kAnnotDidChange: {
      const int page = notice->pageNumber >= 0 ? notice->pageNumber
                                               : PageOfAnnot(notice->document, notice->annot);
      if (page >= 0) {
        NoteAnnotPage(*document, *notice, page);
      } else if (page != AnnotIndex::kNotListed) {
        document->NoteAllChanged();
      }  // one that no page lists shows nowhere yet: its adding is told
      break;
    }
    case VerdNotification::kPagesNeedAppearances:
      if (notice->pageNumber < 0) {
        document->NoteAllChanged();
      } else {
        const int last = std::max(notice->pageNumber, notice->lastPageNumber);
        for (int page = notice->pageNumber; page <= last; ++page) document->NotePageChanged(page);
      }
      break;
    case VerdNotification::kPageContentsChanged:
      if (notice->pageNumber >= 0) {
        document->NotePageChanged(notice->pageNumber);
      } else {
        document->NoteAllChanged();
      }
      break;
    case VerdNotification::kPagesDidInsert:
    case VerdNotification::kPagesDidDelete:
      document->NotePagesMoved();
      break;
    default:
      break;
  }
  // What is noted is drawn: a change told before the removal it announces is not.
  if (notice->number != VerdNotification::kAnnotWillBeRemoved) NoteTold(*document);
}

constexpr std::array kHeard{
    VerdNotification::kAnnotDidAdd,         VerdNotification::kAnnotWillBeRemoved,
    VerdNotification::kAnnotDidChange,      VerdNotification::kPagesNeedAppearances,
    VerdNotification::kPageContentsChanged, VerdNotification::kPagesDidInsert,
    VerdNotification::kPagesDidDelete,
};

void ListenOnce() {
  static const bool listening = [] {
    for (const VerdNotification number : kHeard)
      RegisterNotification(number, nullptr, WrapCallback(nullptr, ToVerdProc(&Heard)), nullptr,
                           kDefaultNotifyPriority);
    return true;
  }();
  (void)listening;
}

}  // namespace

void WatchDocument(PDDoc doc, ViewerDocument* document) {
  ListenOnce();
  Watched()[doc] = document;
}

void ForgetDocument(PDDoc doc) { Watched().erase(doc); }

}  // namespace verdant
