/*
 * Converts each message to UTF-8, then holds one lock across both sinks, so that they receive
 * concurrent messages in the same order.
 */
#include "installer/core/install_log.h"

#include <syslog.h>

#include <cstdio>
#include <mutex>

namespace patchwell {

void Log(const QString& message) {
  static std::mutex lock;  // the worker thread logs too
  const QByteArray text = message.toUtf8();
  const std::lock_guard<std::mutex> hold(lock);
  std::fprintf(stderr, "Patchwell: %s\n", text.constData());
  std::fflush(stderr);
  syslog(LOG_USER | LOG_NOTICE, "%s", text.constData());
}

}  // namespace patchwell
