#pragma once
// Fixtures of the installer's tests: a copy installed with `cmake --install` into a temporary
// prefix, an update package made by scripts/package-update, and Patchwell run on them in a PID
// namespace of its own (so that only the processes the test starts count as running).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/needs/machine_needs.h"

namespace patchwell::test {

namespace fs = std::filesystem;

struct ProgramRun {
  int exitCode = -1;   // -1 when the program did not exit normally
  std::string output;  // standard output and standard error together
};

/// Runs `argv` (argv[0] looked up in PATH) with `environment` added and the variables `removed`
/// taken out, and waits.
ProgramRun RunProgram(const std::vector<std::string>& argv,
                      const std::map<std::string, std::string>& environment = {},
                      const std::vector<std::string>& removed = {});

/// A fresh folder under the test's temporary root, readable by every user.
fs::path FreshFolder(const std::string& name);

/// The pristine copy and the package the tests start from: made once per test program and then
/// copied. The version of the installed copy is 0.1.0.
const fs::path& PristinePrefix();
fs::path PackageFor(const std::string& version, const std::vector<std::string>& options = {});

/// A copy of the pristine install at `where` (which must not exist).
void CopyTree(const fs::path& from, const fs::path& to);

/// Writes `text` as the file `relative` of the package's payload for `app`, and lists it with its
/// SHA-256 in the payload's manifest, as packaging would have.
void AddToPayload(const fs::path& package, const std::string& app, const std::string& relative,
                  const std::string& text);

/// The polkit a run meets: none at all, a private one with no agent (so it refuses every
/// request), or a private one whose agent dismisses every dialog.
enum class Polkit { kNone, kNoAgent, kDismissingAgent };

struct PatchwellRun {
  fs::path package;                                // the package folder
  std::vector<std::string> answers;                // --answer values
  std::map<std::string, std::string> environment;  // added to the run's environment
  fs::path dataHome;                               // XDG_DATA_HOME of the run
  bool asNobody = false;                           // run as the user nobody
  std::string startFirst;                          // a program started in the namespace first
  Polkit polkit = Polkit::kNone;
  bool bare = false;  // no QT_QPA_PLATFORM: the installer chooses its platform itself
};

/// Runs the package's Patchwell, unattended and headless (no DISPLAY or WAYLAND_DISPLAY). Exit code
/// 125 when the private polkit the run asks for cannot start. With `startFirst`, the output ends
/// with "first program: still running" or "first program: ended", as that program was when
/// Patchwell had ended.
ProgramRun RunPatchwell(const PatchwellRun& run);

/// True when `run` could not start its private polkit (see VIDADI_NEEDS_POLKIT).
bool PolkitMissing(const ProgramRun& run);

/// Leaves the test out (fails it under CI=true) when `run` could not start its private polkit.
#define VIDADI_NEEDS_POLKIT(run)                                               \
  VIDADI_NEEDS(!PolkitMissing(run), "a private polkit (" + (run).output + ")", \
               "dbus-daemon, polkitd and libglib2.0-bin")

std::string ReadText(const fs::path& path);
void WriteText(const fs::path& path, const std::string& text);

/// The SHA-256 digests of every file under `root`, by relative path.
std::map<std::string, std::string> Digests(const fs::path& root);

/// Writes the update manager's hand-over file for `appId` and the client program `client`.
void WriteManagerData(const fs::path& dataHome, const std::string& appId, const fs::path& client);
/// The results the installer handed the manager: "code" and perhaps "message"; empty when none.
std::map<std::string, std::string> ManagerResults(const fs::path& dataHome);

}  // namespace patchwell::test
