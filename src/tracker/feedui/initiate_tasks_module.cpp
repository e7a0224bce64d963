/*
 * Ties the organizer's task controller to two host start-up notifications. The create step makes
 * the one module object, whose Init subscribes both handlers; the plug-ins notification then makes
 * the controller, and the application-started notification hands it to the organizer. The
 * controller does not belong to the module, so destroying the module leaves it in place. Feed
 * drivers are let go in a separate shutdown step.
 */
#include "tracker/feedui/initiate_tasks_module.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/module/module.h"
#include "core/warnings/warning_channel.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/feedui/initiate_tasks_controller.h"

namespace vidadi {

namespace {

class CVXInitiateTasksModule final : public CModule {
 public:
  bool Init() override;
  ~CVXInitiateTasksModule() = default;

 private:
  static void OnPluginsDidInit(const VerdNotice* notice, void* data);
  static void OnAppDidStart(const VerdNotice* notice, void* data);
};

CVXInitiateTasksModule* gModule = nullptr;

bool CVXInitiateTasksModule::Init() {
  const VerdViewTable& view = *gHost.verdView.table;
  // Only creation is tied to this notification; registration waits for the later one, because the
  // handler below needs a controller that already exists.
  view.RegisterNotification(
      VerdNotification::kAppPluginsDidInit, gHost.extension,
      gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnPluginsDidInit)), this);
  view.RegisterNotification(VerdNotification::kAppDidStart, gHost.extension,
                            gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnAppDidStart)),
                            this);
  return true;
}

void CVXInitiateTasksModule::OnPluginsDidInit(const VerdNotice*, void*) {
  InitiateTasksController::Create();
}

void CVXInitiateTasksModule::OnAppDidStart(const VerdNotice*, void*) {
  InitiateTasksController* controller = InitiateTasksController::Instance();
  // Null when the plug-ins notification has not made the controller; there is then nothing to
  // register.
  if (controller == nullptr) return;
  // Without an organizer the tasks are simply not offered.
  Guarded(false, WarnOnError("offer the review tasks", ""), [&] {
    controller->RegisterWithOrganizer();
    return true;
  });
}

}  // namespace

bool CreateInitiateTasksModule() {
  if (gModule == nullptr) gModule = new CVXInitiateTasksModule;
  return true;
}

bool DestroyInitiateTasksModule() {
  // Deleting null does nothing, so this step may run without a module; clearing the pointer lets a
  // later create step make a new one.
  delete gModule;
  gModule = nullptr;
  return true;
}

bool DestroyFeedUIRegistry() {
  FeedUIRegistry::Instance().Clear();
  return true;
}

}  // namespace vidadi
