// A plug-in that cannot be loaded, for any reason, gives one clear line and
// status 1: one that refuses the handshake, and a file that is no plug-in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/e2e/program_run.h"

namespace {

namespace fs = std::filesystem;
using verdant::e2e::RunProgram;
using verdant::e2e::VerdantProgram;

/// A copy of the program whose plugins/Vidadi.so is the given file.
class ProgramWithPlugin {
 public:
  explicit ProgramWithPlugin(const std::string& tag)
      : root_(fs::temp_directory_path() / ("verdant-" + tag + "-" + std::to_string(getpid()))) {
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "plugins");
    fs::copy_file(VerdantProgram(), program(), fs::copy_options::overwrite_existing);
  }
  ~ProgramWithPlugin() { fs::remove_all(root_); }

  fs::path program() const { return root_ / "bin" / "verdant"; }
  fs::path plugin() const { return root_ / "plugins" / "Vidadi.so"; }

 private:
  fs::path root_;
};

void ExpectOneLineFailure(const verdant::e2e::ProgramRun& run) {
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("Vidadi"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(RefusingPlugin, HandshakeRefusedIsOneLineAndStatusOne) {
  const ProgramWithPlugin copy("refusing");
  fs::copy_file(REFUSING_PLUGIN_PATH, copy.plugin());
  ExpectOneLineFailure(RunProgram(copy.program(), {"--version"}));
}

TEST(RefusingPlugin, FileThatIsNoPluginIsOneLineAndStatusOne) {
  const ProgramWithPlugin copy("notaplugin");
  std::ofstream(copy.plugin()) << "not a shared object\n";
  ExpectOneLineFailure(RunProgram(copy.program(), {"--version"}));
}

}  // namespace
