#pragma once
// Runs the host's idle procedures and deferred calls from Qt's event loop.

#include <QObject>
#include <QTimer>

namespace verdant {

class EventPump {
 public:
  EventPump();
  /// Runs what is due now and sets the timer for what comes next.
  void Pump();

 private:
  QTimer timer_;
};

}  // namespace verdant
