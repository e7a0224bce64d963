/*
 * Takes in a kind when its server registers and refuses a selection of any other kind, so Register
 * has to come before Set. The other calls work on one map keyed by document, where a missing entry
 * means that nothing is selected.
 */
#include "host/bars/toolbars/object_selection.h"

#include <algorithm>

#include "host/runtime/core/host_errors.h"

namespace verdant {

ObjectSelections& ObjectSelections::Instance() {
  static ObjectSelections selections;
  return selections;
}

void ObjectSelections::Register(const VerdSelectionServer* server) {
  // The size has to match exactly, and it is compared before Kind is read, so a record of another
  // layout is refused without a call through it.
  if (server == nullptr || server->size != sizeof(VerdSelectionServer) || server->Kind == nullptr)
    RaiseError(kErrBadParameter, "registering a selection server: not a server record");
  const SXAtom kind = server->Kind(server->clientData);
  if (kind == kNullAtom)
    RaiseError(kErrBadParameter, "registering a selection server: the server names no kind");
  // A plug-in loaded again registers its kind again.
  if (std::find(kinds_.begin(), kinds_.end(), kind) == kinds_.end()) kinds_.push_back(kind);
}

void ObjectSelections::Set(VXDoc doc, SXAtom kind, void* data) {
  if (std::find(kinds_.begin(), kinds_.end(), kind) == kinds_.end())
    RaiseError(kErrBadParameter, "setting the selection: no server serves that kind");
  // Overwrites the document's earlier entry; the old data pointer is dropped without being freed.
  selected_[doc] = Selected{kind, data};
}

void ObjectSelections::Clear(VXDoc doc) { selected_.erase(doc); }

SXAtom ObjectSelections::KindOf(VXDoc doc) const {
  const auto found = selected_.find(doc);
  return found == selected_.end() ? kNullAtom : found->second.kind;
}

void* ObjectSelections::DataOf(VXDoc doc) const {
  const auto found = selected_.find(doc);
  return found == selected_.end() ? nullptr : found->second.data;
}

}  // namespace verdant
