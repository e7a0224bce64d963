// Self-repair: the installed files checked against the install's manifest, and what is wrong
// put back from the package.

#include <gtest/gtest.h>

#include "tests/installer/installed_copy.h"

namespace patchwell::test {
namespace {

TEST(RepairTest, DamagedAndMissingFilesArePutBackFromThePackage) {
  const fs::path prefix = FreshFolder("repaired") / "verdant";
  CopyTree(PristinePrefix(), prefix);
  const fs::path package = PackageFor("0.1.0");
  const fs::path payload = package / "Resources/payload/verdant";
  const auto pristine = Digests(PristinePrefix());
  const fs::path damaged = prefix / "plugins/Vidadi.so";
  WriteText(damaged, "not a plug-in");
  fs::remove(prefix / "share/vidadi/strings/en.txt");
  WriteText(prefix / "share/verdant/extra.txt", "not in the manifest");

  const std::string patchwell = (package / "Patchwell").string();
  const std::string program = (prefix / "bin/verdant").string();
  const ProgramRun run = RunProgram({patchwell, "--repair", program, payload.string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("2 repaired, 0 could not be repaired"), std::string::npos)
      << run.output;
  auto now = Digests(prefix);
  EXPECT_EQ(now.at("plugins/Vidadi.so"), pristine.at("plugins/Vidadi.so"));
  EXPECT_EQ(now.at("share/vidadi/strings/en.txt"), pristine.at("share/vidadi/strings/en.txt"));
  EXPECT_EQ(now.erase("share/verdant/extra.txt"), 1u) << "a file of the user's stays";
  EXPECT_EQ(RunProgram({program, "--version"}).exitCode, 0);

  // A package that does not hold the file cannot put it back, and says so.
  fs::remove(payload / "share/vidadi/strings/en.txt");
  fs::remove(prefix / "share/vidadi/strings/en.txt");
  const ProgramRun partial = RunProgram({patchwell, "--repair", program, payload.string()});
  EXPECT_EQ(partial.exitCode, 1) << partial.output;
  EXPECT_NE(partial.output.find("the package does not hold this file"), std::string::npos);

  // A manifest that points outside the installation is refused whole.
  const fs::path manifest = prefix / "share/verdant/ENU80SelfHeal.xml";
  std::string text = ReadText(manifest);
  text.replace(text.find("path=\"") + 6, 0, "../../");
  WriteText(manifest, text);
  const ProgramRun hostile = RunProgram({patchwell, "--repair", program, payload.string()});
  EXPECT_EQ(hostile.exitCode, 2) << hostile.output;
  EXPECT_NE(hostile.output.find("a file entry with a bad path"), std::string::npos)
      << hostile.output;
}

}  // namespace
}  // namespace patchwell::test
