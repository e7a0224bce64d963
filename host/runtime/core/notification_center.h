#pragma once
// Host notifications: handlers by number and priority.
//
// Handlers are told in order of priority (higher first), then of
// registration. A handler may register and unregister handlers, itself
// included, while a notice is delivered: one removed is not told any more,
// one added is told from the next notice on.

#include <cstdint>

#include "verd_notifications.h"

namespace verdant {

/// Registers a wrapped VerdNotifyProc. The same (number, extension, callback,
/// data) registered again is ignored.
void RegisterNotification(VerdNotification number, VerdExtension extension, VerdCallback handler,
                          void* clientData, std::int32_t priority);
/// Removes a registration in constant time; an unknown one is ignored.
void UnregisterNotification(VerdNotification number, VerdExtension extension, VerdCallback handler,
                            void* clientData);
/// Tells every handler of the notice's number.
void Notify(const VerdNotice& notice);
/// Tells the plug-ins, once they are all loaded, that start-up is ending:
/// kAppPluginsDidInit, then kAppDidStart.
void AnnounceStartup();
/// The number of live registrations of a notification.
std::size_t NotificationHandlerCount(VerdNotification number);

}  // namespace verdant
