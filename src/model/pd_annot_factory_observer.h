#pragma once
// Watchers of the annotation registry: loading, creation and wrapping,
// documents closing, batches, change records for undo and changed tool
// defaults. Every operation has an empty default. Main thread only.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

class CAgg;
struct TextString;
class CPDAnnot;

/// What a change record reports (CPDAnnotFactoryObserver::OnRecordChange).
enum class AnnotChangeKind : std::int32_t {
  kChange = 0,
  kDeletion = 1,
  kCreation = 2,
};

class CPDAnnotFactoryObserver {
 public:
  CPDAnnotFactoryObserver() = default;
  CPDAnnotFactoryObserver(const CPDAnnotFactoryObserver&) = default;
  CPDAnnotFactoryObserver& operator=(const CPDAnnotFactoryObserver&) = default;
  virtual ~CPDAnnotFactoryObserver() = default;

  /// Around the wrapping of every page of a document.
  virtual void OnDocLoadBegin(PDDoc /*doc*/) {}
  virtual void OnDocLoadEnd(PDDoc /*doc*/) {}
  /// Around the wrapping of one page.
  virtual void OnPageLoadBegin(PDDoc /*doc*/, std::int32_t /*page*/) {}
  virtual void OnPageLoadEnd(PDDoc /*doc*/, std::int32_t /*page*/) {}
  /// A new annotation was made (registered, new, appearance not yet built).
  virtual void OnAnnotCreated(CPDAnnot* /*annot*/) {}
  /// An existing host annotation got its object, or an object was attached
  /// again after a full save.
  virtual void OnAnnotWrapped(CPDAnnot* /*annot*/) {}
  /// The document's annotation objects are about to be destroyed / are gone.
  virtual void OnDocWillClose(PDDoc /*doc*/) {}
  virtual void OnDocClosed(PDDoc /*doc*/) {}
  /// A change worth an undo step. `newProps` and `oldProps` may be null; they
  /// belong to the caller and live for the call only.
  virtual void OnRecordChange(AnnotChangeKind /*kind*/, CPDAnnot* /*annot*/, CAgg* /*newProps*/,
                              CAgg* /*oldProps*/) {}
  /// Brackets of an operation that changes several comments as one step. The
  /// titles (null when none) belong to the caller.
  virtual void OnBatchBegin(PDDoc /*doc*/) {}
  virtual void OnBatchEnd(PDDoc /*doc*/, const TextString* /*undoTitle*/,
                          const TextString* /*redoTitle*/, bool /*discard*/) {}
  /// A tool's stored defaults changed (kNullAtom subtype and intent: whole
  /// sections merged). `changed` is the observer's own copy.
  virtual void OnDefaultsChanged(SXAtom /*subtype*/, SXAtom /*intent*/, CAgg& /*changed*/) {}
  /// A named annotation is imported for a page that has none of that name.
  virtual void OnImportNamedAnnot(PDDoc /*doc*/, PDPage /*page*/, const TextString* /*name*/) {}
  /// Before an annotation is made from pasted properties ("page" set).
  virtual void OnWillPaste(PDDoc /*doc*/, CAgg& /*props*/) {}
};

}  // namespace vidadi
