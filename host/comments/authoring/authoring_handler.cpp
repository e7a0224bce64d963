/*
 * Keeps the single authoring-handler record and its list of subtypes in one static state, which
 * the commands and the comment clipboard consult. Registering asks the new record for its
 * subtypes, lets the former record go, drops the copied comments and arranges a release at
 * quitting. Releasing frees the copies before the record is forgotten, because freeing them needs
 * it.
 */
#include "host/comments/authoring/authoring_handler.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "host/comments/authoring/comment_clipboard.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"

namespace verdant::authoring {

namespace {

struct Registered {
  VerdAuthoringHandlerRecord* record = nullptr;
  std::vector<SXAtom> types;
};

Registered& State() {
  static Registered state;
  return state;
}

/// The subtypes a record lists, asked once when it comes.
std::vector<SXAtom> ListTypes(VerdAuthoringHandlerRecord* record) {
  const SXCabinet cabinet = cabinet_ops::NewCabinet();
  std::vector<SXAtom> types;
  try {
    record->ListSupportedTypes(record, cabinet);
    const std::int32_t count = cabinet_ops::CabinetCount(cabinet);
    for (std::int32_t i = 0; i < count; ++i) {
      // Entries are read under the keys "0", "1" and so on up to the count; a key that yields no
      // atom is skipped.
      const SXAtom type = cabinet_ops::GetAtom(cabinet, std::to_string(i).c_str(), kNullAtom);
      if (type != kNullAtom) types.push_back(type);
    }
  } catch (...) {
    cabinet_ops::DestroyCabinet(cabinet);
    throw;
  }
  cabinet_ops::DestroyCabinet(cabinet);
  return types;
}

/// The record goes when the host quits, after the plug-ins were told and
/// while their code is still loaded.
void OnQuit(const VerdNotice*, void*) {
  const StHostFrame frame;
  try {
    ReleaseAuthoringHandler();
  } catch (...) {
    // A plug-in failing to let go does not stop the quitting.
  }
}

void ReleaseWhenQuitting() {
  static const bool watching = [] {
    RegisterNotification(VerdNotification::kAppWillQuit, nullptr,
                         WrapCallback(nullptr, ToVerdProc(&OnQuit)), nullptr, INT_MIN);
    return true;
  }();
  (void)watching;
}

}  // namespace

void RegisterAuthoringHandler(VerdAuthoringHandlerRecord* record) {
  GuardHostOp("VerdViewUserInterface.RegisterAuthoringHandler", [&] {
    if (record == nullptr || record->size != sizeof(VerdAuthoringHandlerRecord) ||
        record->ListSupportedTypes == nullptr)
      RaiseError(kErrBadParameter,
                 "VerdViewUserInterface.RegisterAuthoringHandler: the record is of another size "
                 "or lists no types");
    // Asked before anything is changed, so a record that fails here leaves the former one in
    // force.
    std::vector<SXAtom> types = ListTypes(record);
    // Registering the same record again must not destroy it; only its subtypes are read anew.
    if (State().record != record) ReleaseAuthoringHandler();
    // For a repeated registration this frees the old copies through the same record. After a
    // release the clipboard is already empty.
    ClearCopiedComments();
    State().record = record;
    State().types = std::move(types);
    ReleaseWhenQuitting();
  });
}

VerdAuthoringHandlerRecord* AuthoringHandler() { return State().record; }

bool ServesType(SXAtom subtype) {
  const std::vector<SXAtom>& types = State().types;
  // Without a record the answer is false.
  return State().record != nullptr && std::find(types.begin(), types.end(), subtype) != types.end();
}

void ReleaseAuthoringHandler() {
  ClearCopiedComments();  // the copies are the record's to free
  // The state is emptied before Destroy runs, so plug-in code that asks during it finds no
  // handler, and a second release does nothing.
  VerdAuthoringHandlerRecord* record = std::exchange(State().record, nullptr);
  State().types.clear();
  if (record != nullptr && record->Destroy != nullptr) record->Destroy(record);
}

}  // namespace verdant::authoring
