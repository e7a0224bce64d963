#pragma once
// CVXQITask: a task button of the window's task bar. Each task is a named
// host command whose handler describes it as a task (a button with a
// label, icons and a menu that drops down) and runs it. One object per
// name; the object registers itself with the host when it is made and
// stays until the plug-in unloads. Main thread only.

#include <cstdint>

#include "string_ids.h"
#include "verd_command_handler.h"
#include "verd_icons.h"
#include "verd_menus.h"
#include "verd_types.h"

namespace vidadi {

class CVXQITask {
 public:
  /// Registers the task's command under `name`; kErrBadParameter when a
  /// task of that name exists or no more tasks can be served.
  explicit CVXQITask(SXAtom name);
  virtual ~CVXQITask();
  CVXQITask(const CVXQITask&) = delete;
  CVXQITask& operator=(const CVXQITask&) = delete;

  SXAtom name() const { return name_; }
  /// The document of the command being described or run, else null.
  PDDoc document() const { return document_; }

  // What the button shows (the host's "ToolButton:" and "Task:" keys).
  virtual bool IsInternal() const { return true; }
  virtual bool IsExternal() const { return false; }
  virtual SXAtom HowToPanel() const { return name_; }
  /// kNullAtom: the task has no button.
  virtual SXAtom ButtonName() const { return kNullAtom; }
  /// Below 0: none.
  virtual std::int32_t HelpText() const { return -1; }
  virtual std::int32_t Label() const { return -1; }
  virtual std::int32_t LabelPriority() const { return 800; }
  virtual std::int32_t ButtonOrder() const { return -1; }
  virtual VerdIcon Icon() const { return nullptr; }
  virtual VerdIcon MenuIcon() const { return nullptr; }
  virtual bool VisibleByDefault() const { return true; }
  /// A new reference for the host, or null.
  virtual VerdMenu Menu() { return nullptr; }
  virtual const char* Toolbar() const { return nullptr; }
  virtual bool IsVisible() { return true; }
  virtual bool DoesWork() const { return false; }
  virtual void Execute() {}

  /// Writes the task's properties into `query`: every one when it is
  /// empty, else the display keys it holds (and the ones always written).
  void FillTaskProperties(VerdCommand command, SXCabinet query);
  /// Runs the task on the command's document.
  void Run(VerdCommand command);

  /// The live task of a name, or null.
  static CVXQITask* FindTaskByName(SXAtom name);

 private:
  SXAtom name_;
  std::int32_t seat_ = -1;
  PDDoc document_ = nullptr;
};

}  // namespace vidadi
