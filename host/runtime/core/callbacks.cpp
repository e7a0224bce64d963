/*
 * Turns an extension and a procedure into a handle that can be checked before it is called.
 * WrapCallback enters each new handle in all three containers of one shared store, and the other
 * functions rely on that set of known addresses to tell a real handle from any other pointer.
 */
#include "host/runtime/core/callbacks.h"

#include <deque>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

struct CallbackStore {
  std::deque<VerdCallbackRec> records;  // stable addresses: the handles
  std::map<std::pair<VerdExtension, VerdProc>, VerdCallback> index;
  std::unordered_set<const VerdCallbackRec*> known;  // every handle made
};

CallbackStore& Store() {
  static CallbackStore store;
  return store;
}

}  // namespace

VerdCallback WrapCallback(VerdExtension extension, VerdProc proc) {
  if (proc == nullptr) return nullptr;
  CallbackStore& store = Store();
  const auto key = std::make_pair(extension, proc);
  if (const auto it = store.index.find(key); it != store.index.end()) return it->second;
  VerdCallback handle = &store.records.emplace_back(VerdCallbackRec{extension, proc});
  store.index.emplace(key, handle);
  store.known.insert(handle);
  return handle;
}

bool IsWrappedCallback(VerdCallback callback) {
  // The pointer is only compared with known addresses and not followed, so a bare procedure passed
  // by mistake can be tested too.
  return callback != nullptr && Store().known.contains(callback);
}

VerdCallback CheckedCallback(VerdCallback callback, const char* what) {
  if (callback != nullptr && !IsWrappedCallback(callback))
    RaiseError(kErrBadParameter,
               std::string(what) + ": not a wrapped callback (VerdCore.WrapCallback makes one)");
  return callback;
}

VerdProc CallbackProc(VerdCallback callback) {
  // The check comes first, so `proc` is read only from a record in the store. A null handle passes
  // the check and is answered with null.
  return CheckedCallback(callback, "calling a callback") == nullptr ? nullptr : callback->proc;
}

VerdExtension CallbackExtension(VerdCallback callback) {
  return CheckedCallback(callback, "asking a callback's extension") == nullptr
             ? nullptr
             : callback->extension;
}

}  // namespace verdant
