// The invitation an e-mail review mails: its script, filled in one pass
// with quoted values and run as the reviewer's program runs it; the
// package's scripts; and inviting through the "InviteOthers" command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/host/host_tables.h"
#include "review/invite/invitation_package.h"
#include "review/invite/invitation_script.h"
#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

TEST(InvitationScript, ValuesAreQuotedAndFilledInOnePass) {
  struct Case {
    const char* text;
    const char* literal;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"two\nlines\r", "\"two\\nlines\\r\""},
      {"\x01", "\"\\u0001\""},
      {"line\xE2\x80\xA8sep", "\"line\\u2028sep\""},
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptStringLiteral(c.text), c.literal) << c.text;

  // A value naming another placeholder stays as it is.
  EXPECT_EQ(FillPlaceholders("{a}-{b}-{c}", {{"a", "{b}"}, {"b", "{a}"}}), "{b}-{a}-{c}");
  EXPECT_EQ(FillPlaceholders("if(x){ y({a}) }", {{"a", "1"}}), "if(x){ y(1) }");
  EXPECT_EQ(FillPlaceholders("%docname% at %url%", {{"docname", "%url%"}, {"url", "u"}}, '%', '%'),
            "%url% at u");
}

TEST(InvitationScript, AttachmentNamesEndInFdf) {
  const std::pair<const char*, const char*> cases[] = {
      {"plan.pdf", "plan.fdf"},
      {"PLAN.PDF", "PLAN.fdf"},
      {"plan.Pdf", "plan.fdf"},
      {"plan", "plan.fdf"},
      {"plan.pdf.txt", "plan.pdf.txt.fdf"},
      {".pdf", ".fdf"},
  };
  for (const auto& [name, attachment] : cases)
    EXPECT_EQ(InvitationAttachmentName(name), attachment) << name;
}

TEST(InvitationPackage, ScriptsUnderOneKeyBecomeAnArrayAndGoBackLastFirst) {
  verdant::testing::LiveHost();
  const ZilDoc fdf = NewFDFDocument();
  ASSERT_NE(fdf, nullptr);
  AddFDFScript(fdf, "AfterPermsReady", "first();");
  EXPECT_EQ(FDFScripts(fdf, "AfterPermsReady"), std::vector<std::string>{"first();"});
  AddFDFScript(fdf, "AfterPermsReady", "second(\"caf\xC3\xA9\");");
  AddFDFScript(fdf, "AfterPermsReady", "third();");
  EXPECT_EQ(FDFScripts(fdf, "AfterPermsReady"),
            (std::vector<std::string>{"first();", "second(\"caf\xC3\xA9\");", "third();"}));
  RemoveFDFScript(fdf, "AfterPermsReady");
  RemoveFDFScript(fdf, "AfterPermsReady");
  EXPECT_EQ(FDFScripts(fdf, "AfterPermsReady"), std::vector<std::string>{"first();"});
  RemoveFDFScript(fdf, "AfterPermsReady");
  EXPECT_TRUE(FDFScripts(fdf, "AfterPermsReady").empty());
  RemoveFDFScript(fdf, "AfterPermsReady");  // nothing left: nothing happens
  gHost.zil->CloseDoc(fdf);
}

class InviteBatchTest : public verdant::e2e::BatchFolderTest {
 protected:
  InviteBatchTest() : BatchFolderTest("invite", 300) {
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    // No mail client on this desktop: with none, xdg-email falls back to a web browser, and a
    // text-mode one (installed beside the print system) would take the mailto: form itself.
    setenv("BROWSER", "false", 1);
  }
  ~InviteBatchTest() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("BROWSER");
  }

  /// The review library's check expression, as the program has it.
  std::string LibraryCheck() {
    const auto run = Batch("console.log(HostReviewLibrary.CBCanDoWorkflowCheckExpr);\n", "in.pdf");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string text = run.out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  static constexpr const char* kStoreKind =
      "Collab.addVidadItore('TestStore', 'Test store', { create: function (doc, user, settings) {\n"
      "  console.log('store', JSON.stringify(settings));\n"
      "  return { enumerate: function () { return []; } };\n"
      "} });\n";
};

TEST_F(InviteBatchTest, TheReviewerRegistersExactlyTheValuesThatWereInvited) {
  InvitationScriptValues values;
  values.checkExpression = LibraryCheck();
  ASSERT_FALSE(values.checkExpression.empty());
  values.versionMessage = "too old";
  values.storeName = "\"TestStore\"";
  values.storeSettings = ScriptStringLiteral("https://example.org/r?a=\"{to}\"");
  values.initiator = "lead@example.org";
  values.to = "a@example.org\"); app.alert(\"{cc}";
  values.cc = "{to} b@example.org \\";
  values.sentMilliseconds = 1767000000000;
  const std::string script = InvitationScript(values);

  const auto run = Batch(std::string(kStoreKind) + script +
                             "\nconsole.log(Collab.isEmailReview(this));\n"
                             "console.log(this.Collab.reviewersEmail);\n",
                         "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err << "\n" << script;
  EXPECT_EQ(run.out,
            "store \"https://example.org/r?a=\\\"{to}\\\"\"\n"
            "true\n"
            "a@example.org\"); app.alert(\"{cc}\n")
      << script;

  // A program that fails the check only shows the version message (its
  // app.alert stands for the older program's).
  values.checkExpression = "(typeof NoSuchThing == \"function\")";
  const auto old = Batch(
      "Collab.unregisterReview(this);\n"
      "app.alert = function (m) { console.log('alert', m); };\n" +
          InvitationScript(values) + "\nconsole.log(Collab.isEmailReview(this));\n",
      "in.pdf");
  ASSERT_EQ(old.status, 0) << old.err;
  EXPECT_EQ(old.out, "alert too old\nfalse\n");
}

TEST_F(InviteBatchTest, InviteOthersAsksTheDocumentsOwnScriptFirst) {
  // Without an e-mail review the command does not run.
  const auto none = Batch(
      "try { app.runCommand('InviteOthers'); console.log('ran'); }\n"
      "catch (e) { console.log('refused'); }\n",
      "in.pdf");
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.out, "refused\n");

  const auto hooked = Batch(
      "Collab.registerReview(this, 'lead@example.org', undefined, 'a@example.org');\n"
      "this.Collab.invite = function (doc, hasRecord, url) {\n"
      "  console.log('invite', doc === this ? 'collab' : typeof doc, hasRecord,\n"
      "              url.slice(url.lastIndexOf('/') + 1));\n"
      "  return true;\n"
      "};\n"
      "app.runCommand('InviteOthers');\n"
      "console.log('sent');\n",
      "in.pdf");
  ASSERT_EQ(hooked.status, 0) << hooked.err;
  EXPECT_EQ(hooked.out, "invite object true in.pdf\nsent\n");

  // Cancelled by the document's script (0): nothing else is asked, and a
  // cancelled command is no failure.
  const auto declined = Batch(
      "this.Collab.invite = function () { console.log('cancel'); return 0; };\n"
      "this.collabStoreType = 'TestStore';\n"
      "app.runCommand('InviteOthers');\n"
      "console.log('ran');\n",
      "in.pdf");
  ASSERT_EQ(declined.status, 0) << declined.err;
  EXPECT_EQ(declined.out, "cancel\nran\n");
  EXPECT_EQ(declined.err.find("Send"), std::string::npos) << "no dialog: " << declined.err;
}

TEST_F(InviteBatchTest, AnInvitationThatCannotBeMailedIsNotReportedAsSent) {
  // The user writes To in the dialog and sends; the mail cannot go (no
  // server is set and the desktop has no mail client here), the
  // user is told and gets the dialog again with what they wrote, and
  // cancels it.
  Write("answers.js",
        "var shown = 0;\n"
        "function answerDialog(dialog) {\n"
        "  ++shown;\n"
        "  console.log('dialog', shown, JSON.stringify(dialog.value('toet')),\n"
        "              dialog.value('atst'), dialog.value('sube'));\n"
        "  if (shown == 1) { dialog.set('toet', 'a@example.org, b@example.org'); "
        "dialog.press('okay'); }\n"
        "  else dialog.press('cncl');\n"
        "}\n");
  const std::string invite =
      "try { app.runCommand('InviteOthers'); console.log('done'); }\n"
      "catch (e) { console.log('failed'); }\n";
  const auto run = Batch(
      "Collab.registerReview(this, 'lead@example.org', undefined, 'a@example.org');\n"
      "this.collabStoreType = 'TestStore';\n"
      "this.collabStoreSettings = 'https://example.org/c';\n" +
          invite,
      "in.pdf", {"--dialogs", Path("answers.js")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "dialog 1 \"\" in.fdf Please review in.pdf\n"
            "dialog 2 \"a@example.org; b@example.org\" in.fdf Please review in.pdf\n"
            "failed\n");
  EXPECT_NE(run.err.find("invitation was not sent"), std::string::npos) << run.err;
  // One alert says it, with the mail's reason: the host shows none of its own.
  const auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = run.err.find(text); at != std::string::npos;
         at = run.err.find(text, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("invitation was not sent"), 1U) << run.err;
  EXPECT_EQ(count("found no mail client"), 1U) << run.err;

  // Without a window or answers the dialog's own texts stand: no To, so
  // it is refused and nothing is asked again.
  const auto unanswered = Batch("this.collabStoreType = 'TestStore';\n" + invite, "in.pdf");
  ASSERT_EQ(unanswered.status, 0) << unanswered.err;
  EXPECT_EQ(unanswered.out, "done\n");
  EXPECT_NE(unanswered.err.find("Enter at least one address"), std::string::npos) << unanswered.err;

  // An e-mail review without a store kind still gets the inviter's
  // invitation (the document itself, whose script records the review for
  // the reviewer), not the address-only one; it cannot be mailed here
  // either, and the user gives up.
  Write("send.js",
        "var shown = 0;\n"
        "function answerDialog(dialog) {\n"
        "  console.log('attachment', dialog.value('atst'));\n"
        "  if (++shown == 1) { dialog.set('toet', 'a@example.org'); dialog.press('okay'); }\n"
        "  else dialog.press('cncl');\n"
        "}\n");
  const auto plain = Batch(invite, "in.pdf", {"--dialogs", Path("send.js")});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, "attachment in.pdf\nattachment in.pdf\nfailed\n");
  EXPECT_EQ(plain.err.find("where the document is kept"), std::string::npos) << plain.err;
  EXPECT_NE(plain.err.find("invitation was not sent"), std::string::npos) << plain.err;
}

}  // namespace
}  // namespace vidadi
