/*
 * Maps documents to their viewer documents and passes model notifications on to them as changed or
 * moved pages. WatchDocument registers the handler, Heard, on first use and then adds the map
 * entry; a notice whose document has no entry is dropped. The map holds plain pointers, so
 * ForgetDocument must run before the ViewerDocument is destroyed.
 */
#include "document_watch.h"

#include <algorithm>
#include <array>
#include <map>

#include "annot_index.h"
#include "callbacks.h"
#include "host_errors.h"
#include "model_ops.h"
#include "notification_center.h"
#include "object_refs.h"
#include "viewer_document.h"

namespace verdant {

namespace {

std::map<PDDoc, ViewerDocument*>& Watched() {
  // Built on first use, so it does not depend on the order in which files initialise their
  // statics.
  static std::map<PDDoc, ViewerDocument*> watched;
  return watched;
}

ViewerDocument* Find(PDDoc doc) {
  const auto found = Watched().find(doc);
  return found == Watched().end() ? nullptr : found->second;
}

/// The page whose list holds a changed annotation, or -1 when it is not known.
int PageOfAnnot(PDDoc doc, PDAnnot annot) {
  try {
    // Inside whatever frame told us: our own lookups must not unwind it.
    const StHostFrame frame;
    const ObjectRef ref = ResolveObject(pdmodel::AnnotObject(annot), "drawing a changed comment");
    return AnnotIndexOf(doc).PageOf(ref.object);
  } catch (const HostError&) {
    return -1;
  }
}

void Heard(const VerdNotice* notice, void*) {
  ViewerDocument* document = Find(notice->document);
  if (document == nullptr) return;
  switch (notice->number) {
    case VerdNotification::kAnnotWillBeRemoved:
      // The selection has to let go of the annotation now, or it would keep a handle to one that
      // is gone.
      document->selection().Forget(notice->annot);
      document->NotePageChanged(notice->pageNumber);
      break;
    case VerdNotification::kAnnotDidAdd:
      document->NotePageChanged(notice->pageNumber);
      break;
    case VerdNotification::kAnnotDidChange: {
      // The notice's own page is used first and the index searched only without one; if that fails
      // too, the whole document is noted as changed.
      const int page = notice->pageNumber >= 0 ? notice->pageNumber
                                               : PageOfAnnot(notice->document, notice->annot);
      if (page >= 0) {
        document->NotePageChanged(page);
      } else {
        document->NoteAllChanged();
      }
      break;
    }
    case VerdNotification::kPagesNeedAppearances:
      if (notice->pageNumber < 0) {
        document->NoteAllChanged();
      } else {
        // A last page below the first means a single page: 3 with -1 gives page 3, while 3 with 5
        // gives 3, 4 and 5.
        const int last = std::max(notice->pageNumber, notice->lastPageNumber);
        for (int page = notice->pageNumber; page <= last; ++page) document->NotePageChanged(page);
      }
      break;
    case VerdNotification::kPagesDidInsert:
    case VerdNotification::kPagesDidDelete:
      document->NotePagesMoved();
      break;
    default:
      break;
  }
}

// Heard receives only what is registered from this list, so a new case there needs its number
// here.
constexpr std::array kHeard{
    VerdNotification::kAnnotDidAdd,    VerdNotification::kAnnotWillBeRemoved,
    VerdNotification::kAnnotDidChange, VerdNotification::kPagesNeedAppearances,
    VerdNotification::kPagesDidInsert, VerdNotification::kPagesDidDelete,
};

void ListenOnce() {
  // The static's initialiser runs once, so later calls do not register Heard again and no notice
  // is handled twice.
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
  // A second call for the same document replaces its viewer.
  Watched()[doc] = document;
}

void ForgetDocument(PDDoc doc) { Watched().erase(doc); }

}  // namespace verdant
