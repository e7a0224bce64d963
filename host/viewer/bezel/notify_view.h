#pragma once
// The viewer's notification views: dark panels laid over a page view for
// messages that come and go ("VX Notify View Suite").

namespace verdant::bezel {

/// Adds the suite to the toolkit's suites (at start-up).
void ServeNotifyViewSuite();

}  // namespace verdant::bezel
