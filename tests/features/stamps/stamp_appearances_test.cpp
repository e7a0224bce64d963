// The document's stamp appearances: kept per name, rotation and language,
// copied in from other documents, removed by the null object, and never
// kept for "#" names or without a document.
#include <gtest/gtest.h>

#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "features/stamps/stamp_appearances.h"
#include "host/document/model/model_document.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

bool IsStream(ZilObj object) { return gHost.zil->ObjectType(object) == kZilStream; }
bool IsSame(ZilObj a, ZilObj b) { return a.word0 == b.word0 && a.word1 == b.word1; }

class StampAppearancesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
    other_ = verdant::OpenDocument(samples_.WithPages(1));
  }
  void TearDown() override {
    gHost.pdModel->CloseDoc(other_);
    gHost.pdModel->CloseDoc(doc_);
  }
  ZilObj Form(PDDoc doc) {
    CContentStreamWriter writer;
    writer.Rect(0, 0, 10, 20);
    writer.Stroke();
    return writer.MakeFormXObject(gHost.pdModel->ZilDocOfDoc(doc), 0);
  }

  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
  PDDoc other_ = nullptr;
};

TEST_F(StampAppearancesTest, FormsAreKeptPerRotationAndLanguage) {
  const CTextStringPtr name(TextString::Create("Approved", kTextPDF));
  EXPECT_FALSE(IsStream(GetStampAppearance(doc_, name.get(), 0)));
  const ZilObj upright = Form(doc_);
  PutStampAppearance(doc_, name.get(), upright, 0, "DEUTSCH");
  // The language is its first three characters; other rotations and
  // languages are other entries.
  EXPECT_TRUE(IsSame(GetStampAppearance(doc_, name.get(), 0, "DEU"), upright));
  EXPECT_FALSE(IsStream(GetStampAppearance(doc_, name.get(), 90, "DEU")));
  EXPECT_FALSE(IsStream(GetStampAppearance(doc_, name.get(), 0, "FRA")));

  // A form of another document is copied in; the null object removes.
  PutStampAppearance(doc_, name.get(), Form(other_), 90);
  const ZilObj turned = GetStampAppearance(doc_, name.get(), 90);
  ASSERT_TRUE(IsStream(turned));
  EXPECT_EQ(gHost.zil->DocOfObject(turned), gHost.pdModel->ZilDocOfDoc(doc_));
  PutStampAppearance(doc_, name.get(), gHost.zil->NewNull(), 90);
  EXPECT_FALSE(IsStream(GetStampAppearance(doc_, name.get(), 90)));
  EXPECT_TRUE(IsSame(GetStampAppearance(doc_, name.get(), 0, "DEU"), upright));
}

TEST_F(StampAppearancesTest, ClipboardNamesAndMissingDocumentsKeepNothing) {
  const CTextStringPtr clipboard(TextString::Create("#clipboard", kTextPDF));
  PutStampAppearance(doc_, clipboard.get(), Form(doc_), 0);
  EXPECT_FALSE(IsStream(GetStampAppearance(doc_, clipboard.get(), 0)));
  const CTextStringPtr name(TextString::Create("Approved", kTextPDF));
  PutStampAppearance(nullptr, name.get(), Form(doc_), 0);
  EXPECT_FALSE(IsStream(GetStampAppearance(nullptr, name.get(), 0)));
  // A value that is no form is not kept.
  PutStampAppearance(doc_, name.get(),
                     gHost.zil->NewInteger(gHost.pdModel->ZilDocOfDoc(doc_), false, 3), 0);
  EXPECT_FALSE(IsStream(GetStampAppearance(doc_, name.get(), 0)));
}

}  // namespace
}  // namespace vidadi
