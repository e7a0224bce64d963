/*
 * Gives script methods their argument checks and attaches method lists to "App" objects. Attaching
 * takes two steps: AddMethodsToEveryApp registers a hook with the list as its data, and the engine
 * later calls AddMethods with that pointer for an object it sets up.
 */
#include "script/script_methods.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr std::size_t kMessageSize = 256;

const QSHFTTable& QS() { return *gHost.qshft.table; }

void AddMethods(QSHFTContext, QSHFTObject app, void* data) {
  // A method that cannot be added is missing from that object only.
  Guarded(0, WarnOnError("give scripts the plug-in's methods", ""), [&] {
    for (const auto* method = static_cast<const AppMethod*>(data); method->name != nullptr;
         ++method)
      QS().AddMethod(app, method->name, method->proc, nullptr);
    return 0;
  });
}

}  // namespace

bool ParseScriptArguments(QSHFTContext engine, const char* where, QSHFTObject args,
                          QSHFTArgSpec* specs) {
  // Zeroed first, so the exception gets an empty text rather than stray bytes if the parser writes
  // no message.
  char message[kMessageSize] = {};
  const std::int32_t refused = QS().ParseArguments(args, specs, message, sizeof message);
  if (refused == 0) return true;
  QS().ThrowScriptError(engine, where, refused, message);
  return false;
}

bool IsGiven(const CQS::Val& value) {
  return value.GetType() != kQSHFTUndefined && value.GetType() != kQSHFTNull;
}

void AddMethodsToEveryApp(const AppMethod* methods) {
  // The hook takes a plain void pointer, so const is cast away here; AddMethods casts it back and
  // only reads the list.
  QS().AddObjectInitHook(&AddMethods, "App", const_cast<AppMethod*>(methods));
}

}  // namespace vidadi
