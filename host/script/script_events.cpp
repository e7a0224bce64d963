/*
 * Keeps the stack of events that scripts run in and answers from it which kinds and restrictions
 * hold at the moment. New puts an event on a waiting list, Push moves it to the stack and Pop lets
 * it go; a protect on the object covers each stay, so the engine cannot collect it meanwhile. A
 * Doc object attached before the push goes onto the engine's docStack with the event and leaves
 * with it. Type, name and the file mark live in a cabinet, whose slot the event object and
 * ScriptEvents own together.
 */
#include "host/script/script_events.h"

#include <algorithm>

#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/script/host_objects.h"
#include "host/script/js_string.h"
#include "host/script/object_handles.h"
#include "host/script/script_engine.h"
#include "host/script/script_value.h"
#include "qshft_table.h"

namespace verdant {

namespace {

constexpr const char* kEventKey = "Event";
constexpr const char* kTypeKey = "asType";
constexpr const char* kNameKey = "asName";

constexpr const char* kSlotKey = "EventCabinetSlot";

// Runs when the event object is finalized and gives up the object's share. If ScriptEvents still
// holds its own, the slot stays in slots_ with one owner until New sweeps it or the destructor
// drops it.
void DestroyEventCabinet(QSHFTObject object) {
  auto* record = HostRecordOf(ObjectOf(object));
  auto* slot = static_cast<EventCabinetSlot*>(record->privateData[kSlotKey]);
  if (slot != nullptr && slot->Drop()) delete slot;
}

/// The getters `type` and `name`: the atom's text, or undefined.
template <const char* const* Key>
bool AtomGetter(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void*) {
  ScriptEngine& owner = ScriptEngine::Of(engine, "an event");
  const SXCabinet cabinet = ScriptEvents::CabinetOf(owner, ObjectOf(self));
  const SXAtom atom = cabinet ? cabinet_ops::GetAtom(cabinet, *Key, kNullAtom) : kNullAtom;
  if (atom != kNullAtom) {
    const JsString text(AtomText(atom));
    result->Set(JSValueMakeString(owner.context(), text.get()));
  }
  return true;
}

// AtomGetter takes the address of a pointer, because a string literal cannot be a template
// argument; these are the static objects it points at.
constexpr const char* kTypeKeyName = kTypeKey;
constexpr const char* kNameKeyName = kNameKey;

}  // namespace

// The first of the two calls destroys the cabinet and takes owners from 2 to 1, answering false.
// The second finds a null cabinet, takes owners to 0 and answers true, which tells the caller to
// delete the slot.
bool EventCabinetSlot::Drop() {
  if (cabinet != nullptr) {
    try {
      const StHostFrame frame;
      cabinet_ops::DestroyCabinet(cabinet);
    } catch (const HostError&) {
      // Past the end of the host's cabinets (an engine that goes at exit).
    }
  }
  cabinet = nullptr;
  return --owners == 0;
}

// The engine's context must still be alive here, since the remaining protects are released through
// it. An event pushed twice is on the stack twice and is released twice, matching its protects.
ScriptEvents::~ScriptEvents() {
  for (JSObjectRef event : waiting_) JSValueUnprotect(engine_.context(), event);
  for (JSObjectRef event : stack_) JSValueUnprotect(engine_.context(), event);
  for (const auto& [event, doc] : docs_) JSValueUnprotect(engine_.context(), doc);
  // The engine may not collect every event before it goes.
  for (EventCabinetSlot* slot : slots_)
    if (slot->Drop()) delete slot;
}

JSObjectRef ScriptEvents::New() {
  const JSObjectRef event = NewHostObject(engine_, "Event");
  HostObjectRecord* record = HostRecordOf(event);
  // Slots of collected events are freed here rather than kept to the end.
  std::erase_if(slots_, [](EventCabinetSlot* slot) {
    // Two owners mean the event object still lives. With one left, its finalizer has already
    // destroyed the cabinet, so only the slot remains to be freed.
    if (slot->owners > 1) return false;
    delete slot;
    return true;
  });
  auto* slot = new EventCabinetSlot;
  slot->cabinet = cabinet_ops::NewCabinet();
  slots_.push_back(slot);
  // The cabinet is reachable in two ways: directly under kEventKey for CabinetOf, and through the
  // slot for the finalizer that ends it.
  record->privateData[kEventKey] = slot->cabinet;
  record->privateData[kSlotKey] = slot;
  record->finalizer = &DestroyEventCabinet;
  DefineGetter(engine_, event, "type", &AtomGetter<&kTypeKeyName>, nullptr);
  DefineGetter(engine_, event, "name", &AtomGetter<&kNameKeyName>, nullptr);
  // Push takes this protect over instead of adding one; an event that is never pushed keeps it
  // until ScriptEvents is destroyed.
  JSValueProtect(engine_.context(), event);
  waiting_.push_back(event);
  return event;
}

JSObjectRef ScriptEvents::New(const char* type, const char* name) {
  const JSObjectRef event = New();
  const SXCabinet cabinet = CabinetOf(engine_, event);
  cabinet_ops::PutAtom(cabinet, kTypeKey, InternAtom(type));
  cabinet_ops::PutAtom(cabinet, kNameKey, InternAtom(name));
  return event;
}

void ScriptEvents::Push(JSObjectRef event) {
  const auto found = std::find(waiting_.begin(), waiting_.end(), event);
  if (found == waiting_.end()) {
    if (HostRecordOf(event) == nullptr || HostRecordOf(event)->className != "Event")
      RaiseError(kErrBadParameter, "QSHFT.PushEvent: the object is not an event");
    JSValueProtect(engine_.context(), event);  // pushed again: held once more
  } else {
    waiting_.erase(found);
  }
  // What a comments file's script sets off is that script's too: an event
  // above one so marked carries the mark, isolated or not (isolation drops
  // what an event would borrow from below, never what it is refused).
  if (FromFileOnStack()) {
    if (const SXCabinet cabinet = CabinetOf(engine_, event))
      cabinet_ops::PutInt(cabinet, kQSHFTEventFromFile, 1);
  }
  stack_.push_back(event);
  const auto doc = docs_.find(event);
  // Records whether a Doc object went along at this push. Pop cannot ask docs_ instead, because
  // AttachDoc may have changed it while the event was on the stack, and docStack would then lose
  // an entry too many or too few.
  docPushed_.push_back(doc != docs_.end());
  if (doc != docs_.end()) engine_.docStack().push_back(doc->second);
}

// Changes only docs_, which holds one protect for each attached Doc object; docStack receives the
// object at the event's next Push.
void ScriptEvents::AttachDoc(JSObjectRef event, JSObjectRef doc) {
  if (HostRecordOf(event) == nullptr || HostRecordOf(event)->className != "Event")
    RaiseError(kErrBadParameter, "QSHFT.SetEventDocObject: the object is not an event");
  if (const auto found = docs_.find(event); found != docs_.end()) {
    JSValueUnprotect(engine_.context(), found->second);
    docs_.erase(found);
  }
  if (doc == nullptr) return;
  JSValueProtect(engine_.context(), doc);
  docs_.emplace(event, doc);
}

void ScriptEvents::Pop(JSObjectRef event) {
  if (stack_.empty() || stack_.back() != event)
    RaiseError(kErrBadParameter, "QSHFT.PopEvent: the event is not the current one");
  stack_.pop_back();
  // The marks go only with the event's last stack entry. With A, B, A on the stack, popping the
  // upper A keeps them, as the lower A still needs them.
  if (std::find(stack_.begin(), stack_.end(), event) == stack_.end()) {
    std::erase(isolated_, event);
    std::erase(barriers_, event);
  }
  const bool withDoc = docPushed_.back();
  docPushed_.pop_back();
  if (withDoc) {
    engine_.docStack().pop_back();
    AttachDoc(event, nullptr);
  }
  // Comes last because AttachDoc above still reads the event's host record.
  JSValueUnprotect(engine_.context(), event);
}

bool ScriptEvents::Matches(JSObjectRef event, const SXAtom* pairs) const {
  const SXCabinet cabinet = CabinetOf(engine_, event);
  if (cabinet == nullptr) return false;
  const SXAtom type = cabinet_ops::GetAtom(cabinet, kTypeKey, kNullAtom);
  const SXAtom name = cabinet_ops::GetAtom(cabinet, kNameKey, kNullAtom);
  // Only two null atoms together end the list. A pair with a single null is compared like the
  // others and matches an event that lacks that type or name; it is no wildcard.
  for (const SXAtom* pair = pairs; pair[0] != kNullAtom || pair[1] != kNullAtom; pair += 2)
    if (pair[0] == type && pair[1] == name) return true;
  return false;
}

bool ScriptEvents::IsKind(const SXAtom* pairs, bool anyOnStack) const {
  if (pairs == nullptr) RaiseError(kErrBadParameter, "QSHFT.IsContextKind: no kinds given");
  if (!anyOnStack) return !stack_.empty() && Matches(stack_.back(), pairs);
  // Walks from the innermost event outwards and tests each for a match before its marks, so an
  // isolated or barrier event can itself be the answer. With Batch/Exec below a barrier
  // Internal/Idle, asking for Internal/Idle gives true and asking for Batch/Exec gives false.
  for (auto event = stack_.rbegin(); event != stack_.rend(); ++event) {
    if (Matches(*event, pairs)) return true;
    if (std::find(isolated_.begin(), isolated_.end(), *event) != isolated_.end()) return false;
    if (std::find(barriers_.begin(), barriers_.end(), *event) != barriers_.end()) return false;
  }
  return false;
}

// Restrictions hold through barriers: idle work nested in a document's
// dialog is refused what that document's script is refused.
bool ScriptEvents::FromFileOnStack() const {
  return std::any_of(stack_.begin(), stack_.end(), [&](JSObjectRef event) {
    const SXCabinet cabinet = CabinetOf(engine_, event);
    return cabinet != nullptr && cabinet_ops::GetInt(cabinet, kQSHFTEventFromFile, 0) != 0;
  });
}

// Barriers are not consulted, so idle work nested in a document's script still gets true here.
bool ScriptEvents::InOwnDocumentScript() const {
  return std::any_of(stack_.begin(), stack_.end(), [&](JSObjectRef event) {
    return std::find(isolated_.begin(), isolated_.end(), event) != isolated_.end();
  });
}

StIdleWorkBarrier::StIdleWorkBarrier() {
  ScriptEngine* engine = RunningAppEngine();
  // Without a running engine events_ stays null, and the destructor then has nothing to pop.
  if (engine == nullptr) return;
  events_ = &engine->events();
  event_ = events_->New("Internal", "Idle");
  events_->Bar(event_);
  events_->Push(event_);
}

StIdleWorkBarrier::~StIdleWorkBarrier() {
  // Work that popped more than it pushed has been told so already.
  if (events_ != nullptr && events_->Current() == event_) events_->Pop(event_);
}

SXCabinet ScriptEvents::CabinetOf(ScriptEngine& engine, JSObjectRef event) {
  return static_cast<SXCabinet>(GetPrivate(engine, event, kEventKey));
}

StScriptEvent::~StScriptEvent() {
  // A callback that popped more than it pushed has been told so already.
  if (event_ != nullptr && events_.Current() == event_) events_.Pop(event_);
}

}  // namespace verdant
