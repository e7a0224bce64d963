#include "host/runtime/core/callbacks.h"

#include <deque>
#include <map>
#include <utility>

namespace verdant {

namespace {

struct CallbackStore {
  std::deque<VerdCallbackRec> records;  // stable addresses: the handles
  std::map<std::pair<VerdExtension, VerdProc>, VerdCallback> index;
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
  return handle;
}

VerdProc CallbackProc(VerdCallback callback) {
  return callback == nullptr ? nullptr : callback->proc;
}

VerdExtension CallbackExtension(VerdCallback callback) {
  return callback == nullptr ? nullptr : callback->extension;
}

}  // namespace verdant
