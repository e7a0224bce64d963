#include "tracker/script/library_feed_panels.h"

#include <memory>
#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_val.h"
#include "core/warnings/warning_channel.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/script/script_feed_ui.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr const char* kLibraryPanels = "HostFeedPanels";

/// Only the plug-in's own kinds of names: a library panel never takes the
/// name of a driver from the network.
bool IsLibraryName(const std::string& name) { return name.starts_with("urn://"); }

/// The program quits: the panels hear it while their engines still run
/// (the application's engine goes before the plug-in is unloaded).
void TellPanelsUnloading(const VerdNotice* /*notice*/, void* /*data*/) {
  // At quit the log is the one place left to say it; the drivers' own failures are reported.
  Guarded(0, WarnOnError("release the library's feed panels", ""), [] {
    FeedUIRegistry::Instance().TellUnloading();
    return 0;
  });
}

}  // namespace

bool CreateLibraryFeedPanels() {
  if (gHost.verdView)
    gHost.verdView->RegisterNotification(
        VerdNotification::kAppWillQuit, gHost.extension,
        gHost.core->WrapCallback(gHost.extension, ToVerdProc(&TellPanelsUnloading)), nullptr);
  if (!gHost.qshft || !gHost.verdViewUI) return true;
  gHost.verdViewUI->PostDeferredCall([](void*) { RegisterLibraryFeedPanels(); }, nullptr);
  return true;
}

void RegisterLibraryFeedPanels() {
  if (!gHost.qshft) return;
  // A library that cannot be read leaves the default panels.
  Guarded(0, WarnOnError("read the library's feed panels", ""), [] {
    const QSHFTContext engine = QS().GetAppEngine();
    const StQSEngine request(engine);
    const CQS::Val key(engine, kLibraryPanels);
    CQS::Val panels(engine);
    if (!QS().GetPropertyInto(QS().GlobalObject(engine), key.handle(), panels.handle()) ||
        panels.GetType() != kQSHFTObjectType)
      return 0;  // a library without panels
    const QSHeldObject object = panels.GetObject();
    std::vector<std::string> names;
    QS().EnumerateProperties(
        object.get(),
        [](const char* name, QSHFTValue value, void* data) {
          if (QS().ValueType(value) == kQSHFTObjectType)
            static_cast<std::vector<std::string>*>(data)->push_back(name);
          return true;
        },
        &names);
    for (const std::string& name : names) {
      if (!IsLibraryName(name) || FeedUIRegistry::Instance().Has(name)) continue;
      const CQS::Val nameValue(engine, name.c_str());
      CQS::Val driver(engine);
      if (!QS().GetPropertyInto(object.get(), nameValue.handle(), driver.handle())) continue;
      FeedUIRegistry::Instance().Register(
          name,
          std::make_unique<CJSRSSFeedUI>(name, engine, QS().ValueAsObject(driver.handle()), false));
    }
    return 0;
  });
}

}  // namespace vidadi
