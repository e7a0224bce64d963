// The Conduit table's connections, through the served table.
#include <gtest/gtest.h>

#include "host/net/conduit_service.h"
#include "host/runtime/core/host_errors.h"
#include "host/tables/served_tables.h"

namespace {

using namespace verdant;

// Drives a connection through its whole life in the served table: refused before Initialize,
// opened, configured, closed, and dropped by Terminate. Settings go in through the table by
// connection number and are read back from the HttpConnection behind that number.
const ConduitTable& Conduit() { return ConduitServed().table; }

TEST(Conduit, ConnectionsKeepTheirSettingsUntilClosed) {
  const StHostFrame frame;
  // Other tests in the process may have started the table, so it is stopped first to make the next
  // call fail.
  Conduit().Terminate();
  EXPECT_THROW(Conduit().OpenConnection("agent", nullptr, 0), HostError);  // not started
  Conduit().Initialize();
  const char* const types[] = {"text/xml", "*/*", nullptr};
  const std::int32_t first = Conduit().OpenConnection("agent/1", types, 5);
  const std::int32_t second = Conduit().OpenConnection(nullptr, nullptr, 0);
  ASSERT_GT(first, 0);
  ASSERT_NE(second, first);
  // A lambda without captures converts to a plain function pointer, so the stored proc can be
  // compared with it below.
  const ConduitAuthProc login = [](const char*, const char*, char**, char**, std::int32_t, void*,
                                   void*) { return false; };
  Conduit().EnableAuthentication(first, true);
  Conduit().SetAuthenticationProc(first, login);
  // This switch belongs to the proxy's login: the proxy is enabled below while its proc stays
  // null, as the proc above went to the server's.
  Conduit().EnableAuthentication2(first, true);
  Conduit().SetAutomaticCookies(first, false);
  const ConduitTimeouts timeouts{sizeof(ConduitTimeouts), 1000, 2000};
  Conduit().SetTimeouts(first, &timeouts);
  EXPECT_THROW(Conduit().SetTimeouts(first, nullptr), HostError);

  const HttpConnection& connection = HttpConnectionOf(first);
  EXPECT_EQ(connection.userAgent(), "agent/1");
  EXPECT_EQ(connection.acceptTypes(), (std::vector<std::string>{"text/xml", "*/*"}));
  EXPECT_TRUE(connection.server().enabled);
  EXPECT_EQ(connection.server().proc, login);
  EXPECT_TRUE(connection.proxy().enabled);
  EXPECT_EQ(connection.proxy().proc, nullptr);
  EXPECT_FALSE(connection.automaticCookies());
  EXPECT_EQ(connection.connectTimeoutMs(), 1000u);
  EXPECT_EQ(connection.transferTimeoutMs(), 2000u);

  Conduit().CloseConnection(first);
  Conduit().CloseConnection(first);  // a second close is ignored
  try {
    Conduit().SetQuiet(first, true);
    ADD_FAILURE() << "a closed connection took a setting";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), kErrBadParameter);
    EXPECT_NE(error.detail().find(std::to_string(first)), std::string::npos);
  }
  // The second connection was left open, and Terminate is what drops it.
  EXPECT_EQ(OpenHttpConnectionCount(), 1u);
  Conduit().Terminate();
  EXPECT_EQ(OpenHttpConnectionCount(), 0u);
}

}  // namespace
