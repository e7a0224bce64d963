// A review copy's own script, run again once the window shows the copy,
// registers the review and, asked to, takes itself out of the copy, so that
// the copy saved afterwards no longer runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/mail/approval_copy.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

// Hand-writes a PDF whose document-level script registers an approval, opens it in a viewer window
// and waits until the workflow manager holds a record for it. The window then saves the copy, qpdf
// unpacks the result, and a plain text search shows that neither the script nor its name survived.
// Read returns a file's bytes, or an empty string when the file cannot be opened.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SelfDestructingScript, RegistersTheApprovalAndLeavesTheSavedCopy) {
  const fs::path folder =
      fs::temp_directory_path() / ("vidadi-selfdestruct-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string script =
      "Collab.registerApproval({doc: this, initiator: 'lead@example.org', "
      "invitees: 'b@example.org', ui: false, selfDestruct: true});";
  // The text has no cross-reference table; qpdf rebuilds one while writing contract.pdf. The
  // parentheses inside the script balance, so the PDF string needs no escapes. The temporary
  // stream closes at the end of this statement, so the whole file is on disk before qpdf starts.
  std::ofstream(folder / "raw.pdf")
      << "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /Names << /JavaScript << /Names [("
      << kApprovalScriptName << ") 4 0 R] >> >> >> endobj\n"
      << "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
      << "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
      << "4 0 obj << /S /JavaScript /JS (" << script << ") >> endobj\n"
      << "trailer << /Root 1 0 R >>\n%%EOF\n";
  const fs::path copy = folder / "contract.pdf";
  std::system(
      ("qpdf " + (folder / "raw.pdf").string() + " " + copy.string() + " 2>/dev/null").c_str());
  ASSERT_TRUE(fs::exists(copy));

  verdant::testing::ViewerDriver viewer;
  // Not waited for to be active: the approval's palette comes up over it.
  verdant::ViewerWindow* shown = viewer.app().OpenWindow(copy.string(), false);
  ASSERT_NE(shown, nullptr);
  verdant::ViewerWindow& window = *shown;
  window.show();
  const PDDoc doc = window.document()->doc();
  const CWorkflowInfo* info = nullptr;
  // Each poll assigns info, so after a successful wait it points to the record found.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (info = CWorkflowMgr::GetInstance().FindWorkflowInfo(doc, false)) != nullptr; },
      10000))
      << "the copy's script recorded no approval";
  EXPECT_EQ(info->GetWorkflowType(), WorkflowType::kApproval);

  ASSERT_TRUE(window.Save());
  const fs::path plain = folder / "plain.pdf";
  // QDF form leaves streams uncompressed, so a script kept in a compressed stream would still be
  // found by the search.
  std::system(("qpdf --qdf " + copy.string() + " " + plain.string() + " 2>/dev/null").c_str());
  const std::string saved = Read(plain);
  // An empty text would let both searches below pass without proving anything.
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.find("registerApproval"), std::string::npos) << "the script is still there";
  EXPECT_EQ(saved.find(kApprovalScriptName), std::string::npos);
  EXPECT_TRUE(viewer.failures().empty());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vidadi
