// An update applied by Patchwell to a copy installed with `cmake --install`, and each way it can
// end: updated, up to date, cancelled or failed, with the installed copy working afterwards.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include "tests/installer/installed_copy.h"
#include "tests/support/needs/machine_needs.h"

namespace patchwell::test {
namespace {

// Applies packages to a copy of the pristine install and checks the exit code, the output and the
// files that result. SetUp gives each test a fresh copy, Package() builds a package that points at
// it, and RunPatchwell() gets the answers to the questions in advance. Tests that need special
// conditions edit the package or the copy between those steps. In these tests exit code 0 means
// updated or already up to date, 1 failed, and 3 cancelled or no copy found. Digests taken just
// before a run show afterwards that a refused or failed update changed nothing.
class UpdateTest : public ::testing::Test {
 protected:
  // A copy of the pristine install in a folder whose name a shell would misread.
  void SetUp() override {
    prefix_ = FreshFolder("installs") / "my \"copy\" $HOME `x`";
    CopyTree(PristinePrefix(), prefix_);
  }

  fs::path Program() const { return prefix_ / "bin/verdant"; }

  // The package for `version`, pointed at this test's copy.
  fs::path Package(const std::string& version, std::vector<std::string> options = {}) {
    // The options were passed by value, so adding to them leaves the caller's list alone.
    options.insert(options.end(), {"--fixed-path", Program().string()});
    return PackageFor(version, options);
  }

  // Runs the copy's own program, so a copy with the right files that can no longer start still
  // fails the test.
  void ExpectVerdantStarts() const {
    const ProgramRun version = RunProgram({Program().string(), "--version"});
    EXPECT_EQ(version.exitCode, 0) << version.output;
    EXPECT_NE(version.output.find("verdant"), std::string::npos) << version.output;
  }

  fs::path prefix_;
};

TEST_F(UpdateTest, ChangesWhatTheUpdateHoldsAndNothingElse) {
  const fs::path howto = prefix_ / "share/verdant/howto";
  // The order of a directory iterator is unspecified, so this may be any of the pages and the test
  // must not count on its name. The folder must not be empty, because an end iterator cannot be
  // dereferenced.
  const fs::path changed = *fs::directory_iterator(howto);
  WriteText(changed, "an older page");
  const fs::path removed = prefix_ / "share/vidadi/strings/en.txt";
  fs::remove(removed);
  WriteText(prefix_ / "share/verdant/my-notes.txt", "the user's own file");
  struct stat before {};
  ASSERT_EQ(stat(Program().c_str(), &before), 0);

  const ProgramRun run = RunPatchwell({.package = Package("0.2.0"), .answers = {"licence=accept"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("\"Up to date\": Verdant is up to date."), std::string::npos)
      << run.output;

  const fs::path payload = PackageFor("0.2.0") / "Resources/payload/verdant";
  // The path relative to the prefix is also the file's place in the payload, so the outdated page
  // is compared with the page the update brings.
  EXPECT_EQ(ReadText(changed), ReadText(payload / fs::relative(changed, prefix_)));
  EXPECT_TRUE(fs::exists(removed));
  EXPECT_EQ(ReadText(prefix_ / "share/verdant/my-notes.txt"), "the user's own file");
  EXPECT_NE(ReadText(prefix_ / "share/verdant/pmi.plist").find("<string>0.2.0</string>"),
            std::string::npos);
  struct stat after {};
  ASSERT_EQ(stat(Program().c_str(), &after), 0);
  // A new file renamed over the program would have another inode number. Comparing the contents
  // could not show this, because they would be equal either way.
  EXPECT_EQ(before.st_ino, after.st_ino) << "an unchanged program is left alone";
  // A file still bearing this suffix would be a new version that was written but not moved into
  // place.
  for (const auto& entry : fs::recursive_directory_iterator(prefix_))
    EXPECT_EQ(entry.path().string().find(".patchwell-new"), std::string::npos) << entry.path();
  ExpectVerdantStarts();
}

// An older version installed files that this one no longer has: those still as it installed them
// go, with the folders they leave empty; a listed file the user changed, and a listed path that
// leads out of the prefix, stay.
TEST_F(UpdateTest, FilesTheNewVersionDropsAreRemovedAndChangedOnesStay) {
  const fs::path manifest = prefix_ / "share/verdant/ENU80SelfHeal.xml";
  const fs::path outside = prefix_.parent_path() / "outside.txt";
  WriteText(prefix_ / "share/verdant/retired/old-page.html", "a page of 0.1.0");
  WriteText(prefix_ / "share/verdant/tuned.txt", "as 0.1.0 installed it");
  WriteText(outside, "not the installer's");
  // Taken while tuned.txt still has its installed text, so the manifest entry made from it below
  // describes the file as it was before the user's change.
  const auto digests = Digests(prefix_);
  std::string entries;
  const auto list = [&](const std::string& path, const std::string& digest) {
    entries += "\t<file path=\"" + path + "\" sha256=\"" + digest + "\"/>\n";
  };
  list("share/verdant/retired/old-page.html", digests.at("share/verdant/retired/old-page.html"));
  list("share/verdant/tuned.txt", digests.at("share/verdant/tuned.txt"));
  // The digest given for the outside file is its real one. With a wrong digest the file would stay
  // for being changed, and the test would say nothing about its path.
  list("../outside.txt", Digests(outside.parent_path()).at("outside.txt"));
  // New lines go in before the last closing tag, which keeps them inside the root element and the
  // manifest well formed.
  const auto addEntries = [](const fs::path& to, const std::string& lines) {
    std::string text = ReadText(to);
    text.insert(text.rfind("</selfHeal>"), lines);
    WriteText(to, text);
  };
  addEntries(manifest, entries);
  // A file that moved to another application of the package stays: here the synchronizer's
  // older version claims the viewer, which the synchronizer's update comes to after the viewer's.
  const fs::path synchronizer = prefix_ / "share/KorvoResourceSynchronizer/ENU80SelfHeal.xml";
  if (fs::exists(synchronizer)) {
    entries.clear();
    // Listed with its true digest, the viewer looks like an unchanged file that the synchronizer's
    // new version no longer has. It must stay because the viewer's own update holds it.
    list("bin/verdant", digests.at("bin/verdant"));
    addEntries(synchronizer, entries);
  }
  // Has to come after the digests were taken: from here on the file differs from its entry, which
  // marks it as changed by the user.
  WriteText(prefix_ / "share/verdant/tuned.txt", "changed by the user");

  const ProgramRun run = RunPatchwell({.package = Package("0.2.0"), .answers = {"licence=accept"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The count is 1 for old-page.html. The changed file, the outside file and the viewer must not
  // be part of it.
  EXPECT_NE(run.output.find("1 old files removed"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(prefix_ / "share/verdant/retired")) << "the emptied folder goes too";
  EXPECT_EQ(ReadText(prefix_ / "share/verdant/tuned.txt"), "changed by the user");
  EXPECT_EQ(ReadText(outside), "not the installer's");
  EXPECT_TRUE(fs::exists(prefix_ / "share/verdant/pmi.plist"));
  ExpectVerdantStarts();
}

// Lists the copy's file `relative` in its manifest, as though the installed version put it there.
void ListAsInstalled(const fs::path& prefix, const std::string& relative) {
  const fs::path manifest = prefix / "share/verdant/ENU80SelfHeal.xml";
  std::string text = ReadText(manifest);
  text.insert(text.rfind("</selfHeal>"), "\t<file path=\"" + relative + "\" sha256=\"" +
                                             Digests(prefix).at(relative) + "\"/>\n");
  WriteText(manifest, text);
}

// A file of the update where the copy has a folder, and a folder where it has a file: the new
// kind is installed when what it replaces is only what the installed version put there, as it
// put it; otherwise the update fails and the copy is as it was.
TEST_F(UpdateTest, AChangeOfKindIsInstalledOrRefusedWhole) {
  struct Case {
    const char* what;
    std::vector<std::string> installed;  // files of the copy under share/verdant/turned...
    bool listed;                         // ... which the installed manifest lists
    std::string payloadFile;             // the file the update brings
    // True when the update must succeed, false when it must be refused with the copy unchanged.
    bool installs;
  };
  // The cases go in pairs, one for each direction of the change, and the listing decides the
  // outcome. With turned/a.txt and turned/deep/b.txt both listed, the folder holds nothing of the
  // user's and can give way to the file "turned". With an unlisted turned/a.txt it cannot.
  const Case cases[] = {
      {"a file for a folder", {"turned/a.txt", "turned/deep/b.txt"}, true, "turned", true},
      {"a file for a folder with the user's file", {"turned/a.txt"}, false, "turned", false},
      {"a folder for a file", {"turned"}, true, "turned/inner/a.txt", true},
      {"a folder for a file the user made", {"turned"}, false, "turned/a.txt", false},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    // The case before may have installed its files and changed the manifest, so each one starts
    // again from the pristine install.
    fs::remove_all(prefix_);
    CopyTree(PristinePrefix(), prefix_);
    for (const std::string& file : one.installed) {
      // Written before it is listed, because the entry takes its digest from the file on disk.
      WriteText(prefix_ / "share/verdant" / file, "0.1.0's " + file);
      if (one.listed) ListAsInstalled(prefix_, "share/verdant/" + file);
    }
    const fs::path package = Package("0.2.0");
    AddToPayload(package, "verdant", "share/verdant/" + one.payloadFile, "0.2.0's file");
    // Taken after the files and manifest entries were added, so a refused update is compared with
    // the copy as prepared, the user's file included.
    const auto before = Digests(prefix_);
    const ProgramRun run = RunPatchwell({.package = package, .answers = {"licence=accept"}});
    const fs::path placed = prefix_ / "share/verdant" / one.payloadFile;
    if (one.installs) {
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_TRUE(fs::is_regular_file(placed)) << run.output;
      EXPECT_EQ(ReadText(placed), "0.2.0's file");
      // Searches for the shorter ".patchwell-", so that any working file with this mark counts,
      // not just the ones ending in "new".
      for (const auto& entry : fs::recursive_directory_iterator(prefix_ / "share/verdant"))
        EXPECT_EQ(entry.path().string().find(".patchwell-"), std::string::npos) << entry.path();
      ExpectVerdantStarts();
    } else {
      EXPECT_EQ(run.exitCode, 1) << run.output;
      EXPECT_NE(run.output.find("nothing was changed"), std::string::npos) << run.output;
      EXPECT_EQ(Digests(prefix_), before);
    }
  }
}

// The check after the update finds a file it cannot put back: the update has failed.
TEST_F(UpdateTest, ACheckThatCannotRepairFailsTheUpdate) {
  const fs::path package = Package("0.2.0");
  const fs::path script = package / "Resources/InstallUpdates.sh";
  // The real script stays in the package under another name, so that the one written below can run
  // it and then do damage before the check starts.
  fs::rename(script, package / "Resources/RealInstall.sh");
  const std::string file = "share/vidadi/strings/en.txt";
  // Runs the real script with the same arguments, and a bare exit passes on its status if it
  // fails. It then deletes one file from both the copy and the payload, so the check finds it
  // missing and has nothing to put back. The copy's path stands in single quotes, because its
  // folder name holds a dollar sign and backticks that the shell would otherwise expand.
  WriteText(script, "#!/bin/sh\n\"$3/RealInstall.sh\" \"$@\" || exit\nrm -f '" +
                        (prefix_ / file).string() + "' \"$3/payload/verdant/" + file + "\"\n");
  fs::permissions(script, fs::perms::owner_all);
  const ProgramRun run = RunPatchwell({.package = package, .answers = {"licence=accept"}});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("cannot repair " + (prefix_ / file).string()), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\"Update failed\""), std::string::npos) << run.output;
  // The script itself succeeded, so this guards against success being reported before the check
  // has had its say.
  EXPECT_EQ(run.output.find("Up to date"), std::string::npos) << run.output;
}

// Without a display and without a platform chosen, an unattended update still runs.
TEST_F(UpdateTest, AnUnattendedUpdateNeedsNoDisplay) {
  const ProgramRun run =
      RunPatchwell({.package = Package("0.2.0"), .answers = {"licence=accept"}, .bare = true});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // Qt names its platform plugin in the message it prints when it cannot open a display.
  EXPECT_EQ(run.output.find("platform plugin"), std::string::npos) << run.output;
  EXPECT_NE(ReadText(prefix_ / "share/verdant/pmi.plist").find("<string>0.2.0</string>"),
            std::string::npos);
}

// Running programs count by the copy they belong to: another copy's viewer does not hold the
// update, and only this copy's synchronizer is stopped.
TEST_F(UpdateTest, TheProgramsOfAnotherCopyNeitherHoldTheUpdateNorAreStopped) {
  if (!fs::exists(Program().parent_path() / "KorvoResourceSynchronizer"))
    VIDADI_MISSING("the synchronizer is not built, so the install has none to stop");
  const fs::path other = FreshFolder("other-copy") / "verdant";
  CopyTree(PristinePrefix(), other);
  // Pairs the program started before the update with the line the output must hold about it once
  // the update is over.
  struct Case {
    fs::path program;
    const char* afterwards;
  };
  const Case cases[] = {
      {other / "bin/verdant", "first program: still running"},
      {other / "bin/KorvoResourceSynchronizer", "first program: still running"},
      {prefix_ / "bin/KorvoResourceSynchronizer", "first program: ended"},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.program);
    // After an update the copy is at 0.2.0 and the next run would have nothing to install, so each
    // case needs the old version back.
    fs::remove_all(prefix_);
    CopyTree(PristinePrefix(), prefix_);
    // No question about running programs is expected. The cancel is there so that such a question
    // would end the run with 3 instead of 0.
    const ProgramRun run = RunPatchwell({.package = Package("0.2.0"),
                                         .answers = {"licence=accept", "quit-apps=cancel"},
                                         .environment = {{"KORVO_IDLE_SECONDS", "600"}},
                                         .startFirst = one.program.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // This also holds for the copy's own synchronizer: it is stopped without asking, while the
    // copy's viewer, in a later test, leads to a question.
    EXPECT_EQ(run.output.find("quit-apps:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(one.afterwards), std::string::npos) << run.output;
  }
}

TEST_F(UpdateTest, UnderTheUpdateManagerTheResultGoesToItAndNoAlertShows) {
  const fs::path data = FreshFolder("manager-data");
  WriteManagerData(data, "example.vidadi.verdant.update", Program());
  const ProgramRun run =
      RunPatchwell({.package = Package("0.2.0"), .answers = {"licence=accept"}, .dataHome = data});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("alert:"), std::string::npos) << run.output;
  // The whole map is compared, so a successful update must report its code and nothing else, not
  // even a message.
  EXPECT_EQ(ManagerResults(data), (std::map<std::string, std::string>{{"code", "0"}}));
  ExpectVerdantStarts();
}

TEST_F(UpdateTest, AnOlderOrEqualUpdateLeavesTheCopyAsItIs) {
  // Versions compare as numbers: 0.1.10 is newer than 0.1.9.
  const ProgramRun install =
      RunProgram({"cmake", "--install", VIDADI_BUILD_DIR, "--prefix", prefix_.string(), "--strip"},
                 {{"VERDANT_PACKAGE_VERSION", "0.1.10"}});
  ASSERT_EQ(install.exitCode, 0) << install.output;
  const auto before = Digests(prefix_);
  // Against 0.1.10, the third component decides for 0.1.9, since 9 is less than 10; as text it
  // would look newer and be installed. For 0.0.99 the second component decides, and the 99 does
  // not matter.
  for (const std::string version : {"0.1.9", "0.0.99"}) {
    const ProgramRun run =
        RunPatchwell({.package = Package(version), .answers = {"licence=accept"}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("is up to date"), std::string::npos) << run.output;
    // A finished update also says that the program is up to date. The absence of this text is what
    // shows that nothing was installed.
    EXPECT_EQ(run.output.find("files installed"), std::string::npos) << run.output;
  }
  EXPECT_EQ(Digests(prefix_), before);
  ExpectVerdantStarts();
}

TEST_F(UpdateTest, AWrongProductIsNotFound) {
  // The fixed path still leads to a working program, but its identifier is now another product's,
  // so finding the file is not enough to accept the copy.
  WriteText(prefix_ / "share/verdant/Info.plist",
            "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
            "<string>example.other.viewer</string></dict></plist>");
  const auto before = Digests(prefix_);
  const fs::path package = Package("0.2.0");
  const ProgramRun run = RunPatchwell({.package = package, .answers = {"licence=accept"}});
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("no installed copy that this update applies to was found"),
            std::string::npos)
      << run.output;

  const fs::path data = FreshFolder("manager-data");
  WriteManagerData(data, "example.vidadi.verdant.update", Program());
  const ProgramRun managed =
      RunPatchwell({.package = package, .answers = {"licence=accept"}, .dataHome = data});
  // With the manager the same refusal exits with 1 and reports code 4, where the run without it
  // exited with 3.
  EXPECT_EQ(managed.exitCode, 1) << managed.output;
  EXPECT_EQ(ManagerResults(data), (std::map<std::string, std::string>{{"code", "4"}}));
  EXPECT_EQ(Digests(prefix_), before);
}

TEST_F(UpdateTest, AMissingOptionalApplicationIsSkippedAndAMissingRequiredOneFails) {
  const fs::path package = Package("0.2.0");
  // The helper does not exist in the copy. Its "optional" flag turns that into a warning, and the
  // viewer is still updated.
  WriteText(package / "Resources/app_list.txt",
            "verdant\tmultiple_payload\r\nverdant-helper\toptional\r\n\r\n");
  const ProgramRun run = RunPatchwell({.package = package, .answers = {"licence=accept"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Warning:  Application " + (prefix_ / "bin/verdant-helper").string() +
                            " is missing."),
            std::string::npos)
      << run.output;

  // Without the flag the same missing helper is a fatal error.
  WriteText(package / "Resources/app_list.txt", "verdant\nverdant-helper\n");
  const ProgramRun required = RunPatchwell({.package = package, .answers = {"licence=accept"}});
  EXPECT_EQ(required.exitCode, 1) << required.output;
  EXPECT_NE(required.output.find("Fatal Error:  Application"), std::string::npos);
  EXPECT_EQ(required.output.find("files installed"), std::string::npos) << "no script ran";
  ExpectVerdantStarts();
}

TEST_F(UpdateTest, ARunningVerdantThatDoesNotQuitCancelsTheUpdate) {
  const auto before = Digests(prefix_);
  // The answers are used up in order. The viewer is still running after "continue", so the
  // question comes a second time and the cancel answers it.
  const ProgramRun run =
      RunPatchwell({.package = Package("0.2.0"),
                    .answers = {"licence=accept", "quit-apps=continue", "quit-apps=cancel"},
                    .startFirst = Program().string()});
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("quit-apps: \"Quit the running applications\""), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("the update was cancelled"), std::string::npos);
  EXPECT_EQ(Digests(prefix_), before);
  ExpectVerdantStarts();
}

TEST_F(UpdateTest, ADeclinedLicenceCancelsTheUpdate) {
  const auto before = Digests(prefix_);
  const ProgramRun run =
      RunPatchwell({.package = Package("0.2.0"), .answers = {"licence=decline"}});
  // Declining is the user's decision, so it exits with 3 like the other cancelled updates and not
  // with the 1 of a failure.
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("licence.html -> declined"), std::string::npos) << run.output;
  EXPECT_EQ(Digests(prefix_), before);
}

TEST_F(UpdateTest, AFailingScriptIsReportedWithItsStatus) {
  const fs::path package = Package("0.2.0");
  // Replaces the script with one that does nothing but fail, so whatever is reported can come from
  // its status alone.
  WriteText(package / "Resources/InstallUpdates.sh", "#!/bin/sh\nexit 1\n");
  const auto before = Digests(prefix_);
  const fs::path data = FreshFolder("manager-data");
  WriteManagerData(data, "example.vidadi.verdant.update", Program());
  const ProgramRun run =
      RunPatchwell({.package = package, .answers = {"licence=accept"}, .dataHome = data});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  // The number is the wait status, which holds the exit code in its second byte: 1 * 256 = 256.
  EXPECT_NE(run.output.find("Install script failed with exit status: 256"), std::string::npos)
      << run.output;
  // The manager gets a sentence meant for the user, while the script's status appears just in the
  // output.
  EXPECT_EQ(ManagerResults(data),
            (std::map<std::string, std::string>{
                {"code", "4"}, {"message", "The update could not be installed."}}));
  EXPECT_EQ(Digests(prefix_), before);
}

TEST_F(UpdateTest, AnotherUserIsRefusedAdministratorRights) {
  const fs::path data = FreshFolder("nobody-data");
  // The folder belongs to the user running the tests, but Patchwell runs as nobody here and could
  // not write to it otherwise.
  fs::permissions(data, fs::perms::all);
  const auto before = Digests(prefix_);
  const ProgramRun run = RunPatchwell({.package = Package("0.2.0"),
                                       .answers = {"licence=accept"},
                                       .dataHome = data,
                                       .asNobody = true,
                                       .polkit = Polkit::kNoAgent});
  VIDADI_NEEDS_POLKIT(run);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  // pkexec exits with 127 when authorization could not be obtained, as here with no agent to ask
  // for it. Patchwell treats that as a failure, unlike the 126 of a dismissed dialog.
  EXPECT_NE(run.output.find("administrator rights were not granted (pkexec exit status 127)"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\"Update failed\""), std::string::npos) << run.output;
  EXPECT_EQ(Digests(prefix_), before);
  ExpectVerdantStarts();
}

TEST_F(UpdateTest, AFullDiskDuringTheUpdateLeavesTheCopyAsItWas) {
  const fs::path mount = FreshFolder("small-disk");
  std::uintmax_t size = 0;
  // A tmpfs stores files in whole pages, so 4096 bytes are added for each file to cover the
  // rounding.
  for (const auto& entry : fs::recursive_directory_iterator(PristinePrefix()))
    if (entry.is_regular_file()) size += entry.file_size() + 4096;
  // The spare 2 MiB let the copy and small new files fit, but not the 8 MiB file added to the
  // payload below.
  const std::string options = "size=" + std::to_string(size + 2 * 1024 * 1024);
  if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, options.c_str()) != 0)
    VIDADI_MISSING("a small tmpfs cannot be mounted here: the test needs root (CI runs as root)");
  const fs::path prefix = mount / "verdant";
  CopyTree(PristinePrefix(), prefix);
  // The copy on the small disk is not the one SetUp made, so the fixed path is given here instead
  // of through Package().
  const fs::path package = PackageFor("0.2.0", {"--fixed-path", (prefix / "bin/verdant").string()});
  // 8 << 20 is 8388608 bytes, four times the spare room, so the disk fills up while the update is
  // writing.
  AddToPayload(package, "verdant", "share/verdant/big.bin", std::string(8 << 20, 'x'));
  // This small page fits on the disk. If it was already written when the space ran out, it has to
  // be taken away again for the digests to match.
  AddToPayload(package, "verdant", "share/verdant/howto/aaa.html", "new page");
  const auto before = Digests(prefix);

  const ProgramRun run = RunPatchwell({.package = package, .answers = {"licence=accept"}});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("No space left on device"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("nothing was changed"), std::string::npos) << run.output;
  EXPECT_EQ(Digests(prefix), before);
  for (const auto& entry : fs::recursive_directory_iterator(prefix))
    EXPECT_EQ(entry.path().string().find(".patchwell-"), std::string::npos) << entry.path();
  const ProgramRun version = RunProgram({(prefix / "bin/verdant").string(), "--version"});
  EXPECT_EQ(version.exitCode, 0) << version.output;
  // The checks since the mount are EXPECTs, which do not leave the test when they fail, so the
  // disk is unmounted then too. MNT_DETACH takes it out of the tree even if something still uses
  // it.
  umount2(mount.c_str(), MNT_DETACH);
}

TEST_F(UpdateTest, TheAdministratorsPasswordReachesNoChild) {
  const fs::path package = Package("0.2.0");
  const fs::path seen = FreshFolder("seen") / "environment.txt";
  const fs::path script = package / "Resources/InstallUpdates.sh";
  fs::rename(script, package / "Resources/RealInstall.sh");
  // Stores the environment that the script receives and then becomes the real script through exec,
  // so the update goes on and its own exit status is the one returned.
  WriteText(script,
            "#!/bin/sh\nenv > '" + seen.string() + "'\nexec \"$3/RealInstall.sh\" \"$@\"\n");
  fs::permissions(script, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  const ProgramRun run =
      RunPatchwell({.package = package,
                    .answers = {"licence=accept"},
                    .environment = {{"RE_user", "admin"}, {"RE_password", "s3cret-word"}}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string environment = ReadText(seen);
  // Without this check the searches below would also succeed if the script had not run and nothing
  // had been recorded.
  EXPECT_NE(environment.find("PATH="), std::string::npos) << "the script ran";
  EXPECT_EQ(environment.find("s3cret-word"), std::string::npos);
  EXPECT_EQ(environment.find("RE_user"), std::string::npos);
  // The password must not show up in what Patchwell prints either.
  EXPECT_EQ(run.output.find("s3cret-word"), std::string::npos);
}

TEST_F(UpdateTest, EachEntrysOwnStatusCountsAndAMissingIdentifierDoesNotHang) {
  const fs::path package = Package("0.2.0");
  // A second program in the copy, updated by the second run of the script, which fails.
  WriteText(prefix_ / "bin/verdant-helper", "#!/bin/sh\n");
  fs::permissions(prefix_ / "bin/verdant-helper", fs::perms::owner_all);
  WriteText(package / "Resources/app_list.txt", "verdant\tmultiple_payload\nverdant-helper\n");
  const fs::path script = package / "Resources/InstallUpdates.sh";
  fs::rename(script, package / "Resources/RealInstall.sh");
  // The fourth argument is the number of the entry, counted from 0. The viewer's run therefore
  // goes on to the real script, and the helper's run, number 1, exits with 5.
  WriteText(script, "#!/bin/sh\n[ \"$4\" = 1 ] && exit 5\nexec \"$3/RealInstall.sh\" \"$@\"\n");
  fs::permissions(script, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  // Without "PMIUpdaterAppID" the end of each run is still known.
  const fs::path config = package / "Resources/configuration.plist";
  std::string text = ReadText(config);
  const std::size_t at = text.find("\t<key>PMIUpdaterAppID</key>");
  // Erases from the tab before the key up to and including the line end. The value has to stand on
  // the same line, or it would be left behind without a key.
  text.erase(at, text.find('\n', at) - at + 1);
  WriteText(config, text);

  const ProgramRun run = RunPatchwell({.package = package, .answers = {"licence=accept"}});
  // The first entry succeeds and the second fails, so a result taken from one of them alone could
  // hide the failure.
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Patchwell: verdant: "), std::string::npos) << run.output;
  // Again the wait status: 5 * 256 = 1280, which ties the failure to the helper's run.
  EXPECT_NE(run.output.find("Install script failed with exit status: 1280"), std::string::npos)
      << run.output;
  ExpectVerdantStarts();
}

TEST_F(UpdateTest, ADismissedAuthorizationCancelsTheUpdate) {
  const fs::path data = FreshFolder("dismissed-data");
  // Opened to everyone because the run as nobody has to write its result for the manager into this
  // folder.
  fs::permissions(data, fs::perms::all);
  WriteManagerData(data, "example.vidadi.verdant.update", Program());
  const auto before = Digests(prefix_);
  const ProgramRun run = RunPatchwell({.package = Package("0.2.0"),
                                       .answers = {"licence=accept"},
                                       .dataHome = data,
                                       .asNobody = true,
                                       .polkit = Polkit::kDismissingAgent});
  VIDADI_NEEDS_POLKIT(run);
  // A dismissed password dialog counts as the user's own decision, so it exits with 3, where
  // rights that were not granted exit with 1.
  EXPECT_EQ(run.exitCode, 3) << run.output;
  // This line comes from the agent and shows that the request reached it and was dismissed there.
  EXPECT_NE(run.output.find("dismissing_agent: dismissed org.freedesktop.policykit.exec"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("pkexec exit status 126"), std::string::npos) << run.output;
  // A cancelled update reports code 2 to the manager, apart from the 4 of a failed one, and has no
  // message.
  EXPECT_EQ(ManagerResults(data), (std::map<std::string, std::string>{{"code", "2"}}));
  EXPECT_EQ(Digests(prefix_), before);
  ExpectVerdantStarts();
}

}  // namespace
}  // namespace patchwell::test
