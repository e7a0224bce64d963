// The plug-in loaded into the real host: handshake, imports and exports.
#include "tests/support/live_host.h"

#include <gtest/gtest.h>

#include "comments_table.h"
#include "core/host/host_tables.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/table_registry.h"
#include "jszdm_table.h"
#include "soap_table.h"

namespace {

using vidadi::gHost;

// Checks the plug-in as loaded into the real host: which tables it received, which it offers in
// return, and what it registered while starting. Every test calls LiveHost() and then reads gHost
// or asks the host's registry directly, as any other client would. What a test sets in the host or
// plug-in could reach later tests, so callbacks are cleared, texts destroyed and the current
// resource file checked.
TEST(LiveHost, LoadsThePluginAndFillsItsTables) {
  verdant::testing::LiveHostSession& host = verdant::testing::LiveHost();
  EXPECT_TRUE(host.plugin().loaded());
  EXPECT_EQ(host.plugin().name(), "Vidadi");
  EXPECT_EQ(gHost.extension, host.plugin().extension());
  // The tables have different types, so each is reduced to its common header to be tested in one
  // loop.
  for (const VerdTableHeader* table :
       {TableHeaderOf(gHost.core.table), TableHeaderOf(gHost.support.table),
        TableHeaderOf(gHost.zil.table), TableHeaderOf(gHost.pdModel.table),
        TableHeaderOf(gHost.verdView.table), TableHeaderOf(gHost.sxExtra.table),
        TableHeaderOf(gHost.coreTool.table), TableHeaderOf(gHost.verdViewUI.table),
        TableHeaderOf(gHost.forms.table), TableHeaderOf(gHost.conduit.table),
        TableHeaderOf(gHost.webLink.table), TableHeaderOf(gHost.qshft.table),
        TableHeaderOf(gHost.newerVerdView.table)})
    EXPECT_TRUE(vidadi::IsPresent(table));
  EXPECT_EQ(gHost.core.version, kCoreVersion);
  EXPECT_EQ(gHost.support.version, kVerdSupportVersion);
  EXPECT_EQ(gHost.verdView.version, 0x80000u);  // the host serves the newer viewer table
  EXPECT_EQ(gHost.coreTool.version, kCoreToolVersion);
}

TEST(LiveHost, OptionalTablesTheHostDoesNotServeStayAbsent) {
  verdant::testing::LiveHost();
  // These tables are optional, so code using them must test the pointer before calling through it.
  for (const VerdTableHeader* table : {gHost.movie.table, gHost.hearthPriv.table, gHost.feat.table,
                                       gHost.flatbed.table, gHost.verdSpider.table})
    EXPECT_EQ(table, nullptr);
  // "Strongbox" is served for its digests.
  EXPECT_NE(gHost.strongbox.table, nullptr);
  // "SendMail" is served: mail goes over SMTP or to the desktop's client.
  EXPECT_NE(gHost.sendMail.table, nullptr);
  // "XFA" is served for its WSDL reading; no document is ever dynamic here.
  ASSERT_NE(gHost.xfa.table, nullptr);
  // The call also shows that a null document is accepted and answered with false.
  EXPECT_FALSE(gHost.xfa->IsDynamicDocument(nullptr));
  // The host draws annotation appearances into page pictures.
  EXPECT_NE(gHost.digSigPriv.table, nullptr);
}

TEST(LiveHost, ImportsItsOwnSoapTableBack) {
  verdant::testing::LiveHost();
  // The plug-in serves this table itself and gets it back through the host like any other import.
  ASSERT_NE(gHost.soap.table, nullptr);
  EXPECT_EQ(gHost.soap->count, kSoapSelectorCount);
  EXPECT_EQ(gHost.soap.version, kSoapTableVersion);
}

// Asks the host's registry directly, without gHost, and views the result as a selector table. The
// name must therefore belong to a table of that layout. The result is null when the version is not
// served.
const VerdSelectorTable* ImportSelectorTable(const char* name, std::uint32_t version) {
  return reinterpret_cast<const VerdSelectorTable*>(
      verdant::ImportTable(verdant::InternAtom(name), version));
}

TEST(LiveHost, ExportedTablesAnswerOnlyTheirVersionAndAreBuiltOnce) {
  verdant::testing::LiveHost();
  // A version other than the served one gets no table at all.
  EXPECT_EQ(ImportSelectorTable(kCommentsTableName, 0x10001), nullptr);
  const VerdSelectorTable* comments =
      ImportSelectorTable(kCommentsTableName, kCommentsTableVersion);
  ASSERT_NE(comments, nullptr);
  // The same pointer comes back, so a second import shares the table instead of building another.
  EXPECT_EQ(ImportSelectorTable(kCommentsTableName, kCommentsTableVersion), comments);
  EXPECT_EQ(comments->count, kCommentsSelectorCount);
  EXPECT_NE(comments->selectors[kCommentsSetClientCallback], nullptr);
  EXPECT_NE(comments->selectors[kCommentsClearClientCallback], nullptr);

  const VerdSelectorTable* jszdm = ImportSelectorTable(kJSZDMTableName, kJSZDMTableVersion);
  ASSERT_NE(jszdm, nullptr);
  // The count is checked first because the lines below index into the selectors.
  ASSERT_EQ(jszdm->count, kJSZDMSelectorCount);
  // Slots 1 and 2 are empty although they lie within the count, so a caller must test a selector
  // before using it.
  EXPECT_EQ(jszdm->selectors[1], nullptr);
  EXPECT_EQ(jszdm->selectors[2], nullptr);
}

TEST(LiveHost, ClientCallbackPairThroughTheCommentsTable) {
  verdant::testing::LiveHost();
  const VerdSelectorTable* comments =
      ImportSelectorTable(kCommentsTableName, kCommentsTableVersion);
  ASSERT_NE(comments, nullptr);
  // A selector holds a wrapped callback, not a function address. CallbackProc unwraps it, and the
  // signature given here must match the function behind it.
  const auto set = FromVerdProc<bool(CommentsClientProc, void*)>(
      gHost.core->CallbackProc(comments->selectors[kCommentsSetClientCallback]));
  const auto clear = FromVerdProc<bool(CommentsClientProc, void*)>(
      gHost.core->CallbackProc(comments->selectors[kCommentsClearClientCallback]));
  const CommentsClientProc proc = [](void*) {};
  // Only the addresses of these two variables matter: they serve as two different data words for
  // the same procedure.
  int data = 0;
  int other = 0;
  ASSERT_TRUE(set(proc, &data));
  EXPECT_FALSE(set(proc, &other));    // a second pair is refused
  EXPECT_FALSE(clear(proc, &other));  // a different data word leaves the pair stored
  EXPECT_TRUE(clear(proc, &data));
  // Setting succeeds with the other data word, which proves that the matching clear emptied the
  // slot.
  EXPECT_TRUE(set(proc, &other));
  // Clearing again leaves no callback that points at a local variable of this test.
  EXPECT_TRUE(clear(proc, &other));
}

}  // namespace

#include "host/script/script_registrations.h"

namespace {

TEST(LiveHost, InitRegistersThePluginsScriptStringTables) {
  verdant::testing::LiveHost();
  const auto& kept = verdant::ScriptRegistrations::Instance();
  for (const char* table : {"VidadiString", "SOAPString"}) {
    // A missing table must stop the test, because the next line follows the pointer.
    ASSERT_NE(kept.StringTable(table), nullptr) << table;
    EXPECT_NE(kept.StringTable(table)->provider, nullptr);
  }
}

}  // namespace

#include "plugin/script_strings.h"

namespace {

TEST(LiveHost, ScriptStringsComeFromThePluginResources) {
  verdant::testing::LiveHost();
  // The test owns this text and destroys it at the end.
  SXText text = gHost.sxExtra->NewText();
  // Loading a string switches to the plug-in's resources, so the current file is noted to check
  // that it is put back.
  const std::int16_t before = gHost.support->CurrentResourceFile();
  ASSERT_TRUE(vidadi::LoadScriptString("IDS_REAL_VERSION", text, nullptr));
  EXPECT_EQ(gHost.support->CurrentResourceFile(), before);  // restored after the load
  // The bytes are a separate buffer that the caller releases with the host's Free, apart from the
  // text itself.
  char* bytes = gHost.sxExtra->TextPDFBytes(text, nullptr);
  EXPECT_STREQ(bytes, VIDADI_TEST_VERSION);
  gHost.support->Free(bytes);
  gHost.sxExtra->DestroyText(text);
}

}  // namespace
