#pragma once
// The clients listening on the notification channel, and what is sent to
// them: changes of resources and requests for credentials.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "command_text.h"

namespace korvo {

class Notifier {
 public:
  /// Takes the socket (already past its registration message).
  void Add(int fd);
  /// Forgets (and closes) a listener that went away.
  void Remove(int fd);
  /// Sends to every listener; one whose write fails is dropped. Any thread.
  void Send(const std::string& name, const vidadi::CommandParams& params);
  /// A resource changed: "id", its "status" and, always, its "dependencies"
  /// (an absent list would unlink them all).
  void Changed(std::int32_t rid, std::int32_t status,
               const std::vector<std::int32_t>& dependencies);
  std::size_t Count();
  void CloseAll();

 private:
  std::mutex lock_;
  std::vector<int> listeners_;
};

}  // namespace korvo
