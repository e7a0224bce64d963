#pragma once
// The clients listening on the notification channel, and what is sent to
// them: changes of resources and requests for credentials.

#include <sys/types.h>
#include <cstdint>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "sync/wire/command_text.h"

namespace korvo {

class Notifier {
 public:
  /// Takes the socket (already past its registration message) of the
  /// process `pid`.
  void Add(int fd, pid_t pid);
  /// Waits until the process `pid` listens, at most `timeoutMs`: a client
  /// that asks to be told of changes is told of every change after its
  /// request, even when its listening socket came in a moment later.
  bool WaitForListener(pid_t pid, int timeoutMs);
  /// Forgets a listener that went away (its serving thread closes it).
  void Forget(int fd);
  /// Sends to every listener; one whose write fails is dropped. Any thread.
  void Send(const std::string& name, const vidadi::CommandParams& params);
  /// A resource changed: "id", its "status" and, always, its "dependencies"
  /// (an absent list would unlink them all); a transfer that failed says
  /// why in "reason".
  void Changed(std::int32_t rid, std::int32_t status, const std::vector<std::int32_t>& dependencies,
               const std::string& reason = {});
  /// An upload of the resource ended: as `Changed`, marked "sent", so a
  /// client waiting for its publish is not answered by a download's notice
  /// that was on its way when the publish came in.
  void Sent(std::int32_t rid, std::int32_t status, const std::vector<std::int32_t>& dependencies,
            const std::string& reason = {});
  std::size_t Count();

  /// While one lives, what this thread sends is kept and then sent in one
  /// write to each listener: a burst of changes costs one wake-up of each
  /// client, not one per change.
  class Batch {
   public:
    explicit Batch(Notifier& notifier);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Notifier& notifier_;
    Batch* outer_;
    std::string bytes_;
    friend class Notifier;
  };

 private:
  struct Listener {
    int fd;
    pid_t pid;
  };
  void SendBytes(const std::string& bytes);

  std::mutex lock_;
  std::condition_variable added_;
  std::vector<Listener> listeners_;
};

}  // namespace korvo
