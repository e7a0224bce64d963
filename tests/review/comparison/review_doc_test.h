#pragma once
// A live document that the collaboration manager knows, for the tests of the
// comparison and of the manager: squares made by an author, comments found by
// name.

#include <gtest/gtest.h>

#include <cstring>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/document/model/model_document.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi::comparison_tests {

inline SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
inline CHostText T(const char* text) { return CHostText(text, HostTextForm::kPDFText); }

class ReviewDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    mgr_ = CVXCollabMgr::Get();
    ASSERT_NE(mgr_, nullptr);
    doc_ = verdant::OpenDocument(samples_.WithPages(1));
  }
  void TearDown() override {
    mgr_->ForgetDocument(doc_);
    if (doc_ != nullptr) gHost.pdModel->CloseDoc(doc_);
  }
  /// A square on the first page, signed by `author`; made as the user's own
  /// change when `asUser`.
  CPDAnnot* NewSquare(const char* author, bool asUser = false) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Square"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("author")) = CAgg(T(author));
    return AnnotFactory()->CreateAnnot(doc_, props, AnnotChangeOf(asUser, true));
  }
  bool Has(const char* name) const {
    return gHost.pdModel->FindAnnotByName(doc_, 0, name, std::strlen(name)) != nullptr;
  }

  CVXCollabMgr* mgr_ = nullptr;
  verdant::testing::SamplePdfs samples_;
  PDDoc doc_ = nullptr;
};

}  // namespace vidadi::comparison_tests
