#pragma once
// The synchronizer's two listening sockets and the one-instance lock.

#include <sys/types.h>

#include <string>

namespace korvo {

/// Holds an exclusive lock on the data folder's lock file for the life of
/// the process. Answers false when another synchronizer of this user holds it.
bool TakeInstanceLock();

/// A listening local socket at `path` (a stale socket file is replaced:
/// the instance lock says nobody else listens there). Throws on failure.
int ListenAt(const std::string& path);

/// Accepts one connection; -1 when it fails or the peer is another user
/// (the peer's credentials are asked of the kernel, not of the peer). The
/// peer's process id goes to `peerPid`.
int AcceptSameUser(int listener, pid_t& peerPid);

}  // namespace korvo
