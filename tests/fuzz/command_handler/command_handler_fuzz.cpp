// Command texts as a client of the synchronizer's command channel writes them, one a line,
// answered by the synchronizer's handler against a catalogue of its own. Every command gets one
// answer that reads back as a command text: its own name, or an error naming it.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sync/wire/command_text.h"
#include "synchronizer/command_handler.h"
#include "synchronizer/fetcher.h"
#include "synchronizer/notifier.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

/// A command that waits for a listener that never comes: it would only slow the run down.
constexpr const char* kWaitsForListener = "RegisterForChangeResourceNotification";

/// The catalogue lives in a data folder of this process, removed at exit.
class OwnDataFolder {
 public:
  OwnDataFolder()
      : folder_(std::filesystem::temp_directory_path() /
                ("command-handler-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_ / "verdant" / "Synchronizer" / "metadata");
    ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  ~OwnDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  OwnDataFolder(const OwnDataFolder&) = delete;
  OwnDataFolder& operator=(const OwnDataFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

struct Synchronizer {
  OwnDataFolder folder;
  korvo::Notifier notifier;
  korvo::Fetcher fetcher{notifier};  // not started: nothing goes to the network
};

Synchronizer& TheSynchronizer() {
  static Synchronizer synchronizer;
  return synchronizer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  TheSynchronizer();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Synchronizer& synchronizer = TheSynchronizer();
  korvo::CommandHandler handler(synchronizer.fetcher, synchronizer.notifier, getpid());
  const std::string input = vidadi::fuzzing::InputText(data, size);
  for (std::size_t at = 0; at <= input.size();) {
    std::size_t end = input.find('\n', at);
    if (end == std::string::npos) end = input.size();
    const std::string command = input.substr(at, end - at);
    at = end + 1;
    const vidadi::CommandText asked = vidadi::ParseCommand(command);
    if (asked.name == kWaitsForListener) continue;
    const vidadi::CommandText answer = vidadi::ParseCommand(handler.Answer(command));
    FUZZ_CHECK(answer.name == asked.name ||
               (answer.name == "Error" && answer.Text("command") == asked.name));
  }
  return 0;
}
