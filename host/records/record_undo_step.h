#pragma once
// A plug-in's undo entry as a step of a document's undo list: it undoes,
// redoes and names itself through the plug-in's handler, and frees the
// entry when the list lets go of it.

#include <string>

#include "host/undo/undo_stack.h"
#include "verd_undo_record.h"

namespace verdant {

class RecordUndoStep : public UndoStep {
 public:
  RecordUndoStep(VXDoc doc, const VerdUndoHandler& handler, void* entry);
  ~RecordUndoStep() override;
  RecordUndoStep(const RecordUndoStep&) = delete;
  RecordUndoStep& operator=(const RecordUndoStep&) = delete;

  /// A failure raises with the plug-in's reason; the step stays.
  void Undo() override;
  void Redo() override;
  /// The handler's undo title without its verb: the menu adds its own.
  std::string label() const override;

 private:
  void Replay(bool (*step)(void*, VXDoc), bool (*can)(void*), const char* what);

  VXDoc doc_;
  const VerdUndoHandler& handler_;
  void* entry_;
};

}  // namespace verdant
