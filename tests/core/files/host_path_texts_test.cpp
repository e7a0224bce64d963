// The plug-in's paths with host texts, temporary review folders and colon
// names, on the live host.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/colon_paths.h"
#include "core/files/host_path.h"
#include "core/files/local_urls.h"
#include "core/files/temp_file_folder.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

CHostText Utf8(const char* text) { return CHostText(text, 0, kUnicodeUTF8); }

std::string Utf8Of(const CHostText& text) {
  if (text.get() == nullptr) return "<none>";
  CHostText copy(text);
  const char* bytes = copy.GetBytesWithEncodingArg(nullptr, HostTextForm::kScript, 0);
  return bytes == nullptr ? std::string{} : std::string(bytes);
}

// A folder of its own that is also the system's temporary folder, so a test
// sees everything the code leaves behind.
class PathTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    // The process number keeps test programs that run side by side apart. The system folder is
    // asked for before TMPDIR changes, since the answer depends on that variable.
    root_ = fs::temp_directory_path() / ("vidadi-paths-" + std::to_string(::getpid()));
    fs::create_directories(root_);
    // The old value is copied at once, because the pointer from getenv may not outlive the setenv
    // below.
    const char* old = std::getenv("TMPDIR");
    oldTemp_ = old == nullptr ? "" : old;
    ::setenv("TMPDIR", root_.c_str(), 1);
    folder_.SetFromCString(root_.c_str(), true);
  }
  void TearDown() override {
    // An empty string stands for a variable that was not set, so it is removed again and not set
    // to nothing.
    if (oldTemp_.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", oldTemp_.c_str(), 1);
    fs::remove_all(root_);
  }
  // Counts only what lies directly in the folder; a folder with a file inside is one item.
  std::size_t ItemsLeft() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(root_), {}));
  }

  fs::path root_;
  std::string oldTemp_;
  CHostPath folder_;
};

TEST_F(PathTextsTest, PathsComeFromTextsAndChildTexts) {
  CHostPath fromText;
  fromText.SetFromText(Utf8((root_.string() + "/Übersicht").c_str()).get(), true);
  EXPECT_EQ(fromText.ToDIPathString(), root_.string() + "/Übersicht");
  CHostPath fromBytes;
  // The "x/.." in the middle is folded away, although no folder x exists.
  fromBytes.SetFromText(Utf8((root_.string() + "/x/../Prüfung").c_str()).get(), false);
  EXPECT_EQ(fromBytes.ToDIPathString(), root_.string() + "/Prüfung");
  const CHostText empty;
  for (const SXText none : {static_cast<SXText>(nullptr), empty.get()}) {
    // Starts with a path, so the test sees that a null or empty text clears the holder and does
    // not leave the old path in place.
    CHostPath path = folder_;
    path.SetFromText(none, true);
    EXPECT_FALSE(path.HasPath());
  }

  struct ChildCase {
    const char* name;
    const char* extension;
    const char* child;
  };
  // Follows the same rule for the dot as SetToChildName, here also with names outside ASCII.
  for (const ChildCase& c :
       {ChildCase{"report", ".pdf", "report.pdf"}, ChildCase{"report", "pdf", "report.pdf"},
        ChildCase{"Größe", nullptr, "Größe"}, ChildCase{"Größe", "fdf", "Größe.fdf"}}) {
    CHostPath child = folder_;
    child.SetToChildText(Utf8(c.name).get(), c.extension);
    EXPECT_EQ(child.GetFileName(), c.child) << c.name;
  }
  CHostPath unchanged = folder_;
  // Unlike SetFromText, a missing name leaves the path as it was.
  unchanged.SetToChildText(CHostText().get(), "pdf");
  unchanged.SetToChildText(nullptr, "pdf");
  EXPECT_TRUE(unchanged == folder_);
  CHostPath bad = folder_;
  // A child must be a single item, so a name with a slash is refused with a host error.
  EXPECT_EQ(CatchHostError([&] { bad.SetToChildText(Utf8("a/b").get(), nullptr); }),
            kErrBadParameter);
}

TEST_F(PathTextsTest, PathsBecomeTextsInEachForm) {
  CHostPath file = folder_;
  file.SetToChild("Prüfung.fdf");
  const std::string absolute = root_.string() + "/Prüfung.fdf";
  struct FormCase {
    PathTextForm form;
    std::string text;
  };
  // The first four forms give the whole path and the next three only the name. A value outside the
  // enumeration gives no text.
  for (const FormCase& c :
       {FormCase{PathTextForm::kPath, absolute}, FormCase{PathTextForm::kDIPath, absolute},
        FormCase{PathTextForm::kDIPathAlt, absolute},
        FormCase{PathTextForm::kPlatformBytes, absolute},
        FormCase{PathTextForm::kName, "Prüfung.fdf"},
        FormCase{PathTextForm::kDisplayName, "Prüfung.fdf"},
        FormCase{PathTextForm::kDisplayNameBytes, "Prüfung.fdf"},
        FormCase{static_cast<PathTextForm>(7), "<none>"}}) {
    EXPECT_EQ(Utf8Of(file.ToHostText(c.form)), c.text) << static_cast<int>(c.form);
    // A holder without a path has no text in any of these forms.
    EXPECT_EQ(CHostPath().ToHostText(c.form).get(), nullptr);
  }
  // A name whose bytes are no UTF-8 has no exact text, but a display name.
  CHostPath odd = folder_;
  // The byte 0xE9 opens a longer UTF-8 sequence that never follows. The exact form gives up, while
  // the display form puts U+FFFD in its place.
  odd.SetToChild("caf\xE9");
  EXPECT_EQ(odd.ToHostText(PathTextForm::kName).get(), nullptr);
  EXPECT_EQ(Utf8Of(odd.ToHostText(PathTextForm::kDisplayName)), "caf\uFFFD");
}

TEST_F(PathTextsTest, TempFilePathsLieInANewPrivateFolder) {
  // Only the last part, "report.fdf", is used; the folders in the given name are dropped.
  CHostPath path = MakeTempFilePathInNewFolder(Utf8("a/b/report.fdf").get());
  ASSERT_TRUE(path.HasPath());
  EXPECT_EQ(path.GetFileName(), "report.fdf");
  // The folder is made but the file is not; writing it is left to the caller.
  EXPECT_FALSE(fs::exists(path.ToDIPathString()));
  const CHostPath folder = path.Parent();
  const std::string folderName = folder.GetFileName();
  // Makes sure that something stands before ".dir", and keeps the subtraction below from wrapping
  // around.
  ASSERT_GT(folderName.size(), 4u);
  EXPECT_EQ(folderName.substr(folderName.size() - 4), ".dir");
  EXPECT_TRUE(folder.Parent() == folder_);
  struct stat info {};
  ASSERT_EQ(::stat(folder.ToDIPathString().c_str(), &info), 0);
  // Only the owner may enter the folder. The mask drops the bits that tell the item's type.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(ItemsLeft(), 1u) << "the temporary file beside the folder is gone";

  { std::ofstream(path.ToDIPathString()) << "%FDF-1.2"; }
  // The path is given away here, and the file goes together with its folder.
  RemoveTempFileAndFolder(path.fileSys(), path.TakePath());
  EXPECT_EQ(ItemsLeft(), 0u);

  EXPECT_TRUE(MakeTempFilePathInNewFolder(Utf8("plain.fdf").get()).HasPath());
  // The folder made just above is still there, so the root is emptied and the count of items
  // starts from zero again.
  fs::remove_all(root_);
  fs::create_directories(root_);
  // No name, or one that names no item: nothing answered, nothing left.
  EXPECT_FALSE(MakeTempFilePathInNewFolder(Utf8("a/b/").get()).HasPath());
  EXPECT_FALSE(MakeTempFilePathInNewFolder(nullptr).HasPath());
  // The last part ".." is a name but no usable child, so this raises an error where "a/b/" merely
  // answers no path. Even then no temporary item may stay behind.
  EXPECT_EQ(CatchHostError([] { MakeTempFilePathInNewFolder(Utf8("a/..").get()); }),
            kErrBadParameter);
  EXPECT_EQ(ItemsLeft(), 0u);
}

TEST(ColonPaths, SplitAndCompose) {
  // Splits at the last colon and the last dot, so "v2" stays in the name.
  const ColonPathParts parts = SplitColonPath("Disk:Folder:Report.v2.pdf");
  EXPECT_EQ(parts.folder, "Disk:Folder");
  EXPECT_EQ(parts.name, "Report.v2");
  EXPECT_EQ(parts.extension, "pdf");
  const ColonPathParts bare = SplitColonPath("Report");
  EXPECT_FALSE(bare.folder);
  EXPECT_FALSE(bare.extension);
  // A leading colon gives a folder that is present but empty, unlike the bare name above, which
  // has none.
  EXPECT_EQ(SplitColonPath(":x").folder, "");

  struct ComposeCase {
    const char* path;
    const char* folder;
    const char* name;
    const char* extension;
    const char* composed;
  };
  // A null argument keeps the part found in the path and any other replaces it. "Disk:Report.pdf"
  // with "Other", "Notes" and "fdf" shares nothing with its result.
  for (const ComposeCase& c : {
           ComposeCase{"Disk:Folder:Report.pdf", nullptr, nullptr, "fdf", "Disk:Folder:Report.fdf"},
           ComposeCase{"Report.pdf", nullptr, nullptr, "fdf", "Report.fdf"},
           ComposeCase{"Report.pdf", "Out", nullptr, nullptr, "Out:Report.pdf"},
           ComposeCase{"Disk:Report.pdf", "Other", "Notes", "fdf", "Other:Notes.fdf"},
           ComposeCase{"Disk:Report", nullptr, nullptr, nullptr, "Disk:Report"},
       })
    EXPECT_EQ(ComposeColonFileName(c.path, c.folder, c.name, c.extension), c.composed) << c.path;
  // Long names are never cut or written past an end.
  const std::string longName(5000, 'n');
  EXPECT_EQ(ComposeColonFileName(longName + ".pdf", nullptr, nullptr, "fdf"), longName + ".fdf");

  // The slash at the start of an absolute path disappears, while a relative path gains a leading
  // colon.
  EXPECT_EQ(ColonFormOfDIPath("/Disk/Folder/File"), "Disk:Folder:File");
  EXPECT_EQ(ColonFormOfDIPath("Folder/File"), ":Folder:File");
}

TEST_F(PathTextsTest, PathToColonTextGivesThePosixPathHere) {
  CHostPath file = folder_;
  file.SetToChild("File");
  // Filled beforehand, so the test can tell a call that leaves the record alone, as with a null
  // path, from one that empties it.
  TextString* record = TextString::Create("kept", kTextHostScript);
  PathToColonText(nullptr, nullptr, record);
  EXPECT_STREQ(TextString::GetBytes(record), "kept");
  PathToColonText(file.path(), nullptr, record);
  EXPECT_EQ(std::string(TextString::GetBytes(record)), root_.string() + "/File");
  EXPECT_EQ(TextString::GetKind(record), kTextHostScript);
  // Records from Create are held here by a plain pointer and must be destroyed by hand.
  TextString::Destroy(record);
}

TEST(IsLocalOrUrnUrl, ReadsTextRecords) {
  verdant::testing::LiveHost();
  // The scheme is compared with regard to case, so "LOCAL" does not count as local.
  for (const auto& [text, local] : {std::pair{"local://store/1", true}, std::pair{"urn://x", true},
                                    std::pair{"LOCAL://store/1", false}}) {
    TextString* record = TextString::Create(text, kTextHostScript);
    EXPECT_EQ(IsLocalOrUrnUrl(record), local) << text;
    TextString::Destroy(record);
  }
  // A null record is answered with false and not with an error.
  EXPECT_FALSE(IsLocalOrUrnUrl(static_cast<const TextString*>(nullptr)));
}

}  // namespace
}  // namespace vidadi
