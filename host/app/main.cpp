// verdant: the host program.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "host/app/batch_run.h"
#include "host/app/command_line.h"
#include "host/app/host_session.h"
#include "host/app/plugin_version.h"
#include "host/app/window_run.h"
#include "host/net/web_copies.h"
#include "host/runtime/core/host_errors.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Fail(const std::string& why) {
  std::fprintf(stderr, "verdant: %s\n", why.c_str());
  return kFailed;
}

int PrintVersions() {
  verdant::HostSession session;
  if (!session.ok()) return Fail(session.failure());
  std::string why;
  const std::optional<std::string> version = verdant::PluginVersion(session.plugin().bundle(), why);
  if (!version) return Fail(why);
  std::printf("verdant %s\n%s %s\n", VERDANT_VERSION, session.plugin().name().c_str(),
              version->c_str());
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  // Past the file size limit a write then fails and the save reports it,
  // rather than the program being killed in the middle.
  std::signal(SIGXFSZ, SIG_IGN);
  // A document is millions of small objects; with fast bins each large free
  // first sorts every small free block back into the heap, which made
  // closing and saving a file of 10,000 comments about a tenth slower.
  mallopt(M_MXFAST, 0);
  const verdant::CommandLine line =
      verdant::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  try {
    switch (line.command) {
      case verdant::Command::kHelp:
        std::fputs(verdant::UsageText(), stdout);
        return kDone;
      case verdant::Command::kVersion:
        return PrintVersions();
      case verdant::Command::kBatch:
        verdant::web_copies::SweepLeftCopies();
        return verdant::RunBatch(line.batch);
      case verdant::Command::kWindow:
        // Copies of web documents that runs which ended left behind.
        verdant::web_copies::SweepLeftCopies();
        return verdant::RunWindow(line.window, argc, argv);
      case verdant::Command::kUsageError:
        break;
    }
  } catch (const verdant::HostError& error) {
    // The detail names the file and why; the code adds nothing for a reader.
    return Fail(error.detail().empty() ? error.what() : error.detail());
  }
  std::fprintf(stderr, "verdant: %s; see verdant --help\n", line.problem.c_str());
  return kUsage;
}
