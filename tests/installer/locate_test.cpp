// Finding the installed copy: by its desktop entry, a location list, a link, or the user's choice.

#include <gtest/gtest.h>

#include "installer/core/property_list.h"
#include "tests/installer/installed_copy.h"

namespace patchwell::test {
namespace {

// Runs Patchwell against a copy of the pristine install in a folder whose name holds spaces,
// quotes, a dollar sign, a backslash and backticks, and checks that this copy is the one updated.
// Each test gives a different lead to it: a desktop entry, a location list, a link or the user's
// choice. The result is judged by the exit code and by the version text in the copy's pmi.plist,
// so a test with several runs must start each from a copy that is not yet updated.
class LocateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = FreshFolder("located") / "copy with spaces \"q\" $x \\ `y`";
    CopyTree(PristinePrefix(), prefix_);
  }
  bool Updated() const {
    return ReadText(prefix_ / "share/verdant/pmi.plist").find("<string>0.2.0</string>") !=
           std::string::npos;
  }
  fs::path prefix_;
};

TEST_F(LocateTest, TheDesktopEntryOfTheIdentifierNamesTheProgram) {
  // The install writes the entry with its path quoted and escaped; the fixed paths lead nowhere.
  const ProgramRun install =
      RunProgram({"cmake", "--install", VIDADI_BUILD_DIR, "--prefix", prefix_.string(), "--strip"});
  ASSERT_EQ(install.exitCode, 0) << install.output;
  const fs::path package = PackageFor("0.2.0", {"--fixed-path", "/nonexistent/bin/verdant"});
  // Desktop entries are looked up under the folders of XDG_DATA_DIRS, so naming the copy's share
  // folder there makes its entry visible without installing into the machine.
  const ProgramRun run =
      RunPatchwell({.package = package,
                    .answers = {"licence=accept"},
                    .environment = {{"XDG_DATA_DIRS", (prefix_ / "share").string()}}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Updated()) << run.output;
}

TEST_F(LocateTest, ALocationListAndALinkAreFollowed) {
  const fs::path list = FreshFolder("location") / "where.plist";
  WritePropertyList(QString::fromStdString(list.string()),
                    {{"InstallPath", QString::fromStdString((prefix_ / "bin/verdant").string())}});
  const ProgramRun byList =
      RunPatchwell({.package = PackageFor("0.2.0", {"--location-list", list.string(), "InstallPath",
                                                    "--fixed-path", "/nonexistent/bin/verdant"}),
                    .answers = {"licence=accept"}});
  EXPECT_EQ(byList.exitCode, 0) << byList.output;
  EXPECT_TRUE(Updated());

  // The run by list has already brought the copy to 0.2.0. Without a fresh one, Updated() would
  // hold whatever the run by link did.
  fs::remove_all(prefix_);
  CopyTree(PristinePrefix(), prefix_);
  const fs::path link = FreshFolder("links") / "bin" / "verdant";
  fs::create_directories(link.parent_path());
  fs::create_symlink(prefix_ / "bin/verdant", link);
  const ProgramRun byLink =
      RunPatchwell({.package = PackageFor("0.2.0", {"--fixed-path", link.string()}),
                    .answers = {"licence=accept"}});
  EXPECT_EQ(byLink.exitCode, 0) << byLink.output;
  // The output has to name the link's target, which shows that the link was resolved before the
  // copy to update was settled.
  EXPECT_NE(byLink.output.find("updating " + (prefix_ / "bin/verdant").string()), std::string::npos)
      << byLink.output;
  EXPECT_TRUE(Updated());
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(LocateTest, TheUserConfirmsOrChoosesTheProgram) {
  const fs::path package =
      PackageFor("0.2.0", {"--show-ui", "--fixed-path", (prefix_ / "bin/verdant").string()});
  const ProgramRun cancelled =
      RunPatchwell({.package = package, .answers = {"licence=accept", "choose=cancel"}});
  // A cancelled choice must leave the old version in place, since the two later runs use the same
  // copy.
  EXPECT_EQ(cancelled.exitCode, 3) << cancelled.output;
  EXPECT_FALSE(Updated());

  const ProgramRun wrong =
      RunPatchwell({.package = package, .answers = {"licence=accept", "choose=/bin/sh"}});
  // A wrong choice exits with 3 just as a cancelled one does, so the alert's title is what tells
  // them apart.
  EXPECT_EQ(wrong.exitCode, 3) << wrong.output;
  EXPECT_NE(wrong.output.find("\"Not the right application\""), std::string::npos) << wrong.output;
  EXPECT_FALSE(Updated());

  const ProgramRun chosen =
      RunPatchwell({.package = package,
                    .answers = {"licence=accept", "choose=" + (prefix_ / "bin/verdant").string()}});
  EXPECT_EQ(chosen.exitCode, 0) << chosen.output;
  EXPECT_TRUE(Updated());
}

}  // namespace
}  // namespace patchwell::test
