// The document flag guard, temporary files and selection text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/geometry/doc_flags_saver.h"
#include "core/geometry/selection_text.h"
#include "core/geometry/temp_file_path.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace {

using vidadi::gHost;

class DocumentUtilities : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = gHost.pdModel->NewScratchDoc();
  }
  void TearDown() override { gHost.pdModel->CloseDoc(doc_); }
  PDDoc doc_ = nullptr;
};

constexpr std::uint32_t kOtherBit = 1u << 4;

TEST_F(DocumentUtilities, TheGuardRestoresTheMaskedBitOnly) {
  gHost.pdModel->ClearDocFlags(doc_, ~0u);
  {
    const vidadi::StDocFlagsSaver guard(doc_, kPDDocNeedsSave);
    gHost.pdModel->SetDocFlags(doc_, kPDDocNeedsSave | kOtherBit);
  }
  EXPECT_EQ(gHost.pdModel->DocFlags(doc_), kOtherBit);

  gHost.pdModel->SetDocFlags(doc_, kPDDocNeedsSave);
  {
    const vidadi::StDocFlagsSaver guard(doc_, kPDDocNeedsSave);
    gHost.pdModel->ClearDocFlags(doc_, kPDDocNeedsSave);
  }
  EXPECT_EQ(gHost.pdModel->DocFlags(doc_) & kPDDocNeedsSave, kPDDocNeedsSave);
}

TEST_F(DocumentUtilities, TheGuardRestoresWhenAHostErrorUnwindsAndFindsTheObjectsDocument) {
  gHost.pdModel->ClearDocFlags(doc_, ~0u);
  const ZilObj dict = gHost.zil->NewDict(gHost.pdModel->ZilDocOfDoc(doc_), true, 1);
  gHost.pdModel->ClearDocFlags(doc_, ~0u);
  const std::int32_t error = vidadi::CatchHostError([&] {
    const vidadi::StDocFlagsSaver guard(dict, kPDDocNeedsSave);
    gHost.zil->DictPut(dict, gHost.core->InternAtom("Key"),
                       gHost.zil->NewInteger(gHost.pdModel->ZilDocOfDoc(doc_), false, 1));
    EXPECT_NE(gHost.pdModel->DocFlags(doc_) & kPDDocNeedsSave, 0u);  // the write marked it
    vidadi::RaiseHostError(kErrGeneral, "raised by the test");
  });
  EXPECT_EQ(error, kErrGeneral);
  EXPECT_EQ(gHost.pdModel->DocFlags(doc_) & kPDDocNeedsSave, 0u);
}

std::string PathText(SXFileSys fileSys, SXPath path) {
  char* text = gHost.support->PathToCString(fileSys, path);
  std::string result(text);
  gHost.support->Free(text);
  return result;
}

TEST_F(DocumentUtilities, TemporaryFilesAreNewFilesWithTheAskedExtension) {
  SXFileSys fileSys = nullptr;
  const SXPath first = vidadi::MakeTempFilePathWithExtension('f', fileSys);
  ASSERT_NE(fileSys, nullptr);
  const SXPath second = vidadi::MakeTempFilePathWithExtension('p', fileSys);
  const std::string a = PathText(fileSys, first), b = PathText(fileSys, second);
  EXPECT_TRUE(a.ends_with(".fdf")) << a;
  EXPECT_TRUE(b.ends_with(".pdf")) << b;
  EXPECT_NE(a, b);
  EXPECT_TRUE(std::filesystem::is_regular_file(a));
  for (const SXPath path : {first, second}) {
    gHost.support->RemoveFile(fileSys, path);
    gHost.support->ReleasePath(fileSys, path);
  }
  EXPECT_EQ(vidadi::CatchHostError([&] { vidadi::MakeTempFilePathWithExtension('/', fileSys); }),
            kErrBadParameter);
}

TEST_F(DocumentUtilities, SelectionTextFoldsLineEndPairsOnly) {
  vidadi::CTextStringPtr text(vidadi::TextString::Create("stale", vidadi::kTextPDF));
  vidadi::BeginSelectionText(text.get());
  const char first[] = {0, 'a', 0, '\r', 0, '\n', 0, 'b'};
  const char second[] = {0, '\n', 0, 'c', 0, '\r'};
  const char third[] = {0, '\n', 0x26, 0x3A};  // a pair split across chunks, then U+263A
  EXPECT_TRUE(vidadi::AppendTextChunk(text.get(), first, sizeof first));
  EXPECT_TRUE(vidadi::AppendTextChunk(text.get(), second, sizeof second));
  EXPECT_TRUE(vidadi::AppendTextChunk(text.get(), third, sizeof third));
  vidadi::FinishSelectionText(text.get());
  const vidadi::CTextStringPtr expected(vidadi::TextString::FromUnicodeZ(u"a\rb\nc\r\u263A"));
  EXPECT_EQ(vidadi::TextString::Compare(text.get(), expected.get()), 0);
  EXPECT_EQ(vidadi::TextString::GetKind(text.get()), vidadi::kTextUnicode);
}

}  // namespace
