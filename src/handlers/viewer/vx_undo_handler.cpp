// The "AnnotationsUndo" handler: undoes and redoes a comment edit without
// recording it again. A failure answers false with the host error current,
// so the host shows why and keeps the step.
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/vx_undo_entry.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

VXUndoEntry& EntryOf(void* entry) { return *static_cast<VXUndoEntry*>(entry); }

CPDAnnot& Resolved(VXUndoEntry& entry) {
  CPDAnnot* annot = entry.ref.Resolve();
  if (annot == nullptr) RaiseHostError(kErrGeneral, "the comment the undo step changed is gone");
  return *annot;
}

/// Makes the comment again as it was recorded, none of a new one's defaults.
void Recreate(VXUndoEntry& entry, CAgg& props) {
  CPDAnnot* made = AnnotFactory()->RestoreAnnot(entry.ref.GetDocument(), props);
  if (made == nullptr) RaiseHostError(kErrGeneral, "the comment could not be made again as it was");
  entry.ref = CPDAnnotRef(made);
}

void Apply(VXUndoEntry& entry, CAgg& props) {
  CPDAnnot& annot = Resolved(entry);
  CAgg change(props);
  annot.SetProperties(change, AnnotChange::kQuiet);
  entry.ref = CPDAnnotRef(&annot);
}

bool Undo(void* data, VXDoc) {
  // False, with the host error still current, is the report: the host shows it.
  return Guarded(false, [&] {
    VXUndoEntry& entry = EntryOf(data);
    switch (entry.kind) {
      case AnnotChangeKind::kDeletion:
        Recreate(entry, *entry.before);
        break;
      case AnnotChangeKind::kCreation:
        Resolved(entry).Delete(false);
        break;
      case AnnotChangeKind::kChange:
        Apply(entry, *entry.before);
        break;
    }
    return true;
  });
}

bool Redo(void* data, VXDoc) {
  // False, with the host error still current, is the report: the host shows it.
  return Guarded(false, [&] {
    VXUndoEntry& entry = EntryOf(data);
    switch (entry.kind) {
      case AnnotChangeKind::kDeletion:
        Resolved(entry).Delete(false);
        break;
      case AnnotChangeKind::kCreation:
        Recreate(entry, *entry.after);
        break;
      case AnnotChangeKind::kChange:
        Apply(entry, *entry.after);
        break;
    }
    return true;
  });
}

bool CanFind(VXUndoEntry& entry) {
  // Asked at every update of the Edit menu: a comment that cannot be found again makes the step
  // unavailable.
  return Guarded(false, [&] { return entry.ref.Resolve() != nullptr; });
}

StringId TitleOf(AnnotChangeKind kind, bool redo) {
  switch (kind) {
    case AnnotChangeKind::kDeletion:
      return redo ? IDS_REDO_ANNOT_DELETE : IDS_UNDO_ANNOT_DELETE;
    case AnnotChangeKind::kCreation:
      return redo ? IDS_REDO_ANNOT_CREATE : IDS_UNDO_ANNOT_CREATE;
    case AnnotChangeKind::kChange:
      break;
  }
  return redo ? IDS_REDO_ANNOT_PROPERTIES : IDS_UNDO_ANNOT_PROPERTIES;
}

void Title(void* data, bool redo, char* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return;
  buffer[0] = '\0';
  // Asked at every update of the Edit menu: a title that cannot be loaded leaves the host's generic
  // title.
  Guarded(0, [&] {
    CopyLocalizedString(TitleOf(EntryOf(data).kind, redo), buffer, capacity);
    return 0;
  });
}

/// Comments change one by one during a step: their observers hear one
/// change around the whole step instead.
void BeforeOperation(VXDoc) {
  // The host's undo callbacks must not raise; observers then hear the step's changes one by one.
  Guarded(0, WarnOnError("hold the comments' observers for an undo", ""), [] {
    if (AnnotFactory() != nullptr) AnnotFactory()->SuspendAnnotObservers();
    return 0;
  });
}

void AfterOperation(VXDoc) {
  // The host's undo callbacks must not raise; the observers resume with the next operation.
  Guarded(0, WarnOnError("let the comments' observers go on after an undo", ""), [] {
    if (AnnotFactory() != nullptr) AnnotFactory()->ResumeAnnotObservers();
    return 0;
  });
}

constexpr VerdUndoHandler kHandler = {
    .size = sizeof(VerdUndoHandler),
    .name = "AnnotationsUndo",
    .CanUndo =
        [](void* data) {
          VXUndoEntry& entry = EntryOf(data);
          return entry.kind == AnnotChangeKind::kDeletion || CanFind(entry);
        },
    .Undo = &Undo,
    .CanRedo =
        [](void* data) {
          VXUndoEntry& entry = EntryOf(data);
          return entry.kind == AnnotChangeKind::kCreation || CanFind(entry);
        },
    .Redo = &Redo,
    .UndoTitle = [](void* data, char* buffer,
                    std::size_t capacity) { Title(data, false, buffer, capacity); },
    .RedoTitle = [](void* data, char* buffer,
                    std::size_t capacity) { Title(data, true, buffer, capacity); },
    .Free = [](void* data) { delete static_cast<VXUndoEntry*>(data); },
    .BeforeOperation = &BeforeOperation,
    .AfterOperation = &AfterOperation,
};

}  // namespace

const VerdUndoHandler& AnnotationsUndoHandler() { return kHandler; }

}  // namespace vidadi
