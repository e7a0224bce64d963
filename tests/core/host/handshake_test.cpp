// The handshake and imports against the real host, with the host's tables
// changed per test: version ladder, missing tables, the quit notification.
#include <gtest/gtest.h>

#include <vector>

#include "core/host/conduit_connections.h"
#include "core/host/host_tables.h"
#include "core/host/plugin_handshake.h"
#include "host/net/conduit_service.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/notification_center.h"
#include "host/runtime/core/resource_files.h"
#include "host/runtime/core/table_registry.h"
#include "host/tables/served_tables.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_lifecycle.h"
#include "tests/support/live_host.h"

namespace {

using verdant::PluginLoader;
using verdant::ServedEntry;
using verdant::VersionReport;
using verdant::testing::ScopedTableChange;
using vidadi::gHost;

// Loads the plug-in again and again into the real host while single host tables are hidden,
// replaced or withdrawn, and checks how far each load gets. A load passes through handshake,
// import and initialisation, and the text of loader.failure() tells which stage refused. The table
// changes last for a scope, while gHost and the host's registries outlive a test. SetUp therefore
// serves all tables again, sends the quit notice and empties gHost before each test.
class HandshakeTest : public ::testing::Test {
 protected:
  // Each test loads the plug-in afresh: it starts from no tables, and the
  // host's quit closes what an earlier load opened.
  void SetUp() override {
    verdant::testing::ServeAllHostTables();
    verdant::Notify(VerdNotice{.number = VerdNotification::kAppWillQuit});
    gHost = {};
  }
  static PluginLoader NewLoader() {
    return PluginLoader(&VerdPluginMain, verdant::testing::PluginTestBundle(),
                        "Vidadi (linked in)");
  }
};

TEST_F(HandshakeTest, EntryAnswersTheSmallerHandshakeVersion) {
  struct Case {
    std::uint32_t host, answered;
  };
  // The answer is the smaller of the host's version and 0x20000: 0x30000 is answered with 0x20000,
  // and 0x10000 with itself.
  for (const Case c : {Case{0x30000, 0x20000}, Case{0x20000, 0x20000}, Case{0x10000, 0x10000}}) {
    std::uint32_t answered = 0;
    PluginSetupProc setup = nullptr;
    PluginMainData data{};
    EXPECT_TRUE(VerdPluginMain(c.host, &answered, &setup, &data));
    EXPECT_EQ(answered, c.answered);
    EXPECT_NE(setup, nullptr);
  }
  PluginSetupData setupData{0x10000, nullptr, &verdant::CoreServed().table, nullptr};
  EXPECT_FALSE(vidadi::PluginHandshake(0x10000, &setupData));
  // Correcting the version in the structure is not enough, because the version passed as argument
  // is still 0x10000.
  setupData.handshakeVersion = kPluginHandshakeVersion;
  EXPECT_FALSE(vidadi::PluginHandshake(0x10000, &setupData));
}

TEST_F(HandshakeTest, TableWithAnUntoldVersionKeepsTheFirstLadderVersion) {
  // The replacement is served at 0x80000 but does not tell its version, so the plug-in can only
  // record the version it asked for.
  const ScopedTableChange hidden(ServedEntry{
      "VerdView", 0x80000, verdant::VerdViewServed().header(), {}, VersionReport::kHides});
  PluginLoader loader = NewLoader();
  ASSERT_TRUE(loader.Load()) << loader.failure();
  EXPECT_EQ(gHost.verdView.table, &verdant::VerdViewServed().table);
  // This is the version of the request that succeeded, not the 0x80000 the table was registered
  // with.
  EXPECT_EQ(gHost.verdView.version, 0x50001u);
  loader.Unload();
}

// The table server takes a plain function without captures, so the record of requests has to live
// outside the test.
std::vector<std::uint32_t> gAskedVersions;
const VerdTableHeader* RecordAndRefuse(VerdTableServer, std::uint32_t version) {
  gAskedVersions.push_back(version);
  return nullptr;
}

TEST_F(HandshakeTest, MissingCoreTableWalksTheLadderDownToItsRequiredVersion) {
  // "Zil" is served by a provider that records what it is asked for.
  const ScopedTableChange withdrawn("Zil");
  // The real "Zil" must be withdrawn first, so that requests reach this provider alone.
  verdant::NewTableServer(verdant::InternAtom("Zil"),
                          verdant::WrapCallback(nullptr, ToVerdProc(&RecordAndRefuse)));
  PluginLoader loader = NewLoader();
  EXPECT_FALSE(loader.Load());
  EXPECT_NE(loader.failure().find("refused the handshake"), std::string::npos);
  // One failed import makes three requests, ending at 0x50000. After the last refusal both table
  // and version stay empty.
  EXPECT_EQ(gAskedVersions, (std::vector<std::uint32_t>{0x50000, 0x50001, 0x50000}));
  EXPECT_EQ(gHost.zil.table, nullptr);
  EXPECT_EQ(gHost.zil.version, 0u);
  EXPECT_NE(gHost.core.table, nullptr);  // earlier rows stay stored
}

TEST_F(HandshakeTest, OldSupportTableSendsImportsThroughTheLadder) {
  // A support table that tells 0x5FFFF cannot be imported at 0x70000.
  const ScopedTableChange old(ServedEntry{
      "VerdSupport", 0x5FFFF, verdant::VerdSupportServed().header(), {}, VersionReport::kTells});
  PluginLoader loader = NewLoader();
  EXPECT_FALSE(loader.Load());
  EXPECT_EQ(gHost.support.table, nullptr);
  EXPECT_EQ(gHost.zil.table, nullptr);  // no import was tried after it
}

TEST_F(HandshakeTest, MissingRequiredTablesStopTheImports) {
  // Earlier loads may have left handlers registered, so the count is compared with this starting
  // value and not with zero.
  const std::size_t quitHandlers =
      verdant::NotificationHandlerCount(VerdNotification::kAppWillQuit);
  for (const char* name : {"WebLink", "Conduit", "Forms", "CoreTool", "VerdViewUserInterface"}) {
    SCOPED_TRACE(name);
    // The change ends with each pass of the loop, so only one table is missing at a time and the
    // failure can be put down to it.
    const ScopedTableChange withdrawn(name);
    PluginLoader loader = NewLoader();
    EXPECT_FALSE(loader.Load());
    EXPECT_NE(loader.failure().find("refused to import"), std::string::npos) << loader.failure();
  }
  // None of them got as far as the quit notification.
  EXPECT_EQ(verdant::NotificationHandlerCount(VerdNotification::kAppWillQuit), quitHandlers);
}

TEST_F(HandshakeTest, InitRequiresTheScriptEngineTable) {
  const ScopedTableChange withdrawn("QSHFT");
  PluginLoader loader = NewLoader();
  EXPECT_FALSE(loader.Load());
  EXPECT_NE(loader.failure().find("refused to initialise"), std::string::npos);
  EXPECT_EQ(verdant::OpenHttpConnectionCount(), 0u);  // before any connection was opened
  // A plug-in that refused to initialise can still be unloaded.
  EXPECT_TRUE(loader.Unload());
}

TEST_F(HandshakeTest, InitOpensTheConnectionsAndQuitClosesThemOnce) {
  PluginLoader loader = NewLoader();
  ASSERT_TRUE(loader.Load()) << loader.failure();
  // This has to stop the test on failure, since the handle is looked up just below.
  ASSERT_NE(vidadi::gConnections.main, vidadi::kNoConnection);
  // The count includes the main connection as well as the further ones.
  EXPECT_EQ(verdant::OpenHttpConnectionCount(), 4u);
  const verdant::HttpConnection& main = verdant::HttpConnectionOf(vidadi::gConnections.main);
  EXPECT_EQ(main.userAgent(), "Mozilla/3.0 (compatible; Verdant Vidadi 8.0)");
  EXPECT_EQ(main.acceptTypes(), std::vector<std::string>{"*/*"});
  EXPECT_EQ(main.flags(), 5u);
  EXPECT_FALSE(main.quiet());
  EXPECT_EQ(main.transferTimeoutMs(), 0u);  // the main connection keeps no time-outs
  for (std::size_t i = 0; i < vidadi::kFurtherConnectionCount; ++i) {
    const verdant::HttpConnection& further =
        verdant::HttpConnectionOf(vidadi::gConnections.further[i]);
    EXPECT_TRUE(further.quiet());
    // Of the further connections, only the one at index 2 does without automatic cookies.
    EXPECT_EQ(further.automaticCookies(), i != 2);
    // Both time-outs are 300000 milliseconds, which is five minutes.
    EXPECT_EQ(further.connectTimeoutMs(), 300000u);
    EXPECT_EQ(further.transferTimeoutMs(), 300000u);
  }

  // The second notice finds everything closed already and must do no harm.
  for (int twice = 0; twice < 2; ++twice)
    verdant::Notify(VerdNotice{.number = VerdNotification::kAppWillQuit});
  EXPECT_EQ(verdant::OpenHttpConnectionCount(), 0u);
  EXPECT_FALSE(verdant::ConduitRunning());
  // Quitting also clears the stored table, so conduit calls must not be made through gHost after
  // this point.
  EXPECT_EQ(gHost.conduit.table, nullptr);
  for (const std::int32_t further : vidadi::gConnections.further)
    EXPECT_EQ(further, vidadi::kNoConnection);
  // Unloading still succeeds after the quit notice has done the closing.
  EXPECT_TRUE(loader.Unload());
}

}  // namespace
