// ScopedPDPage on pages of a real PDF opened by the host.
#include <gtest/gtest.h>
#include <unistd.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "host/document/model/model_document.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

const PDModelTable& Model() { return *gHost.pdModel.table; }

/// A two-page file written with the PDF library, open for the test.
class TwoPages {
 public:
  TwoPages() {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper pages(pdf);
    for (int i = 0; i < 2; ++i)
      pages.addPage(pdf.makeIndirectObject(
                        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] >>")),
                    false);
    QPDFWriter writer(pdf, path_.c_str());
    writer.write();
    doc_ = verdant::OpenDocument(path_);
  }
  ~TwoPages() {
    Model().CloseDoc(doc_);
    std::filesystem::remove(path_);
  }
  PDDoc doc() const { return doc_; }

 private:
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("vidadi-pages-" + std::to_string(::getpid()) + ".pdf"))
                          .string();
  PDDoc doc_ = nullptr;
};

/// True while the host still knows the page (some reference is held).
bool Alive(PDPage page) {
  return CatchHostError([&] { Model().PageNumberOfPage(page); }) == 0;
}

class ScopedPDPageTest : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(ScopedPDPageTest, GivesThePageBackOnce) {
  TwoPages file;
  ScopedPDPage().Release();  // an empty holder does nothing

  const PDPage page = Model().AcquirePage(file.doc(), 1);
  Model().AddPageRef(page);  // ours, to watch the holder's
  {
    ScopedPDPage held(page);
    held.Release();
    held.Release();
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_TRUE(Alive(page));  // ours is left

    Model().AddPageRef(page);
    ScopedPDPage moved(page);
    ScopedPDPage target = std::move(moved);
    EXPECT_FALSE(moved);
    EXPECT_EQ(target.get(), page);
  }
  EXPECT_TRUE(Alive(page));
  Model().ReleasePage(page);
  EXPECT_FALSE(Alive(page));
}

TEST_F(ScopedPDPageTest, ReleasesWhenAnErrorUnwindsAndSwallowsRefusals) {
  TwoPages file;
  PDPage page = nullptr;
  EXPECT_EQ(CatchHostError([&] {
              const ScopedPDPage held(Model().AcquirePage(file.doc(), 0));
              page = held.get();
              RaiseHostError(kErrBadIndex, "raised by the test");
            }),
            kErrBadIndex);
  EXPECT_FALSE(Alive(page));
  // The host refuses a page it no longer knows; the holder lets that go.
  EXPECT_EQ(CatchHostError([&] { ScopedPDPage(page).Release(); }), 0);

  // Reassigning gives the old page back first.
  ScopedPDPage held(Model().AcquirePage(file.doc(), 0));
  const PDPage first = held.get();
  held = ScopedPDPage(Model().AcquirePage(file.doc(), 1));
  EXPECT_FALSE(Alive(first));
  EXPECT_TRUE(Alive(held.get()));
}

}  // namespace
}  // namespace vidadi
