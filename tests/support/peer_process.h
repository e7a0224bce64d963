#pragma once
// Starting and stopping a peer server process for a test, so that it never
// outlives the test program: the peer leads a process group of its own
// (stopping it stops its workers too) and gets SIGTERM when the test
// program dies, even by a crash or SIGKILL.

#include <sys/types.h>

#include <string>
#include <vector>

namespace verdant::testing {

/// Starts `program` (an absolute path) with `argv` (argv[0] included). When
/// `outputPath` is not empty standard output and error go to that file;
/// when `outputFd` is not -1 standard output goes to it (the child closes
/// `closeFd`, the parent's end of a pipe). Answers the pid, or -1 with the
/// reason in `why`. Call on the thread that lives as long as the peer
/// (the main thread): the death signal follows the thread that started it.
pid_t StartPeerProcess(const std::string& program, const std::vector<std::string>& argv,
                       const std::string& outputPath, int outputFd, int closeFd, std::string& why);

/// Sends SIGTERM to the peer's process group and waits for the peer.
void StopPeerProcess(pid_t pid);

}  // namespace verdant::testing
