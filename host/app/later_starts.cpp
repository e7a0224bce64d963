/*
 * Builds a LinkListener whose delivery, run on the listener's own thread, queues the items to the
 * thread of the Qt application, and prints why when listening failed.
 */
#include "host/app/later_starts.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>

#include "host/window/viewer_app.h"

namespace verdant {

std::unique_ptr<LinkListener> ListenForLaterStarts(ViewerApp& app) {
  auto listener = std::make_unique<LinkListener>([&app](std::vector<std::string> items) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&app, items = std::move(items)] { app.TakeHandedOver(items); }, Qt::QueuedConnection);
  });
  // Stays quiet when another program listens already: failure() is empty then.
  if (!listener->failure().empty())
    std::fprintf(stderr, "verdant: files and links of later starts cannot come here: %s\n",
                 listener->failure().c_str());
  return listener;
}

}  // namespace verdant
