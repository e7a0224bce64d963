#pragma once
// CVXInitiateTasksModule: at start-up makes the organizer's task
// controller and, once the organizer accepts providers, registers it.

namespace vidadi {

/// Start-up and shutdown steps: make and delete the one module. The
/// controller it makes lives until the process ends.
bool CreateInitiateTasksModule();
bool DestroyInitiateTasksModule();
/// Shutdown step: deletes the registered feed drivers.
bool DestroyFeedUIRegistry();

}  // namespace vidadi
