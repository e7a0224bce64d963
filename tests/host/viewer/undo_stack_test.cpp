/*
 * Checks the undo stack with steps that write a line to a log when they run, so the order of the
 * calls can be compared. The stack owns its steps while they only refer to the log, so each test
 * declares the log first and it outlives them. The tests cover plain steps, transactions and a
 * step that fails.
 */
#include "host/undo/undo_stack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace verdant {
namespace {

/// A step that writes what it does into a log, and may fail.
class LoggedStep : public UndoStep {
 public:
  LoggedStep(std::string name, std::vector<std::string>& log, bool fails = false)
      : name_(std::move(name)), log_(log), fails_(fails) {}
  void Undo() override {
    // Throws before it logs, so a failed undo leaves no line.
    if (fails_) throw std::runtime_error("cannot undo " + name_);
    log_.push_back("undo " + name_);
  }
  void Redo() override { log_.push_back("redo " + name_); }
  std::string label() const override { return name_; }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool fails_;
};

TEST(UndoStack, UndoesAndRedoesInOrderAndANewStepClearsRedo) {
  std::vector<std::string> log;
  UndoStack stack;
  int changes = 0;
  stack.set_onChange([&] { ++changes; });
  EXPECT_FALSE(stack.canUndo());
  // Undo on an empty stack answers false and is not told as a change.
  EXPECT_FALSE(stack.Undo());
  stack.Push(std::make_unique<LoggedStep>("a", log));
  stack.Push(std::make_unique<LoggedStep>("b", log));
  EXPECT_EQ(stack.undoLabel(), "b");
  EXPECT_TRUE(stack.Undo());
  EXPECT_TRUE(stack.Undo());
  EXPECT_TRUE(stack.Redo());
  EXPECT_EQ(log, (std::vector<std::string>{"undo b", "undo a", "redo a"}));
  EXPECT_EQ(stack.redoLabel(), "b");
  stack.Push(std::make_unique<LoggedStep>("c", log));
  EXPECT_FALSE(stack.canRedo());
  // Three pushes, two undos and one redo.
  EXPECT_EQ(changes, 6);
}

TEST(UndoStack, NestedTransactionsMakeOneStep) {
  std::vector<std::string> log;
  UndoStack stack;
  stack.BeginTransaction("move");
  stack.Push(std::make_unique<LoggedStep>("a", log));
  stack.BeginTransaction("inner");
  stack.Push(std::make_unique<LoggedStep>("b", log));
  stack.EndTransaction();
  EXPECT_FALSE(stack.canUndo());  // not while the transaction is open
  stack.Push(std::make_unique<LoggedStep>("c", log));
  stack.EndTransaction();
  // The outermost name labels the step; "inner" is dropped.
  EXPECT_EQ(stack.undoLabel(), "move");
  ASSERT_TRUE(stack.Undo());
  // The parts are undone last to first.
  EXPECT_EQ(log, (std::vector<std::string>{"undo c", "undo b", "undo a"}));
  EXPECT_FALSE(stack.canUndo());
  // An empty transaction records nothing; an extra end does nothing.
  stack.BeginTransaction("nothing");
  stack.EndTransaction();
  stack.EndTransaction();
  EXPECT_FALSE(stack.canUndo());
  // The empty transaction left the undone "move" ready to redo, where a real step would have
  // cleared it.
  EXPECT_TRUE(stack.canRedo());
}

TEST(UndoStack, AFailedUndoRaisesAndLeavesTheStep) {
  std::vector<std::string> log;
  UndoStack stack;
  stack.Push(std::make_unique<LoggedStep>("broken", log, true));
  EXPECT_THROW(stack.Undo(), std::runtime_error);
  EXPECT_TRUE(stack.canUndo());
  EXPECT_FALSE(stack.canRedo());
}

}  // namespace
}  // namespace verdant
