// The plug-in's path and file holders and the stream digest, on the live host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/file_stream_object.h"
#include "core/files/host_file.h"
#include "core/files/host_path.h"
#include "core/files/stream_digest.h"
#include "core/files/temp_file_folder.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// Gives each test a folder on disk with a unique name, and helpers that name or fill items in it.
class HostFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    ASSERT_TRUE(folder_.SetToTempPath());
    // The temporary file's name, as a folder of our own.
    const std::string file = folder_.ToDIPathString();
    // SetToTempPath leaves a real file behind, which has to go before a folder can take its name.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
  }
  void TearDown() override { std::filesystem::remove_all(folder_.ToDIPathString()); }

  // Works on a copy, so folder_ keeps naming the test's folder.
  CHostPath Child(const char* name) const {
    CHostPath child = folder_;
    child.SetToChild(name);
    return child;
  }
  // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before the path is used.
  std::string Write(const char* name, const std::string& bytes) const {
    const std::string path = Child(name).ToDIPathString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  CHostPath folder_;
};

TEST_F(HostFilesTest, PathHoldersCopyCompareAndName) {
  const CHostPath none;
  EXPECT_TRUE(none == CHostPath());
  EXPECT_FALSE(none == folder_);
  CHostPath copy = folder_;
  // The copy holds a path object of its own. Equality compares what the paths name, not the
  // handles.
  EXPECT_NE(copy.path(), folder_.path());
  EXPECT_TRUE(copy == folder_);
  // Assigning a holder to itself must not give up the path before it has been copied.
  copy = copy;
  EXPECT_TRUE(copy == folder_);

  CHostPath report = folder_;
  report.SetToChildName("report", "pdf");
  EXPECT_EQ(report.GetFileName(), "report.pdf");
  EXPECT_EQ(report.GetBaseName(), "report");
  EXPECT_TRUE(report.Parent() == folder_);
  report.SetToChildName(nullptr, "x");  // changes nothing
  EXPECT_EQ(report.GetFileName(), "report.pdf");
  struct ChildCase {
    const char* name;
    const char* extension;
    const char* child;
  };
  // The dot is added only when the extension lacks one. A null extension adds nothing, but an
  // empty one still adds the dot, and a dot that ends the name is kept, giving "report..pdf".
  for (const ChildCase& c :
       {ChildCase{"report", ".pdf", "report.pdf"}, ChildCase{"report", "pdf", "report.pdf"},
        ChildCase{"report", nullptr, "report"}, ChildCase{"report.", "pdf", "report..pdf"},
        ChildCase{"report", "", "report."}}) {
    CHostPath child = folder_;
    child.SetToChildName(c.name, c.extension);
    EXPECT_EQ(child.GetFileName(), c.child) << c.name << " + " << (c.extension ? c.extension : "-");
  }

  const CHostPath fromText(report.ToDIPathString().c_str(), true);
  EXPECT_TRUE(fromText == report);
  EXPECT_FALSE(CHostPath("", true).HasPath());

  // TakePath hands the path to the caller and empties the holder, so the release below is the
  // test's own duty.
  SXPath taken = copy.TakePath();
  EXPECT_FALSE(copy.HasPath());
  gHost.support->ReleasePath(nullptr, taken);
}

TEST_F(HostFilesTest, KnowsFilesFoldersAndPdfOrFdf) {
  // Names and contents disagree on purpose: a PDF name on junk, a PDF name on FDF data, and an FDF
  // name on a PDF header. This shows which of the two an answer relies on.
  Write("x.PDF", "junk");
  Write("y.pdf", "\n%FDF-1.2\n");
  Write("z.fdf", "%PDF-1.4");
  const CHostPath upper = Child("x.PDF");
  const CHostPath pdfNamedFdf = Child("y.pdf");
  EXPECT_TRUE(upper.IsFile());
  EXPECT_FALSE(upper.IsFolder());
  EXPECT_TRUE(folder_.IsFolder());
  EXPECT_FALSE(Child("missing").IsFile());

  // With false only the extension counts, and its case does not matter.
  EXPECT_FALSE(upper.IsPDFOrFDF(false, PDFOrFDF::kFDF));
  EXPECT_TRUE(upper.IsPDFOrFDF(false, PDFOrFDF::kPDF));
  EXPECT_FALSE(upper.IsPDFOrFDF(true, PDFOrFDF::kPDF)) << "no header";
  // With true the header decides. It is found after a leading line break, and it makes this file
  // an FDF in spite of its name.
  EXPECT_TRUE(pdfNamedFdf.IsPDFOrFDF(true, PDFOrFDF::kEither));
  EXPECT_FALSE(pdfNamedFdf.IsPDFOrFDF(true, PDFOrFDF::kPDF));
  EXPECT_TRUE(Child("z.fdf").IsPDFOrFDF(false, PDFOrFDF::kEither));
  EXPECT_FALSE(Child("missing.pdf").IsPDFOrFDF(true, PDFOrFDF::kPDF));
}

TEST_F(HostFilesTest, CreatesFoldersAndTemporaryFolders) {
  CHostPath deep = Child("a");
  deep.SetToChild("b");
  // The parent "a" does not exist yet, so the plain call fails; with true the missing parents are
  // made as well.
  EXPECT_FALSE(deep.CreateFolder(false));
  EXPECT_TRUE(deep.CreateFolder(true));
  EXPECT_TRUE(deep.IsFolder());

  CHostPath temp;
  ASSERT_TRUE(temp.SetToTempPath());
  EXPECT_TRUE(temp.IsFile());
  CHostPath parent = temp.Parent();
  CHostPath inFolder = parent;
  // Forms a folder name from the temporary file's name plus ".dir", so that it lies beside the
  // file and is just as unlikely to be taken.
  inFolder.SetToChildName(temp.GetFileName().c_str(), "dir");
  ASSERT_TRUE(inFolder.CreateFolder(false));
  inFolder.SetToChild("review.fdf");
  temp.DeleteFile();
  EXPECT_FALSE(temp.IsFile());
  std::ofstream(deep.ToDIPathString() + "/gone.txt") << "x";
  CHostPath gone = deep;
  gone.SetToChild("gone.txt");
  // Takes over the path, deletes the file and then the folder that held it.
  RemoveTempFileAndFolder(gone.fileSys(), gone.TakePath());
  EXPECT_FALSE(deep.IsFolder());
  // This folder lies beside the fixture's and not inside it, so TearDown would not remove it.
  std::filesystem::remove(inFolder.Parent().ToDIPathString());
}

TEST_F(HostFilesTest, FilesOpenSeekAndCopy) {
  const std::string bytes(1024, 'q');
  Write("source.bin", bytes);
  // Longer than the source, so the copy must also shorten the target: 3000 bytes become 1024.
  Write("target.bin", std::string(3000, 'o'));
  CHostFile source;
  CHostFile target;
  // Neither file is open yet, which is answered with false and not with a host error.
  EXPECT_FALSE(CopyHostFile(source, target));
  source.Open(Child("source.bin"), kFileModeRead);
  target.Open(Child("target.bin"), kFileModeWrite);
  EXPECT_TRUE(CopyHostFile(source, target));
  EXPECT_EQ(target.Length(), 1024);
  // The result is not the new position: Seek answers 1024 while GetPos reports 10.
  EXPECT_EQ(source.Seek(10), 1024);
  EXPECT_EQ(source.GetPos(), 10);

  const std::int32_t beyond = CatchHostError([&] { source.Seek(2000); });
  EXPECT_EQ(beyond, FileErrorCode(kFileErrBadPosition));
  // Closing a second time must do nothing.
  source.Close();
  source.Close();
  EXPECT_FALSE(source.IsOpen());

  CHostFile missing;
  // A failed open raises the host's error and leaves the holder closed.
  EXPECT_EQ(CatchHostError([&] { missing.Open(Child("none.bin"), kFileModeRead); }),
            FileErrorCode(kFileErrNotFound));
  EXPECT_FALSE(missing.IsOpen());

  // An empty source empties the destination.
  Write("empty.bin", "");
  CHostFile empty;
  empty.Open(Child("empty.bin"), kFileModeRead);
  EXPECT_TRUE(CopyHostFile(empty, target));
  EXPECT_EQ(target.Length(), 0);
}

TEST_F(HostFilesTest, FilesBecomeStreamObjects) {
  const std::string bytes = "%PDF-1.7 attached\n" + std::string(700, '\x7f');
  Write("attached.pdf", bytes);
  ZilDoc doc = gHost.zil->NewDoc(0);
  const ZilObj stream = NewFileStreamObject(doc, Child("attached.pdf"));
  SXStream data = gHost.zil->OpenStream(stream, kZilStreamGeneral);
  // One byte more than expected, so a stream that is too long would show: the file has 718 bytes
  // and the buffer 719.
  std::string read(bytes.size() + 1, '\0');
  read.resize(gHost.support->ReadFile(read.data(), 1, read.size(), data));
  gHost.support->CloseStream(data);
  EXPECT_EQ(read, bytes);
  // The stream's dictionary carries the decoded length under "DL", here 718.
  const ZilObj decoded = gHost.zil->DictGet(stream, gHost.core->InternAtom("DL"));
  EXPECT_EQ(gHost.zil->IntegerValue(decoded), static_cast<std::int64_t>(bytes.size()));

  // Both a missing file and a folder give the "cannot open" code, where CHostFile reports a
  // missing file as "not found".
  EXPECT_EQ(CatchHostError([&] { NewFileStreamObject(doc, Child("missing.pdf")); }),
            FileErrorCode(kFileErrCannotOpen));
  EXPECT_EQ(CatchHostError([&] { NewFileStreamObject(doc, folder_); }),
            FileErrorCode(kFileErrCannotOpen));
  gHost.zil->CloseDoc(doc);
}

// Writes the high half of each byte first, in lower case, to match the digests in the table below.
std::string Hex(const MD5Digest& digest) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t b : digest) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

TEST(DigestStream, GivesTheMd5OfEverythingReadAndLeavesTheStreamOpen) {
  verdant::testing::LiveHost();
  struct Case {
    std::string bytes;
    const char* md5;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {std::string(1024, 'a'), "c9a34cfc85d982698c6ac89f76071abd"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
  };
  for (const Case& c : cases) {
    SXStream stream = gHost.support->OpenMemoryStream(c.bytes.data(), c.bytes.size());
    MD5Digest digest{};
    // The result is the number of bytes read, which for the empty stream is 0.
    EXPECT_EQ(DigestStream(stream, digest), c.bytes.size());
    EXPECT_EQ(Hex(digest), c.md5) << c.bytes.size();
    // Digesting does not close the stream, so the caller still has to.
    gHost.support->CloseStream(stream);
  }
  // A null stream raises a host error. The test asks only for a code other than 0, not for a
  // particular one.
  EXPECT_NE(CatchHostError([] {
              MD5Digest digest{};
              DigestStream(nullptr, digest);
            }),
            0);
}

}  // namespace
}  // namespace vidadi
