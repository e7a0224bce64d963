#include "host/commands/command_script_event.h"

#include "host/script/doc_objects.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"

namespace verdant {

StCommandScriptEvent::StCommandScriptEvent(PDDoc doc) : engine_(AppEngine()) {
  engine_.TakePending();  // an older exception was reported when it was thrown
  ScriptEvents& events = engine_.events();
  // Idle work runs behind a barrier: a command it runs is the program's, as
  // with no script at all, unless a document's own script waits below.
  if (events.Current() != nullptr && !(events.CurrentIsBarrier() && !events.InOwnDocumentScript()))
    return;
  const JSObjectRef event = events.New("Batch", "Exec");
  if (doc != nullptr) events.AttachDoc(event, DocObjectFor(doc));  // a link may run without one
  pushed_.emplace(events, event);
}

std::string StCommandScriptEvent::TakeScriptFailure() {
  const JSValueRef thrown = engine_.TakePending();
  return thrown == nullptr ? std::string() : ": " + DescribeException(engine_, thrown);
}

}  // namespace verdant
