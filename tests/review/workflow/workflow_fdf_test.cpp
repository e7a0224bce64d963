// A comments file that comes back for a reviewed document finds the review
// by the document's permanent identifier, also through a proxy of an older
// copy; a file that names its document by URL finds none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

const ZilTable& Zil() { return *gHost.zil.table; }
SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

/// An FDF document whose /FDF has the file name and identifier given.
class Fdf {
 public:
  Fdf(const std::string& file, const std::string& permanent) : doc_(Zil().NewDoc(0)) {
    const ZilObj dict = Zil().NewDict(doc_, false, 2);
    Zil().DictPut(dict, Atom("F"), Zil().NewString(doc_, false, file.data(), file.size()));
    const ZilObj id = Zil().NewArray(doc_, false, 2);
    Zil().ArrayPut(id, 0, Zil().NewString(doc_, false, permanent.data(), permanent.size()));
    Zil().ArrayPut(id, 1, Zil().NewString(doc_, false, "i", 1));
    Zil().DictPut(dict, Atom("ID"), id);
    Zil().DictPut(Zil().DocRoot(doc_), Atom("FDF"), dict);
  }
  ~Fdf() { Zil().CloseDoc(doc_); }
  Fdf(const Fdf&) = delete;
  Fdf& operator=(const Fdf&) = delete;
  ZilDoc get() const { return doc_; }

 private:
  ZilDoc doc_;
};

TEST(WorkflowForFDF, AReturnedFileFindsItsReviewByThePermanentIdentifier) {
  verdant::testing::LiveHost();
  verdant::testing::SamplePdfs samples;
  setenv("XDG_CONFIG_HOME", samples.folder().c_str(), 1);
  CWorkflowMgr::DestroyInstance();
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  const PDDoc doc = verdant::OpenDocument(samples.WithPages(1));
  CWorkflowInfo& record = registry.AddWorkflowForDoc(doc, false);
  record.AddProxy("older", "older-instance");
  const std::string permanent = GetDocFileID(doc, 0);
  ASSERT_FALSE(permanent.empty());

  struct Case {
    const char* name;
    std::string file;
    std::string permanent;
    CWorkflowInfo* found;
  };
  const Case cases[] = {
      {"the document's own identifier", "plan.pdf", permanent, &record},
      {"an older copy's, through its proxy", "plan.pdf", "older", &record},
      {"a file named by URL", "file:///tmp/plan.pdf", permanent, nullptr},
      {"an identifier no review has", "plan.pdf", "unknown", nullptr},
  };
  for (const Case& c : cases) {
    const Fdf fdf(c.file, c.permanent);
    EXPECT_EQ(registry.FindWorkflowForFDF(fdf.get()), c.found) << c.name;
  }
  gHost.pdModel->CloseDoc(doc);
  CWorkflowMgr::DestroyInstance();
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace vidadi
