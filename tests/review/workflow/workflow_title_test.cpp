// A review record's title is the document's /Title read as a PDF text
// string (PDFDocEncoding, or UTF-16 after its mark), whatever the host's
// own encoding: the tracker and the mails show what the file says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

TEST(WorkflowTitle, TheDocumentsTitleIsReadAsAPdfTextString) {
  verdant::testing::LiveHost();
  verdant::testing::SamplePdfs samples;
  setenv("XDG_CONFIG_HOME", samples.folder().c_str(), 1);
  CWorkflowMgr::DestroyInstance();
  struct Case {
    const char* form;
    std::string bytes;  // the /Title string as the file holds it
    std::string shown;  // UTF-8
  };
  const Case cases[] = {
      {"PDFDocEncoding", "Plan f\xFCr \xD6l", "Plan für Öl"},
      {"UTF-16BE",
       std::string("\xFE\xFF\x01\x41\x00u\x00k\x00"
                   "a\x00s\x00z\x00 \x5F\x20",
                   18),
       "Łukasz 张"},
      {"ASCII", "Plan", "Plan"},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.form);
    const PDDoc doc = verdant::OpenDocument(samples.WithPages(1));
    const ZilObj info = gHost.forms->DocInfoDict(doc, true);
    ASSERT_EQ(gHost.zil->ObjectType(info), kZilDict);
    const ZilDoc low = gHost.zil->DocOfObject(info);
    gHost.zil->DictPut(info, gHost.core->InternAtom("Title"),
                       gHost.zil->NewString(low, false, one.bytes.data(), one.bytes.size()));
    const CWorkflowInfo& record = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
    EXPECT_EQ(ReviewUtf8(record.GetDocTitle()), one.shown);
    gHost.pdModel->CloseDoc(doc);
  }
}

}  // namespace
}  // namespace vidadi
