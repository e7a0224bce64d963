// Names of annotations and lasting references by page and name, on a real
// document of the live host.
#include <gtest/gtest.h>

#include <string>

#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "host/document/model/model_document.h"
#include "host/runtime/core/notification_center.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot_ref.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

const PDModelTable& PDModel() { return *gHost.pdModel.table; }
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

CTextStringPtr Name(const char* text) { return CTextStringPtr(TextString::Create(text, kTextPDF)); }

std::string NameOf(PDAnnot annot) {
  const CTextStringPtr out(TextString::Create(nullptr, kTextPDF));
  if (!CPDAnnotNameIndex::CreateInstance().GetName(annot, out.get())) return "(none)";
  return std::string(out->bytes, static_cast<std::size_t>(out->length));
}

std::size_t ClosingHandlers() {
  return verdant::NotificationHandlerCount(VerdNotification::kDocWillClose);
}

class AnnotNames : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = verdant::OpenDocument(samples_.WithPages(3));
    page_ = ScopedPDPage(PDModel().AcquirePage(doc_, 0));
    first_ = PDModel().PageAnnotAt(page_.get(), 0);
    const FixedRect rect{Fixed::FromInt(0), Fixed::FromInt(20), Fixed::FromInt(20),
                         Fixed::FromInt(0)};
    second_ = PDModel().CreateAnnotOnPage(page_.get(), A("Square"), &rect, kPDAnnotAppend);
  }
  void TearDown() override {
    page_.Release();
    if (doc_ != nullptr) PDModel().CloseDoc(doc_);
  }
  void Close() {
    page_.Release();
    PDModel().CloseDoc(doc_);
    doc_ = nullptr;
  }

  CPDAnnotNameIndex& names_ = CPDAnnotNameIndex::CreateInstance();
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
  ScopedPDPage page_;
  PDAnnot first_ = nullptr;
  PDAnnot second_ = nullptr;
};

TEST_F(AnnotNames, ANameIsSetOnceOnAPageAndFoundThere) {
  const CTextStringPtr one = Name("one");
  ASSERT_TRUE(names_.SetName(0, first_, one.get()));
  EXPECT_EQ(NameOf(first_), "one");
  EXPECT_TRUE(names_.IsNameUsed(doc_, 0, one.get()));
  EXPECT_FALSE(names_.IsNameUsed(doc_, 1, one.get()));
  EXPECT_TRUE(PDModel().VidadiEqual(names_.FindByName(doc_, 0, one.get()), first_));

  // Taken on the page: the second annotation keeps what it had.
  const std::string before = NameOf(second_);
  EXPECT_FALSE(names_.SetName(0, second_, one.get()));
  EXPECT_EQ(NameOf(second_), before);
  EXPECT_EQ(NameOf(first_), "one");
}

TEST_F(AnnotNames, PagesOutOfRangeFindNothing) {
  const CTextStringPtr one = Name("one");
  ASSERT_TRUE(names_.SetName(0, first_, one.get()));
  const std::int32_t count = PDModel().PageCount(doc_);
  EXPECT_EQ(names_.FindByName(doc_, count, one.get()), nullptr);
  EXPECT_EQ(names_.FindByName(doc_, -1, one.get()), nullptr);
  EXPECT_FALSE(names_.IsNameUsed(doc_, -1, one.get()));
  EXPECT_FALSE(names_.SetName(-1, second_, Name("two").get()));
}

TEST_F(AnnotNames, UniqueNamesDiffer) {
  names_.AssignUniqueName(0, first_, nullptr);
  const CTextStringPtr prefix = Name("vidadi-");
  names_.AssignUniqueName(0, second_, prefix.get());
  const std::string a = NameOf(first_);
  const std::string b = NameOf(second_);
  EXPECT_EQ(a.size(), kUniqueIdTextSize - 1);
  EXPECT_EQ(b.rfind("vidadi-", 0), 0u) << b;
  EXPECT_NE(a, b.substr(7));
}

TEST_F(AnnotNames, AReferenceLetsGoOfItsDocumentWhenItCloses) {
  const CTextStringPtr one = Name("one");
  ASSERT_TRUE(names_.SetName(0, first_, one.get()));
  const std::size_t handlers = ClosingHandlers();
  {
    CPDAnnotRef ref(doc_, 0, one.get());
    CPDAnnotRef copy = ref;
    EXPECT_EQ(ClosingHandlers(), handlers + 2);
    EXPECT_TRUE(PDModel().VidadiEqual(copy.FindHandle(), first_));

    CPDAnnotRef none(nullptr, 0, one.get());
    none = ref;  // gains a document: watches it
    EXPECT_EQ(ClosingHandlers(), handlers + 3);
    copy = CPDAnnotRef(nullptr, 0, nullptr);  // loses it: stops watching
    EXPECT_EQ(ClosingHandlers(), handlers + 2);

    Close();
    EXPECT_EQ(ref.GetDocument(), nullptr);
    EXPECT_EQ(ref.FindHandle(), nullptr);
    EXPECT_EQ(ref.Resolve(), nullptr);
    EXPECT_EQ(ClosingHandlers(), handlers);
  }
  EXPECT_EQ(ClosingHandlers(), handlers);
}

}  // namespace
}  // namespace vidadi
