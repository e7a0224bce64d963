// An update run by root on a copy that its user set against it: symbolic links planted where the
// installer stages files, a folder of the copy linked elsewhere, the prefix swapped for a link
// once the copy was found, and a package changed after it was made. Nothing outside the prefix
// may be written, and a refused update leaves the copy as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/installer/installed_copy.h"
#include "tests/support/needs/machine_needs.h"

namespace patchwell::test {
namespace {

class HostileCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0)
      VIDADI_MISSING("root: these updates run as root, as the attacks they withstand need");
    prefix_ = FreshFolder("hostile") / "copy";
    CopyTree(PristinePrefix(), prefix_);
    outside_ = FreshFolder("outside");
    WriteText(outside_ / "victim.txt", "a file root must not write");
  }

  fs::path Program() const { return prefix_ / "bin/verdant"; }
  fs::path Package() const { return PackageFor("0.2.0", {"--fixed-path", Program().string()}); }
  bool Updated() const {
    return ReadText(prefix_ / "share/verdant/pmi.plist").find("<string>0.2.0</string>") !=
           std::string::npos;
  }
  // Replaces the package's InstallUpdates.sh by `before`, then the real script.
  static void RunFirst(const fs::path& package, const std::string& before) {
    const fs::path script = package / "Resources/InstallUpdates.sh";
    fs::rename(script, package / "Resources/RealInstall.sh");
    WriteText(script, "#!/bin/sh\nset -e\n" + before + "\nexec \"$3/RealInstall.sh\" \"$@\"\n");
    fs::permissions(script, fs::perms::owner_all);
  }

  fs::path prefix_;
  fs::path outside_;
};

TEST_F(HostileCopyTest, LinksPlantedWhereFilesAreStagedAreNotFollowed) {
  const fs::path package = Package();
  // Beside every file the update may write: a link to a file outside, and one to a file that does
  // not exist yet (which an O_CREAT through the link would make).
  std::vector<fs::path> planted;
  for (const auto& [relative, digest] : Digests(package / "Resources/payload/verdant")) {
    const fs::path target = prefix_ / relative;
    fs::create_directories(target.parent_path());
    const std::string name = target.filename().string();
    for (const auto& [tag, points] : {std::pair{"new", outside_ / "victim.txt"},
                                      std::pair{"repair", outside_ / ("made-" + name)}}) {
      planted.push_back(target.parent_path() / ("." + name + ".patchwell-" + tag));
      fs::create_symlink(points, planted.back());
    }
  }
  WriteText(prefix_ / "share/vidadi/strings/en.txt", "damaged, so that the update writes it");
  const auto outside = Digests(outside_);

  const ProgramRun run = RunPatchwell({.package = package, .answers = {"licence=accept"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Updated()) << run.output;
  EXPECT_EQ(Digests(outside_), outside) << "nothing outside the prefix is written";
  for (const fs::path& link : planted) EXPECT_TRUE(fs::is_symlink(link)) << link;
  EXPECT_EQ(ReadText(prefix_ / "share/vidadi/strings/en.txt"),
            ReadText(package / "Resources/payload/verdant/share/vidadi/strings/en.txt"));
}

// A folder of the copy that leads elsewhere, and a prefix that became a link after the copy was
// found through the desktop entry in the user's data folder: refused before anything changes.
TEST_F(HostileCopyTest, APathThroughALinkIsRefused) {
  const fs::path elsewhere = outside_ / "vidadi";
  CopyTree(prefix_ / "share/vidadi", elsewhere);
  fs::remove_all(prefix_ / "share/vidadi");
  fs::create_symlink(elsewhere, prefix_ / "share/vidadi");
  WriteText(elsewhere / "strings/en.txt", "differs, so that the update would write it");
  auto outside = Digests(outside_);
  auto copy = Digests(prefix_);
  const ProgramRun linkedFolder =
      RunPatchwell({.package = Package(), .answers = {"licence=accept"}});
  EXPECT_EQ(linkedFolder.exitCode, 1) << linkedFolder.output;
  EXPECT_NE(linkedFolder.output.find("share/vidadi: is a symbolic link"), std::string::npos)
      << linkedFolder.output;
  EXPECT_EQ(linkedFolder.output.find("Up to date"), std::string::npos) << linkedFolder.output;
  EXPECT_EQ(Digests(outside_), outside);
  EXPECT_EQ(Digests(prefix_), copy);

  // The copy is found by its desktop entry, then swapped for a link to another tree.
  fs::remove(prefix_ / "share/vidadi");
  CopyTree(elsewhere, prefix_ / "share/vidadi");
  const fs::path data = FreshFolder("hostile-data");
  WriteText(
      data / "applications/example.vidadi.verdant.desktop",
      "[Desktop Entry]\nType=Application\nName=Verdant\nExec=\"" + Program().string() + "\" %U\n");
  const fs::path found = prefix_.parent_path() / "found";
  const fs::path other = outside_ / "other-copy";
  CopyTree(PristinePrefix(), other);
  const fs::path package = PackageFor("0.2.0", {"--fixed-path", "/nonexistent/bin/verdant"});
  RunFirst(package, "mv '" + prefix_.string() + "' '" + found.string() + "'\nln -s '" +
                        other.string() + "' '" + prefix_.string() + "'");
  outside = Digests(outside_);
  copy = Digests(prefix_);
  const ProgramRun swapped =
      RunPatchwell({.package = package, .answers = {"licence=accept"}, .dataHome = data});
  EXPECT_EQ(swapped.exitCode, 1) << swapped.output;
  EXPECT_NE(swapped.output.find("updating " + Program().string()), std::string::npos)
      << swapped.output;
  EXPECT_NE(swapped.output.find(prefix_.string() + ": is a symbolic link"), std::string::npos)
      << swapped.output;
  EXPECT_EQ(Digests(outside_), outside);
  EXPECT_EQ(Digests(found), copy);
}

TEST_F(HostileCopyTest, SelfRepairDoesNotFollowALinkInTheCopy) {
  const fs::path package = PackageFor("0.1.0");
  const fs::path elsewhere = outside_ / "vidadi";
  CopyTree(prefix_ / "share/vidadi", elsewhere);
  fs::remove_all(prefix_ / "share/vidadi");
  fs::create_symlink(elsewhere, prefix_ / "share/vidadi");
  fs::remove(elsewhere / "strings/en.txt");
  const auto outside = Digests(outside_);
  const ProgramRun run =
      RunProgram({(package / "Patchwell").string(), "--repair", Program().string(),
                  (package / "Resources/payload/verdant").string()});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("share/vidadi: is a symbolic link"), std::string::npos) << run.output;
  EXPECT_EQ(Digests(outside_), outside);
}

// A payload that no longer matches the package's manifest is refused whole: the update fails,
// and the copy is as it was.
TEST_F(HostileCopyTest, APackageChangedAfterItWasMadeIsNotInstalled) {
  struct Case {
    const char* change;
    std::function<void(const fs::path& payload)> make;
    const char* said;
  };
  const Case cases[] = {
      {"a file's bytes",
       [](const fs::path& payload) {
         WriteText(payload / "share/vidadi/strings/en.txt", "forged");
       },
       "share/vidadi/strings/en.txt: does not match the package's manifest"},
      {"a file added",
       [](const fs::path& payload) { WriteText(payload / "bin/helper", "#!/bin/sh\n"); },
       "bin/helper: is not in the package's manifest"},
      {"a file taken out",
       [](const fs::path& payload) { fs::remove(payload / "share/vidadi/strings/en.txt"); },
       "share/vidadi/strings/en.txt: is in the package's manifest but missing"},
      {"another application's file, installed after this one",
       [](const fs::path& payload) {
         WriteText(
             payload.parent_path() / "KorvoResourceSynchronizer/bin/KorvoResourceSynchronizer",
             "forged");
       },
       "KorvoResourceSynchronizer: does not match the package's manifest"},
      {"a link put in",
       [this](const fs::path& payload) {
         fs::remove(payload / "share/vidadi/strings/en.txt");
         fs::create_symlink(outside_ / "victim.txt", payload / "share/vidadi/strings/en.txt");
       },
       "no plain file or folder"},
  };
  const auto copy = Digests(prefix_);
  for (const Case& one : cases) {
    SCOPED_TRACE(one.change);
    const fs::path package = Package();
    one.make(package / "Resources/payload/verdant");
    const ProgramRun run = RunPatchwell({.package = package, .answers = {"licence=accept"}});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(one.said), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"Update failed\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Up to date"), std::string::npos) << run.output;
    EXPECT_EQ(Digests(prefix_), copy);
    // Each package is a whole install (hundreds of megabytes under the sanitizers).
    fs::remove_all(package);
  }
}

}  // namespace
}  // namespace patchwell::test
