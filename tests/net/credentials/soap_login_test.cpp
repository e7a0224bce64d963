// The login procedure of the script connections looks in the keychain
// first, by scheme, before it asks.
#include <gtest/gtest.h>

#include "core/host/host_tables.h"
#include "net/credentials/internet_credential.h"
#include "soap/request/soap_authenticate.h"
#include "tests/support/keyring_session.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

TEST(ScriptLogin, UsesTheKeychainItemOfTheRequestsScheme) {
  std::string why;
  const auto session = verdant::testing::KeyringSession::Start(why);
  if (!session) VIDADI_PEER_MISSING(why);
  verdant::testing::LiveHost();
  InternetCredential stored("reviews.vidadi.example:8443", "Reviews", kProtocolHTTP, "https");
  stored.account = "ann";
  stored.password = "kept";
  stored.Store();

  char* user = nullptr;
  char* password = nullptr;
  char https[] = "https";
  ASSERT_TRUE(soap::SOAPAuthenticate("reviews.vidadi.example:8443", "Reviews", &user, &password, 1,
                                     https, nullptr));
  EXPECT_STREQ(user, "ann");
  EXPECT_STREQ(password, "kept");
  gHost.support->Free(user);
  gHost.support->Free(password);
  // Over plain http the item is not offered; with no prompt to ask, no login.
  char http[] = "http";
  user = password = nullptr;
  EXPECT_FALSE(soap::SOAPAuthenticate("reviews.vidadi.example:8443", "Reviews", &user, &password, 1,
                                      http, nullptr));
  EXPECT_EQ(user, nullptr);
  stored.Remove();
}

}  // namespace
}  // namespace vidadi
