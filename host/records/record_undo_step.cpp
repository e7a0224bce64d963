/*
 * Wraps a plug-in's opaque entry so that an undo list can replay, name and free it through the
 * handler's callbacks. Undo and Redo share Replay, which asks the matching Can callback, brackets
 * the step with the before and after callbacks, and raises if the step answers false. The handler
 * is held by reference, so it must outlive the step.
 */
#include "host/records/record_undo_step.h"

#include <array>
#include <string_view>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

constexpr std::size_t kTitleCapacity = 256;
constexpr std::string_view kUndoVerb = "Undo ";

/// Calls the handler's after-operation on every path out.
class OperationScope {
 public:
  OperationScope(const VerdUndoHandler& handler, VXDoc doc) : handler_(handler), doc_(doc) {
    if (handler_.BeforeOperation != nullptr) handler_.BeforeOperation(doc_);
  }
  ~OperationScope() {
    if (handler_.AfterOperation != nullptr) handler_.AfterOperation(doc_);
  }
  OperationScope(const OperationScope&) = delete;
  OperationScope& operator=(const OperationScope&) = delete;

 private:
  const VerdUndoHandler& handler_;
  VXDoc doc_;
};

}  // namespace

RecordUndoStep::RecordUndoStep(VXDoc doc, const VerdUndoHandler& handler, void* entry)
    : doc_(doc), handler_(handler), entry_(entry) {}

RecordUndoStep::~RecordUndoStep() {
  if (handler_.Free != nullptr) handler_.Free(entry_);
}

void RecordUndoStep::Replay(bool (*step)(void*, VXDoc), bool (*can)(void*), const char* what) {
  const std::string name = handler_.name != nullptr ? handler_.name : "a plug-in";
  // A missing Can callback counts as yes; a missing step callback is refused like a step that
  // cannot run.
  if (step == nullptr || (can != nullptr && !can(entry_)))
    RaiseError(kErrGeneral, std::string(what) + " " + label() + " (" + name +
                                "): the comment it changed is gone");
  bool done = false;
  {
    const OperationScope operation(handler_, doc_);
    done = step(entry_, doc_);
  }
  if (!done) {
    // Without a current error detail the text falls back to "it failed", and without a current
    // code the code falls back to kErrGeneral.
    const std::string why = CurrentErrorDetail().empty() ? "it failed" : CurrentErrorDetail();
    RaiseError(CurrentErrorCode() != 0 ? CurrentErrorCode() : kErrGeneral,
               std::string(what) + " " + label() + " (" + name + "): " + why);
  }
}

void RecordUndoStep::Undo() { Replay(handler_.Undo, handler_.CanUndo, "undoing"); }

void RecordUndoStep::Redo() { Replay(handler_.Redo, handler_.CanRedo, "redoing"); }

std::string RecordUndoStep::label() const {
  if (handler_.UndoTitle == nullptr) return {};
  std::array<char, kTitleCapacity> buffer{};
  handler_.UndoTitle(entry_, buffer.data(), buffer.size());
  // Ends the text even if the handler filled all 256 bytes, so a title has at most 255 characters.
  // "Undo Add Note" becomes "Add Note" below.
  buffer.back() = '\0';
  std::string_view title(buffer.data());
  if (title.starts_with(kUndoVerb)) title.remove_prefix(kUndoVerb.size());
  return std::string(title);
}

}  // namespace verdant
