#pragma once
// A document's undo history: steps that revert and repeat an edit, grouped
// by nested transactions. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace verdant {

/// One edit that can be reverted and repeated. Either may raise; the step
/// then stays where it was.
class UndoStep {
 public:
  virtual ~UndoStep() = default;
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  /// What the Edit menu shows after "Undo " and "Redo ".
  virtual std::string label() const = 0;
};

class UndoStack {
 public:
  UndoStack();
  ~UndoStack();
  UndoStack(const UndoStack&) = delete;
  UndoStack& operator=(const UndoStack&) = delete;

  /// Records an edit that has been done. Inside a transaction it joins the
  /// transaction; otherwise it becomes the last step and clears the redo list.
  void Push(std::unique_ptr<UndoStep> step);

  /// Steps pushed until the matching End form one step named `label`.
  void BeginTransaction(std::string label);
  /// Ends the innermost transaction; an empty outermost one records nothing.
  /// Ending with none open does nothing.
  void EndTransaction();

  bool canUndo() const { return open_.empty() && !done_.empty(); }
  bool canRedo() const { return open_.empty() && !undone_.empty(); }
  std::string undoLabel() const { return canUndo() ? done_.back()->label() : std::string(); }
  std::string redoLabel() const { return canRedo() ? undone_.back()->label() : std::string(); }

  /// Reverts the last step and moves it to the redo list. A failure raises
  /// and leaves the step in place. Answers false when there is nothing to undo.
  bool Undo();
  /// Repeats the last undone step, likewise.
  bool Redo();
  /// True while a step is being undone or redone.
  bool replaying() const { return replaying_; }
  /// Forgets every step (the document was reloaded or closed).
  void Clear();

  /// Called after every change of what can be undone or redone.
  void set_onChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

  /// Marks the stack as replaying for its lifetime, on every path.
  class Replaying {
   public:
    explicit Replaying(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Replaying() { flag_ = was_; }
    Replaying(const Replaying&) = delete;
    Replaying& operator=(const Replaying&) = delete;

   private:
    bool& flag_;
    bool was_;
  };
  /// For an edit whose caller pushes the step itself: while the guard
  /// lives, replaying() is true, so listeners that would record the
  /// changes as steps of their own keep out.
  [[nodiscard]] Replaying Suspend() { return Replaying(replaying_); }

 private:
  class Group;
  void Changed() const;

  std::vector<std::unique_ptr<UndoStep>> done_;
  std::vector<std::unique_ptr<UndoStep>> undone_;
  std::vector<std::unique_ptr<Group>> open_;
  std::function<void()> onChange_;
  bool replaying_ = false;
};

}  // namespace verdant
