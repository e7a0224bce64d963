#include "host/script/shared_members.h"

#include <cstdio>

#include "host/script/host_library.h"
#include "host/script/host_objects.h"
#include "host/script/js_string.h"
#include "host/script/object_handles.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"
#include "host/script/script_events.h"

namespace verdant {

namespace {

constexpr std::int32_t kErrNotAllowed = 11;  // the script error of a refused operation
constexpr int kSharedDepth = 4;  // global, Net, Net.HTTP, Net.HTTP.request; Array.prototype[@@x]
constexpr int kDocDepth = 1;     // the Doc object and its Collab object

// Made once per engine. `refuse(label)` throws for a document's own script;
// `lock(root, path, depth, except)` turns each configurable own member of
// root and of the objects below it (to depth) into a locked one. A writable
// value becomes a getter and setter pair: the setter refuses a document and
// keeps the value for anyone else; written through an object that inherits
// the member, it gives that object a member of its own, as a plain value
// would. Other members are made non-configurable, and a writable one that
// cannot be redefined read-only. Array instances keep their elements. The
// lock calls no method a script could have replaced since.
constexpr const char* kLockSource = R"js((function (refuse) {
  "use strict";
  var define = Object.defineProperty, describe = Object.getOwnPropertyDescriptor,
      ownKeys = Reflect.ownKeys, protoOf = Object.getPrototypeOf, apply = Reflect.apply,
      isArray = Array.isArray, arrayPrototype = Array.prototype,
      has = WeakSet.prototype.has, add = WeakSet.prototype.add, locked = new WeakSet();
  var functionKeys = { length: true, name: true, caller: true, arguments: true };

  function isObject(value) {
    return value !== null && (typeof value === "object" || typeof value === "function");
  }
  function isLocked(value) { return isObject(value) && apply(has, locked, [value]); }
  function labelOf(path, key) {
    var name = typeof key === "symbol" ? "[" + key.description + "]" : key;
    return path ? path + "." + name : name;
  }

  function guard(holder, key, held, label) {
    if (!held.configurable) {
      if ("value" in held && held.writable) define(holder, key, { writable: false });
      return;
    }
    if (!("value" in held)) {
      define(holder, key, { configurable: false });
      return;
    }
    if (!held.writable) {
      define(holder, key, { configurable: false });
      return;
    }
    var value = held.value;
    define(holder, key, {
      enumerable: held.enumerable, configurable: false,
      get: function () { return value; },
      set: function (given) {
        // A plain assignment to a global name comes without an object.
        if (this === holder || this === undefined) {
          refuse(label);
          value = given;
          return;
        }
        if (!isObject(this)) return;
        if (isLocked(this)) refuse(label);
        define(this, key, { value: given, writable: true, enumerable: true, configurable: true });
      }
    });
  }

  return function lock(root, path, depth, except) {
    var queue = [[root, path, depth]];
    for (var next = 0; next < queue.length; ++next) {
      var holder = queue[next][0], at = queue[next][1], below = queue[next][2] - 1;
      if (isLocked(holder) || (isArray(holder) && holder !== arrayPrototype)) continue;
      apply(add, locked, [holder]);
      var keys = ownKeys(holder);
      for (var i = 0; i < keys.length; ++i) {
        var key = keys[i];
        if (typeof holder === "function" && typeof key === "string" && functionKeys[key]) continue;
        var skip = false;
        if (holder === root && except)
          for (var e = 0; e < except.length; ++e) if (except[e] === key) skip = true;
        if (skip) continue;
        var held = describe(holder, key);
        if (!held) continue;
        var label = labelOf(at, key);
        guard(holder, key, held, label);
        if (below >= 0 && "value" in held && isObject(held.value))
          queue[queue.length] = [held.value, label, below];
      }
      var parent = protoOf(holder);
      if (below >= 0 && parent !== null) queue[queue.length] = [parent, at, below];
    }
  };
}))js";

/// refuse(label): throws error 11 while a document's own script, or a
/// comments file's, is on the stack; otherwise nothing.
bool RefuseDocumentWrite(QSHFTContext handle, QSHFTObject, QSHFTObject args, QSHFTValue, void*) {
  ScriptEngine& engine = ScriptEngine::Of(handle, "a locked member");
  if (!engine.events().InOwnDocumentScript() && !engine.events().FromFileOnStack()) return true;
  const JSValueRef given = JSObjectGetPropertyAtIndex(engine.context(), ObjectOf(args), 0, nullptr);
  const std::string label = ToUtf8(engine.context(), given, nullptr);
  ThrowNumberedError(engine, label.c_str(), kErrNotAllowed,
                     "belongs to the program; the scripts a document carries cannot replace it");
  return false;
}

JSObjectRef MakeLock(ScriptEngine& engine) {
  const JsString source(kLockSource);
  JSValueRef failure = nullptr;
  const JSValueRef maker =
      JSEvaluateScript(engine.context(), source.get(), nullptr, nullptr, 1, &failure);
  auto* record = new FunctionRecord;
  record->name = "refuse";
  record->method = &RefuseDocumentWrite;
  const JSValueRef refuse = NewFunction(engine, record);
  const JSValueRef made =
      failure == nullptr ? JSObjectCallAsFunction(engine.context(),
                                                  JSValueToObject(engine.context(), maker, nullptr),
                                                  nullptr, 1, &refuse, &failure)
                         : nullptr;
  if (failure != nullptr || made == nullptr || !JSValueIsObject(engine.context(), made)) {
    std::fprintf(stderr, "verdant: the script engine's members could not be locked: %s\n",
                 failure != nullptr ? DescribeException(engine, failure).c_str() : "no lock");
    return nullptr;
  }
  return JSValueToObject(engine.context(), made, nullptr);
}

void Lock(ScriptEngine& engine, JSObjectRef root, const char* path, int depth, JSValueRef except) {
  const JSObjectRef lock = engine.memberLock();
  if (lock == nullptr) return;
  const JsString label(path);
  const JSValueRef arguments[] = {root, JSValueMakeString(engine.context(), label.get()),
                                  JSValueMakeNumber(engine.context(), depth),
                                  except != nullptr ? except : JSValueMakeNull(engine.context())};
  JSValueRef failure = nullptr;
  JSObjectCallAsFunction(engine.context(), lock, nullptr, 4, arguments, &failure);
  if (failure != nullptr)
    std::fprintf(stderr, "verdant: the members of %s could not all be locked: %s\n", path,
                 DescribeException(engine, failure).c_str());
}

}  // namespace

void LockSharedMembers(ScriptEngine& engine) {
  const JSObjectRef lock = MakeLock(engine);
  if (lock == nullptr) return;
  engine.SetMemberLock(lock);
  Lock(engine, engine.global(), "", kSharedDepth, nullptr);
  // Every object inherits from it: a member added there would be found by
  // the program where it looks for a script's optional call-back.
  const JsString script("Object.preventExtensions(Object.prototype)");
  JSValueRef failure = nullptr;
  JSEvaluateScript(engine.context(), script.get(), nullptr, nullptr, 1, &failure);
  if (failure != nullptr)
    std::fprintf(stderr, "verdant: Object.prototype could not be closed: %s\n",
                 DescribeException(engine, failure).c_str());
}

void LockDocMembers(ScriptEngine& engine, JSObjectRef docObject) {
  Lock(engine, docObject, "Doc", kDocDepth, HostDocMethodNames(engine));
}

}  // namespace verdant
