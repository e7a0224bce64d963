/*
 * Turns a monitor's "resourceContext" text into a resource file by interning the text and walking
 * the host's plug-ins until one's name atom matches. Every failure on the way ends in 0.
 */
#include "script/dialogs/resource_context_lookup.h"

#include <cstdio>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_val.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

struct Search {
  SXAtom name = kNullAtom;
  std::int16_t file = 0;
};

// True continues the walk and false ends it, so the first plug-in with the name settles the search
// even when its resource file cannot be had.
bool Visit(VerdExtension plugin, void* data) {
  auto& search = *static_cast<Search*>(data);
  if (gHost.core->PluginNameAtom(plugin) != search.name) return true;
  if (WarnOfHostError("find the resources of a script's plug-in", "",
                      [&] { search.file = gHost.verdViewUI->GetPluginResourceRef(plugin); }) != 0)
    search.file = 0;
  return false;
}

}  // namespace

std::int16_t FindExtensionResourceContext(QSHFTObject monitor) {
  if (monitor == nullptr) return 0;
  const QSHFTContext engine = QS().GetEngine(monitor);
  const StQSEngine request(engine);
  const CQS::Val key(engine, "resourceContext");
  CQS::Val value(engine);
  if (!QS().GetPropertyInto(monitor, key.handle(), value.handle())) {
    // A failed read, such as a getter that throws, can leave an exception pending in the engine.
    // It is taken and dropped so that it does not surface in later script code.
    CQS::Val dropped(engine);
    QS().TakePendingException(engine, dropped.handle());
    return 0;
  }
  if (value.GetType() != kQSHFTString) return 0;
  Search search{gHost.core->InternAtom(value.GetStdString().c_str()), 0};
  gHost.core->WalkPlugins(&Visit, &search, true);
  return search.file;
}

}  // namespace vidadi
