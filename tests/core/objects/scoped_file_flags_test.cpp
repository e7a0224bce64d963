// Flag bits of a document's file set for a scope, on the live host.
#include <gtest/gtest.h>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/scoped_file_flags.h"
#include "host/document/model/model_document.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"
#include "verd_files.h"

namespace vidadi {
namespace {

constexpr std::uint32_t kOthers = 0x0C;  // bits of other callers, left alone

std::uint32_t FlagsOf(SXFile file) { return gHost.support->SetFileFlags(file, 0, 0); }

TEST(ScopedFileFlags, SetsTheBitsForTheScopeAndPutsBackWhatWasThere) {
  verdant::testing::LiveHost();
  verdant::testing::SamplePdfs files;
  const PDDoc doc = verdant::OpenDocument(files.WithPages(1));
  const SXFile file = gHost.pdModel->FileOfDoc(doc);
  ASSERT_NE(file, nullptr);
  for (const std::uint32_t before : {kOthers, kOthers | kFileFlagObjectsInUse}) {
    SCOPED_TRACE(before);
    gHost.support->SetFileFlags(file, before, 0xFFFFFFFF);
    {
      const ScopedFileFlags inUse(doc, kFileFlagObjectsInUse);
      EXPECT_EQ(inUse.file(), file);
      EXPECT_EQ(FlagsOf(file), kOthers | kFileFlagObjectsInUse);
    }
    EXPECT_EQ(FlagsOf(file), before);
    // Also when a host error unwinds the scope.
    const std::int32_t code = CatchHostError([&] {
      const ScopedFileFlags inUse(doc, kFileFlagObjectsInUse);
      RaiseHostError(kErrGeneral, "raised by the test");
    });
    EXPECT_EQ(code, kErrGeneral);
    EXPECT_EQ(FlagsOf(file), before);
  }
  gHost.pdModel->CloseDoc(doc);
}

TEST(ScopedFileFlags, LeavesADocumentWithoutAFileAlone) {
  verdant::testing::LiveHost();
  const PDDoc scratch = gHost.pdModel->NewScratchDoc();
  EXPECT_EQ(ScopedFileFlags(scratch, kFileFlagObjectsInUse).file(), nullptr);
  gHost.pdModel->CloseDoc(scratch);
  // A document already gone has no file either; nothing is raised.
  EXPECT_EQ(ScopedFileFlags(scratch, kFileFlagObjectsInUse).file(), nullptr);
}

}  // namespace
}  // namespace vidadi
