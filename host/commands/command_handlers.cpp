/*
 * Maps command names to plug-ins' handler records and drives them through a run. Registering a
 * handler calls its Init, then publishes a host command that builds a HostCommandRun for the
 * current document and executes it; quitting ends the handlers through Term. The run's address is
 * the handle that handlers pass back, and the run owns the cabinets stored under its keys. A run
 * goes in a fixed order: Clear, then parameters, dialog or Prepare, then Run.
 */
#include "host/commands/command_handlers.h"

#include <JavaScriptCore/JavaScript.h>

#include <set>
#include <utility>

#include "host/bars/menus/host_commands.h"
#include "host/commands/command_links.h"
#include "host/commands/command_script_event.h"
#include "host/records/view_ops.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/script/doc_objects.h"
#include "host/script/object_handles.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_engine.h"

namespace verdant {

namespace {

std::map<std::string, const VerdCommandHandler*>& Handlers() {
  static std::map<std::string, const VerdCommandHandler*> handlers;
  return handlers;
}

std::set<const HostCommandRun*>& LiveRuns() {
  static std::set<const HostCommandRun*> runs;
  return runs;
}

void OnAppWillQuit(const VerdNotice*, void*) {
  try {
    const StHostFrame frame;
    TermCommandHandlers();
  } catch (const HostError&) {
    // Quitting goes on; the handlers' defaults go with the process.
  }
}

// Also installs the link opener, so both hooks appear with the first handler. The static's
// initializer runs once; if it throws, the next call tries again.
void WatchQuitting() {
  static const bool watching = [] {
    RegisterNotification(VerdNotification::kAppWillQuit, nullptr,
                         WrapCallback(nullptr, ToVerdProc(&OnAppWillQuit)), nullptr, 0);
    SetLinkOpener(&OpenCommandLink);
    return true;
  }();
  (void)watching;
}

/// The front window's document, else the document of the script that runs
/// the command (a batch run's input); kErrNoDocument without either.
PDDoc RunDocument(const std::string& name) {
  if (const VXDoc front = view_ops::GetActiveDoc())
    if (const PDDoc doc = view_ops::PDDocOfDoc(front)) return doc;
  ScriptEngine& engine = AppEngine();
  if (const QSHFTObject object = qshft_ops::CurrentDocObject(engine.handle()))
    if (const PDDoc doc = DocumentOfObject(engine, ObjectOf(object))) return doc;
  RaiseError(kErrGeneral, "the command \"" + name + "\" needs an open document");
}

}  // namespace

HostCommandRun::HostCommandRun(const VerdCommandHandler& handler, PDDoc doc)
    : handler_(handler), doc_(doc) {
  LiveRuns().insert(this);
}

HostCommandRun::~HostCommandRun() {
  LiveRuns().erase(this);
  for (const auto& [key, cabinet] : cabinets_) cabinet_ops::DestroyCabinet(cabinet);
}

HostCommandRun& HostCommandRun::Of(VerdCommand command, const char* operation) {
  // The cast pointer is not followed until it is found among the live runs.
  auto* run = reinterpret_cast<HostCommandRun*>(command);
  if (LiveRuns().count(run) == 0)
    RaiseError(kErrBadParameter, std::string(operation) + ": not a command of a run");
  return *run;
}

SXCabinet HostCommandRun::Get(const std::string& key) const {
  const auto found = cabinets_.find(key);
  return found == cabinets_.end() ? nullptr : found->second;
}

void HostCommandRun::Set(const std::string& key, SXCabinet cabinet) {
  const auto found = cabinets_.find(key);
  if (found != cabinets_.end()) {
    // Storing the cabinet already held must do nothing, as destroying it first would leave the key
    // with a dead one.
    if (found->second == cabinet) return;
    cabinet_ops::DestroyCabinet(found->second);
    cabinets_.erase(found);
  }
  if (cabinet != nullptr) cabinets_.emplace(key, cabinet);
}

void HostCommandRun::Execute(const std::string& name) { ExecuteAsked(name, nullptr, false); }

bool HostCommandRun::ExecuteAsked(const std::string& name, SXCabinet params, bool showDialog) {
  handler_.Clear(handle());
  if (params != nullptr) handler_.SetParams(handle(), params);
  VerdCommandStatus asked = kVerdCommandDone;
  // A dialog asked for but not offered falls back to Prepare, unless parameters were given: then
  // neither is called.
  if (showDialog && handler_.ShowDialog != nullptr)
    asked = handler_.ShowDialog(handle());
  else if (params == nullptr)
    asked = handler_.Prepare(handle());
  if (asked == kVerdCommandCancelled) return false;
  // Lives past Run so that a script's failure can be added to the error message below.
  StCommandScriptEvent scripts(doc_);
  const VerdCommandStatus status = handler_.Run(handle());
  // A noted error outranks the status: even a run that answers done raises when NoteError was
  // given a nonzero code.
  if (error_ != 0)
    RaiseError(error_, "the command \"" + name + "\" failed" + scripts.TakeScriptFailure());
  if (status == kVerdCommandNotRun)
    RaiseError(kErrGeneral, "the command \"" + name + "\" cannot run on this document");
  return true;
}

// The record is kept by pointer, not copied, so it must outlive the registration. One that gives a
// size above that of VerdCommandHandler is accepted, a smaller one refused.
void RegisterCommandHandler(const std::string& name, const VerdCommandHandler* handler) {
  if (name.empty() || handler == nullptr || handler->size < sizeof(VerdCommandHandler))
    RaiseError(kErrBadParameter, "RegisterCommandHandler: no name or no complete record");
  if (Handlers().count(name) != 0)
    RaiseError(kErrBadParameter, "RegisterCommandHandler: \"" + name + "\" is registered already");
  WatchQuitting();
  // Init runs before the name is stored, so a handler that cannot start stays unregistered and the
  // name stays free.
  if (!handler->Init(handler))
    RaiseError(kErrGeneral, "RegisterCommandHandler: \"" + name + "\" could not start");
  Handlers().emplace(name, handler);
  RegisterHostCommand(name, HostCommand{.run =
                                            [name, handler] {
                                              // The document is chosen when the command runs, not
                                              // at registration, and the run ends with its
                                              // cabinets when the lambda returns or raises.
                                              HostCommandRun run(*handler, RunDocument(name));
                                              run.Execute(name);
                                            },
                                        .enabled = nullptr});
}

const VerdCommandHandler* FindCommandHandler(const std::string& name) {
  const auto found = Handlers().find(name);
  return found == Handlers().end() ? nullptr : found->second;
}

std::vector<std::string> CommandHandlerNames() {
  std::vector<std::string> names;
  for (const auto& [name, handler] : Handlers()) names.push_back(name);
  return names;
}

void TermCommandHandlers() {
  // The map is emptied first, so a Term that looks up or registers handlers cannot disturb the
  // loop.
  auto handlers = std::exchange(Handlers(), {});
  for (const auto& [name, handler] : handlers) {
    UnregisterHostCommand(name);
    handler->Term(handler);
  }
}

}  // namespace verdant
