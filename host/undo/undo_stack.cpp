/*
 * Keeps done and undone steps in two lists, the newest at the back, and moves a step across only
 * once its Undo or Redo has succeeded. Open transactions form a third list: a push joins the
 * innermost, and ending that one pushes it as a single step into the enclosing transaction or onto
 * the done list. While one is open, canUndo and canRedo are false.
 */
#include "host/undo/undo_stack.h"

#include <ranges>

namespace verdant {

/// The steps of a transaction, reverted last first.
class UndoStack::Group : public UndoStep {
 public:
  explicit Group(std::string label) : label_(std::move(label)) {}
  void Add(std::unique_ptr<UndoStep> step) { steps_.push_back(std::move(step)); }
  bool empty() const { return steps_.empty(); }
  void Undo() override {
    // Later steps may build on earlier ones, so the newest goes back first.
    for (const auto& step : steps_ | std::views::reverse) step->Undo();
  }
  void Redo() override {
    for (const auto& step : steps_) step->Redo();
  }
  // Unnamed, it goes by its first step's name.
  std::string label() const override {
    return label_.empty() && !steps_.empty() ? steps_.front()->label() : label_;
  }

 private:
  std::string label_;
  std::vector<std::unique_ptr<UndoStep>> steps_;
};

// Defined here, where Group is complete, because destroying open_ has to delete Groups.
UndoStack::UndoStack() = default;
UndoStack::~UndoStack() = default;

void UndoStack::Push(std::unique_ptr<UndoStep> step) {
  if (step == nullptr) return;
  if (!open_.empty()) {
    open_.back()->Add(std::move(step));
    return;
  }
  done_.push_back(std::move(step));
  undone_.clear();
  Changed();
}

void UndoStack::BeginTransaction(std::string label) {
  open_.push_back(std::make_unique<Group>(std::move(label)));
  if (open_.size() == 1) Changed();
}

void UndoStack::EndTransaction() {
  if (open_.empty()) return;
  // Taken off first, so that Push reaches the enclosing transaction and not the group itself.
  std::unique_ptr<Group> group = std::move(open_.back());
  open_.pop_back();
  if (group->empty()) {
    if (open_.empty()) Changed();
    return;
  }
  Push(std::move(group));
}

bool UndoStack::Undo() {
  if (!canUndo()) return false;
  {
    const Replaying replaying(replaying_);
    done_.back()->Undo();  // raises before anything moves
  }
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  Changed();
  return true;
}

bool UndoStack::Redo() {
  if (!canRedo()) return false;
  {
    const Replaying replaying(replaying_);
    undone_.back()->Redo();
  }
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  Changed();
  return true;
}

void UndoStack::Clear() {
  done_.clear();
  undone_.clear();
  open_.clear();
  Changed();
}

void UndoStack::Changed() const {
  if (onChange_) onChange_();
}

}  // namespace verdant
