#pragma once
// The window program's side of later starts: what they hand over reaches
// the application on its main thread, which opens it and comes forward.

#include <memory>

#include "host/app/link_handover.h"

namespace verdant {

class ViewerApp;

/// Listens for later starts of this user while it lives (none when another
/// program listens already); `app` must outlive it. Main thread.
std::unique_ptr<LinkListener> ListenForLaterStarts(ViewerApp& app);

}  // namespace verdant
