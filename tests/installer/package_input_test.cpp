// What Patchwell reads from a package and an installed copy, and the clear errors that bad input
// gets: the application list, the configuration, versions, languages and the paths it passes on.

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <QFile>

#include "installer/core/installer_error.h"
#include "installer/locate/app_validator.h"
#include "installer/package/app_list.h"
#include "installer/package/configuration.h"
#include "installer/package/language_check.h"
#include "installer/package/version_number.h"
#include "installer/update_engine.h"
#include "tests/installer/installed_copy.h"

namespace patchwell::test {
namespace {

// Feeds good and malformed input to the code that reads a package, then runs whole packages
// through Patchwell and the packaging script. The tests of bad input wrap the call in a lambda for
// ErrorOf, which turns a thrown InstallerError into its text; if nothing is thrown there is no
// text to find the expected message in, and the check fails. ConfigurationTest first writes its
// bytes to a file, because ReadConfiguration takes a path. The tests at the end judge by exit
// codes, output and the files on disk.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    // Just InstallerError becomes text. An exception of another type leaves this helper and fails
    // the test, so an error that escapes from a library is not mistaken for a clear message.
    action();
  } catch (const InstallerError& error) {
    return error.what();
  }
  return {};
}

TEST(VersionNumberTest, ComparesComponentsAsNumbers) {
  const auto v = [](const char* text) { return VersionNumber::Parse(text, "test"); };
  // Compared as text, 8.1.10 would sort before 8.1.9, because 1 comes before 9. As numbers the
  // last components are 10 and 9.
  EXPECT_GT(v("8.1.10"), v("8.1.9"));
  EXPECT_LT(v("8.1.9"), v("8.1.10"));
  // A component that is not given counts as zero.
  EXPECT_EQ(v("8.1"), v("8.1.0"));
  EXPECT_GT(v("10.0"), v("9.99.99"));
  // Besides letters, the refused texts have an empty component in the middle or at the end, a
  // sign, a leading space, or ten digits in one component. 1234567890 still fits a signed 32-bit
  // integer, so the refusal does not wait for that type to overflow. The message must quote the
  // text exactly as it was given.
  for (const char* bad : {"8.1.x", "", "8..1", "8.1.", "-1", " 8.1", "1234567890.1"})
    EXPECT_NE(ErrorOf([&] { v(bad); }).find(std::string("\"") + bad + "\", which is not a version"),
              std::string::npos)
        << bad;
}

TEST(AppListTest, ReadsNamesFlagsAndLineEnds) {
  // Mixes both kinds of line end and finishes with a blank line. A carriage return kept on a line
  // would make the flag "optional\r", which is not the flag, and a counted blank line would give a
  // fourth entry.
  const AppList list = ParseAppList("verdant\tmultiple_payload\r\nhelper\toptional\r\nviewer\n\n");
  ASSERT_EQ(list.entries.size(), 3u);
  // The flag is written on the first program's line but is read from the list as a whole, unlike
  // "optional", which belongs to its own entry.
  EXPECT_TRUE(list.multiplePayload);
  EXPECT_EQ(list.primaryName(), "verdant");
  EXPECT_FALSE(list.entries[0].optional);
  EXPECT_TRUE(list.entries[1].optional);
  EXPECT_EQ(list.entries[1].name, "helper");
  EXPECT_FALSE(list.entries[2].optional);
  EXPECT_FALSE(ParseAppList("verdant\n").multiplePayload);
}

TEST(AppListTest, BadListsGetClearErrors) {
  QByteArray huge;
  // The 10000 names are valid and differ from one another, so the limit of 256 is the one reason
  // left to refuse the list.
  for (int i = 0; i < 10000; ++i) huge += "app" + QByteArray::number(i) + "\n";
  // Each pair holds the bytes of a list and a part of the message they must cause. A list of
  // nothing but line ends counts as empty, a bad name is reported with its line counted from 1,
  // and a slash alone is enough to refuse a name. The bytes FF and FE cannot occur in UTF-8.
  const std::pair<QByteArray, const char*> cases[] = {
      {"", "app_list.txt found but empty."},
      {"\n\r\n\n", "app_list.txt found but empty."},
      {"verdant\n../../etc\n", "line 2: \"../../etc\" is not a program name"},
      {"verdant\nbin/sh\n", "\"bin/sh\" is not a program name"},
      {"\xff\xfe", "not UTF-8"},
      {huge, "names more than 256 applications"},
  };
  for (const auto& [text, message] : cases)
    EXPECT_NE(ErrorOf([&] { ParseAppList(text); }).find(message), std::string::npos) << message;
}

TEST(KeyCheckTest, RangesReadVersionsInBase256) {
  // A component above 255 carries into the one before it: 1.256 gives 1 * 256 + 256 = 512, and 2.0
  // gives 2 * 256 + 0 = 512.
  EXPECT_EQ(AppValidator::Base256("1.256", 2), AppValidator::Base256("2.0", 2));
  // With three components 8.1.0 becomes 8 * 65536 + 1 * 256 + 0 = 524544, and 8.1.2 becomes
  // 524546. The shorter 8.1 is filled up with a zero and lands on the lower end, so both ends have
  // to count as inside. 8.2.0 gives 524800 and 8.0.9 gives 524297, one on either side.
  const qint64 low = AppValidator::Base256("8.1.0", 3);
  const qint64 high = AppValidator::Base256("8.1.2", 3);
  for (const char* inside : {"8.1.1", "8.1", "8.1.2"}) {
    const qint64 value = AppValidator::Base256(inside, 3);
    EXPECT_TRUE(low <= value && value <= high) << inside;
  }
  for (const char* outside : {"8.2.0", "8.0.9"}) {
    const qint64 value = AppValidator::Base256(outside, 3);
    EXPECT_FALSE(low <= value && value <= high) << outside;
  }
}

TEST(LanguageTest, PatchLanguagesMatchTheSelfRepairManifestName) {
  // The language comes from the capitals in the manifest's name, three at most: ITAZen80 gives ITA
  // although a capital Z follows, and the small x of xNP80 is passed over.
  EXPECT_EQ(LanguageOfSelfRepairText("<f>ITAZen80SelfHeal.xml</f>"), "ITA");
  EXPECT_EQ(LanguageOfSelfRepairText("<f>ENU80SelfHeal.xml</f>"), "ENU");
  EXPECT_EQ(LanguageOfSelfRepairText("xNP80SelfHeal.xml"), "NP");
  EXPECT_EQ(LanguageOfSelfRepairText("80SelfHeal.xml"), "");
  EXPECT_TRUE(PatchAcceptsLanguage("euro", "ITA"));
  EXPECT_FALSE(PatchAcceptsLanguage("euro", "ENU"));
  EXPECT_TRUE(PatchAcceptsLanguage("efgj", "ENU"));
  // "all" accepts a copy whose language is unknown, but the word must match exactly: with a line
  // end after it, it is refused even for a known language.
  EXPECT_TRUE(PatchAcceptsLanguage("all", ""));
  EXPECT_FALSE(PatchAcceptsLanguage("all\n", "ITA"));
}

TEST(ScriptArgumentTest, TheFolderIsEscapedForADoubleQuotedWord) {
  // Between double quotes a shell still gives meaning to the dollar sign, the backtick, the double
  // quote and the backslash, so each gets a backslash before it. The space needs none, because the
  // quotes keep the word together.
  EXPECT_EQ(UpdateEngine::EscapedForScript("/a $b/`c`/\"d\"/e\\f"),
            "/a \\$b/\\`c\\`/\\\"d\\\"/e\\\\f");
}

class ConfigurationTest : public ::testing::Test {
 protected:
  // The file is closed, and so written out, when the local QFile is destroyed on return. The
  // caller can therefore read the path at once.
  QString Write(const QByteArray& bytes) {
    const fs::path path = FreshFolder("config") / "configuration.plist";
    QFile file(QString::fromStdString(path.string()));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return QString::fromStdString(path.string());
  }
  // The body goes in unescaped between the tags of one dictionary, so it must be keys and values
  // already written as XML.
  static QByteArray Xml(const char* body) {
    return QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>") + body +
           "</dict></plist>";
  }
};

TEST_F(ConfigurationTest, ReadsBinaryListsAsXmlOnes) {
  plist_t root = nullptr;
  const QByteArray xml = Xml(
      "<key>PMIVersionNumber</key><string>8.1.2</string><key>showProgress</key><false/>"
      "<key>locate</key><dict><key>fixedPaths</key><array><string>/opt/v</string></array></dict>");
  plist_from_xml(xml.constData(), static_cast<uint32_t>(xml.size()), &root);
  char* binary = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &binary, &length);
  // This constructor copies the buffer, so the list and its binary form can both be freed before
  // the bytes are used.
  const QByteArray bytes(binary, length);
  plist_to_bin_free(binary);
  plist_free(root);
  const Configuration config = ReadConfiguration(Write(bytes));
  EXPECT_EQ(config.versionNumber, QString("8.1.2"));
  EXPECT_FALSE(config.showProgress);
  EXPECT_EQ(config.locate.fixedPaths, QStringList{"/opt/v"});

  // The first half keeps the header that marks a binary list but loses the trailer at its end, so
  // the error must speak of a broken binary list and not of XML.
  const std::string truncated =
      ErrorOf([&] { ReadConfiguration(Write(bytes.left(bytes.size() / 2))); });
  EXPECT_NE(truncated.find("is not a whole binary property list"), std::string::npos) << truncated;
}

TEST_F(ConfigurationTest, WrongTypesAndBadVersionsNameTheKey) {
  // Each body has one thing wrong, either the type of a value or its text. For a value inside an
  // array the message gives the item's index, counted from 0, and the array's key.
  const std::pair<const char*, const char*> cases[] = {
      {"<key>locate</key><string>x</string>", "\"locate\" must be a dictionary, not a string"},
      {"<key>showProgress</key><string>no</string>", "\"showProgress\" must be a boolean"},
      {"<key>locate</key><dict><key>fixedPaths</key><array><integer>3</integer></array></dict>",
       "item 0 of \"fixedPaths\" must be a string, not an integer"},
      {"<key>targetUpdateRevision</key><string>7</string>",
       "\"targetUpdateRevision\" must be a number"},
      {"<key>PMIVersionNumber</key><string>8.1.x</string>", "\"8.1.x\", which is not a version"},
      {"<key>validate</key><dict><key>keyValuesPair</key><array><string>a</string></array></dict>",
       "item 0 of \"keyValuesPair\" must be a dictionary"},
  };
  for (const auto& [body, message] : cases)
    EXPECT_NE(ErrorOf([&] { ReadConfiguration(Write(Xml(body))); }).find(message),
              std::string::npos)
        << message;
  // The XML declaration takes 21 bytes and the plist tag another 21, so a cut at 40 falls inside
  // that tag.
  const std::string cut = ErrorOf([&] { ReadConfiguration(Write(Xml("").left(40))); });
  EXPECT_NE(cut.find("is not a whole XML property list"), std::string::npos) << cut;
  // This list is well formed, so it gets past the parser and is refused for having an array at its
  // root.
  EXPECT_NE(ErrorOf([&] {
              ReadConfiguration(Write("<plist><array/></plist>"));
            }).find("not a dictionary"),
            std::string::npos);
}

// The same errors reach the user from a whole package, and leave the installed copy alone.
TEST(PackageInputTest, ABadConfigurationFailsTheUpdateWithItsReason) {
  const fs::path prefix = FreshFolder("bad-config") / "verdant";
  CopyTree(PristinePrefix(), prefix);
  const fs::path package = PackageFor("0.2.0", {"--fixed-path", (prefix / "bin/verdant").string()});
  const fs::path config = package / "Resources/configuration.plist";
  std::string text = ReadText(config);
  // The text searched for is 8 + 5 + 9 = 22 characters long, so exactly the element is replaced.
  // It must be present: replace() throws when find() returns npos.
  text.replace(text.find("<string>0.2.0</string>"), 22, "<string>8.1.x</string>");
  WriteText(config, text);
  const ProgramRun run = RunPatchwell({.package = package, .answers = {"licence=accept"}});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("\"PMIVersionNumber\" is \"8.1.x\", which is not a version"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\"Update failed\""), std::string::npos) << run.output;

  fs::remove(config);
  const ProgramRun missing = RunPatchwell({.package = package, .answers = {"licence=accept"}});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("configuration.plist could not be found."), std::string::npos);
}

TEST(PackageInputTest, APatchForAnotherLanguageIsNotInstalled) {
  const fs::path prefix = FreshFolder("language") / "verdant";
  CopyTree(PristinePrefix(), prefix);
  const std::string program = (prefix / "bin/verdant").string();
  const auto before = Digests(prefix);
  const ProgramRun euro = RunPatchwell(
      {.package = PackageFor("0.2.0", {"--languages", "euro", "--fixed-path", program}),
       .answers = {"licence=accept"}});
  // A patch for another language exits with 3, not with the 1 of the bad configuration above,
  // although the alert has the same title.
  EXPECT_EQ(euro.exitCode, 3) << euro.output;
  EXPECT_NE(euro.output.find("\"Update failed\": This update is for another language version"),
            std::string::npos)
      << euro.output;
  EXPECT_EQ(Digests(prefix), before);

  // The same copy accepts a package for a group that includes its language, which shows that the
  // first refusal was about the language.
  const ProgramRun efgj = RunPatchwell(
      {.package = PackageFor("0.2.0", {"--languages", "efgj", "--fixed-path", program}),
       .answers = {"licence=accept"}});
  EXPECT_EQ(efgj.exitCode, 0) << efgj.output;
}

// The packaging command as the guide gives it, with an output folder relative to where it runs,
// makes a package that updates a copy; a packaging that fails leaves no folder behind.
TEST(PackagingTest, ARelativeOutputFolderWorksAndAFailureLeavesNothing) {
  const fs::path here = FreshFolder("packaging");
  const std::string script = std::string(VIDADI_SOURCE_DIR) + "/scripts/package-update";
  // The shell takes the word after its script as $0 and the folder as $1; shift drops the folder,
  // and "$@" is then the packaging command. Handing the paths over as arguments keeps spaces and
  // quotes in them from being read as shell code.
  const auto packageIn = [&](const std::string& build, const std::string& out) {
    return RunProgram({"sh", "-c", "cd \"$1\" && shift && exec \"$@\"", "sh", here.string(), script,
                       "--fixed-path", (here / "copy/bin/verdant").string(), build, "0.2.0", out});
  };
  const ProgramRun made = packageIn(VIDADI_BUILD_DIR, "verdant-update-0.2.0");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const fs::path package = here / "verdant-update-0.2.0";
  for (const char* file : {"Patchwell", "Resources/app_list.txt", "Resources/configuration.plist"})
    EXPECT_TRUE(fs::exists(package / file)) << file;
  // The copy is made after the packaging, so the fixed path given to the script named a program
  // that did not exist yet.
  CopyTree(PristinePrefix(), here / "copy");
  const ProgramRun run = RunPatchwell({.package = package, .answers = {"licence=accept"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(ReadText(here / "copy/share/verdant/pmi.plist").find("<string>0.2.0</string>"),
            std::string::npos)
      << run.output;

  // A tree with the programs but no install rules: packaging stops after making the folder.
  const fs::path notBuilt = here / "not-a-build";
  fs::create_directories(notBuilt / "bin");
  for (const char* program : {"Patchwell", "verdant"})
    fs::copy_file(fs::path(VIDADI_BUILD_DIR) / "bin" / program, notBuilt / "bin" / program);
  const ProgramRun failed = packageIn(notBuilt.string(), "half-made");
  EXPECT_NE(failed.exitCode, 0) << failed.output;
  EXPECT_FALSE(fs::exists(here / "half-made")) << failed.output;
}

}  // namespace
}  // namespace patchwell::test
