// A file read through a stream that removes it when closed.
#include "soap/xml/self_deleting_file_stream.h"
#include "tests/soap/xml/xml_test_support.h"
#include "verd_files.h"

namespace vidadi {
namespace {

using namespace xml_testing;

using SelfDeletingFileStream = XmlTest;

// Writes a temporary file, reads it through the self-deleting stream and checks that the file is
// there until the stream is closed and gone afterwards. Exists asks the host anew at each call and
// counts a failed query as no file, reading the info only after a result of 0.
bool Exists(SXFileSys fileSys, SXPath path) {
  VerdFileInfo info;
  return gHost.support->GetFileInfo(fileSys, path, &info) == 0 && info.exists;
}

TEST_F(SelfDeletingFileStream, ReadsTheFileThenRemovesIt) {
  // A failed ASSERT inside returns from the lambda only, not from the test.
  ASSERT_EQ(CatchHostError([&] {
              const VerdSupportTable& support = *gHost.support.table;
              const SXFileSys fileSys = support.DefaultFileSystem();
              const SXPath path = support.CreateTempFile(fileSys, ".part");
              SXFile file = nullptr;
              ASSERT_EQ(support.OpenFile(fileSys, path, kFileModeWrite, &file), 0);
              const std::string body = "<part>body</part>";
              support.WriteFileBytes(file, body.data(), body.size());
              // The write left the position after the 17 bytes of the body; reading is to start at
              // the first.
              support.SetFilePos(file, 0);

              // From here the file is closed through the stream, not by the test.
              const SXStream stream = OpenSelfDeletingFileStream(file);
              char buffer[64] = {};
              EXPECT_EQ(support.ReadFile(buffer, 1, sizeof buffer, stream), body.size());
              EXPECT_EQ(std::string(buffer, body.size()), body);
              EXPECT_TRUE(Exists(fileSys, path));
              support.CloseStream(stream);
              EXPECT_FALSE(Exists(fileSys, path));
              // Closing removed the file, but the path object is still the test's to release.
              support.ReleasePath(fileSys, path);
            }),
            0);
}

}  // namespace
}  // namespace vidadi
