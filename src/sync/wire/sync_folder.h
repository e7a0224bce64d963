#pragma once
// Where the synchronizer keeps its sockets, database and content files:
// $XDG_DATA_HOME/verdant/Synchronizer/ (or ~/.local/share/...), a folder
// only the user may enter. Every name is appended to that path.

#include <cstdint>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>

namespace vidadi {

/// The folder, ending in "/". Not made here.
std::string SynchronizerDataFolder();
/// data folder + "Commands" and + "Notification".
std::string CommandSocketPath();
std::string NotificationSocketPath();
/// data folder + "metadata/Synchronizer80".
std::string SynchronizerDatabasePath();
/// data folder + "resources".
std::string ResourcesFolder();
/// ResourcesFolder() + "/resource-" + rid; makes the folder when missing
/// and throws PRException "cannot open or make " + folder when it cannot.
std::string ResourceContentPath(std::uint32_t rid);
/// data folder + "lock": the one-instance lock of the synchronizer.
std::string SynchronizerLockPath();

/// A local socket address for the path. A path that the address cannot
/// hold throws CMessageException naming it, rather than being cut short
/// and reaching another socket.
sockaddr_un LocalSocketAddress(const std::string& path, socklen_t& length);

}  // namespace vidadi
