#pragma once
// The events that scripts run in. An event is a host object of class
// "Event" whose private data "Event" is a cabinet: its atoms "asType" and
// "asName" say what the event is (for example "Batch" and "Exec"). Scripts
// see the current one as the global `event`, with `type` and `name`.

#include <JavaScriptCore/JavaScript.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "verd_types.h"

namespace verdant {

class ScriptEngine;

/// An event's cabinet, shared by the event (until it is collected) and the
/// engine (until it goes), so that whichever comes last frees it.
struct EventCabinetSlot {
  SXCabinet cabinet = nullptr;
  int owners = 2;
  /// Destroys the cabinet if still there and gives up one owner; answers
  /// whether the slot is to be freed.
  bool Drop();
};

class ScriptEvents {
 public:
  explicit ScriptEvents(ScriptEngine& engine) : engine_(engine) {}
  ~ScriptEvents();
  ScriptEvents(const ScriptEvents&) = delete;
  ScriptEvents& operator=(const ScriptEvents&) = delete;

  /// A new event, kept until it has been pushed and popped.
  JSObjectRef New();
  /// A new event of that type and name.
  JSObjectRef New(const char* type, const char* name);
  void Push(JSObjectRef event);
  /// Pops the event; raises kErrBadParameter when it is not the current one.
  void Pop(JSObjectRef event);
  /// The current event, or null.
  JSObjectRef Current() const { return stack_.empty() ? nullptr : stack_.back(); }
  /// Makes `doc` the current Doc object while the event is current (until
  /// it is popped); null detaches.
  void AttachDoc(JSObjectRef event, JSObjectRef doc);
  /// Pairs of (type, name) atoms, ended by two kNullAtom. Looking at the
  /// whole stack stops at the innermost isolated event: what a document's
  /// own script calls never counts as the event below it.
  bool IsKind(const SXAtom* pairs, bool anyOnStack) const;
  /// Marks an event (made, not yet pushed) as a document's own script:
  /// while it is on the stack, nothing above it inherits the kinds below.
  void Isolate(JSObjectRef event) { isolated_.push_back(event); }
  /// True while a document's own script runs (an isolated event is on the
  /// stack).
  bool InOwnDocumentScript() const;
  /// Marks an event (made, not yet pushed) as a barrier: the program's idle
  /// work, run in a loop nested inside whatever script waits below (a modal
  /// dialog's), inherits none of that script's kinds (IsKind stops there);
  /// what that script is refused stays refused.
  void Bar(JSObjectRef event) { barriers_.push_back(event); }
  /// True when the current event is such a barrier.
  bool CurrentIsBarrier() const {
    return !stack_.empty() &&
           std::find(barriers_.begin(), barriers_.end(), stack_.back()) != barriers_.end();
  }

  /// The cabinet of an event, or null.
  static SXCabinet CabinetOf(ScriptEngine& engine, JSObjectRef event);

  /// True while an event of a script a comments (FDF) file carries is on
  /// the stack (its cabinet holds kQSHFTEventFromFile).
  bool FromFileOnStack() const;

 private:
  bool Matches(JSObjectRef event, const SXAtom* pairs) const;

  ScriptEngine& engine_;
  std::vector<JSObjectRef> waiting_;  // made, not yet pushed
  std::vector<JSObjectRef> stack_;
  std::vector<EventCabinetSlot*> slots_;
  std::map<JSObjectRef, JSObjectRef> docs_;  // attached Doc objects, protected
  std::vector<bool> docPushed_;              // per stack entry: a Doc object went with it
  std::vector<JSObjectRef> isolated_;        // events of documents' own scripts
  std::vector<JSObjectRef> barriers_;        // events of idle work
};

/// Runs the program's idle work for a scope behind a barrier of the
/// application engine (when it runs): a loop nested inside a script (a
/// modal dialog, an alert) lends that script nothing.
class StIdleWorkBarrier {
 public:
  StIdleWorkBarrier();
  ~StIdleWorkBarrier();
  StIdleWorkBarrier(const StIdleWorkBarrier&) = delete;
  StIdleWorkBarrier& operator=(const StIdleWorkBarrier&) = delete;

 private:
  ScriptEvents* events_ = nullptr;
  JSObjectRef event_ = nullptr;
};

/// Pushes an event for a scope.
class StScriptEvent {
 public:
  StScriptEvent(ScriptEvents& events, JSObjectRef event) : events_(events), event_(event) {
    if (event_ != nullptr) events_.Push(event_);
  }
  ~StScriptEvent();
  StScriptEvent(const StScriptEvent&) = delete;
  StScriptEvent& operator=(const StScriptEvent&) = delete;

 private:
  ScriptEvents& events_;
  JSObjectRef event_;
};

}  // namespace verdant
