// Keychain credentials against a real gnome-keyring in a private session bus.
#include <gtest/gtest.h>

#include "net/credentials/internet_credential.h"
#include "net/runtime/pr_exception.h"
#include "tests/support/keyring_session.h"

namespace vidadi {
namespace {

using verdant::testing::KeyringSession;

// First in the file: the bus connection is made once per process, and a
// failed one is not kept.
TEST(KeychainWithoutSecretService, FindsNothingAndRefusesToStore) {
  // Stays in scope for the whole test, so both the lookup and the store run without a session bus.
  const verdant::testing::NoSessionBus noBus;
  InternetCredential credential(URI("https://reviews.vidadi.example/x"), "");
  credential.account = "ann";
  credential.password = "s3cret";
  // A lookup reports the missing service as "nothing found", while storing throws, since a
  // credential silently not kept would mislead the caller.
  EXPECT_FALSE(credential.Find());
  try {
    credential.Store();
    // Reached only when Store returns normally; without it a missing exception would let the test
    // pass.
    ADD_FAILURE() << "stored without a Secret Service";
  } catch (const PRException& error) {
    EXPECT_STREQ(error.Text(), "Unable to create new credential");
  }
}

class Keychain : public ::testing::Test {
 protected:
  // One keyring serves the whole suite. release() hands it to the raw static pointer, which
  // TearDownTestSuite deletes; on failure why_ carries the reason to SetUp.
  static void SetUpTestSuite() { session_ = KeyringSession::Start(why_).release(); }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  void SetUp() override {
    if (session_ == nullptr) VIDADI_PEER_MISSING(why_);
  }

  static KeyringSession* session_;
  static std::string why_;
};

KeyringSession* Keychain::session_ = nullptr;
std::string Keychain::why_;

TEST_F(Keychain, OneItemPerServerDomainProtocolAndScheme) {
  InternetCredential stored(URI("https://Reviews.vidadi.example:8443/a"), "Reviews");
  // The host is lowercased and the port kept, so differently typed URLs of one server share an
  // item.
  EXPECT_EQ(stored.server, "reviews.vidadi.example:8443");
  // An https URI also has protocol HTTP, so the protocol alone cannot tell TLS from plain http;
  // the scheme has to be part of the lookup as well.
  EXPECT_EQ(stored.protocol, kProtocolHTTP);
  stored.account = "ann";
  stored.password = "first";
  stored.Store();
  // The account is not part of what identifies an item, so storing "bob" overwrites "ann" instead
  // of adding a second login.
  stored.account = "bob";
  stored.password = "second";
  stored.Store();  // replaces: still one item

  // Another path and another case of the host must still reach the same item.
  InternetCredential found(URI("https://reviews.vidadi.example:8443/other"), "Reviews");
  ASSERT_TRUE(found.Find());
  EXPECT_EQ(found.account, "bob");
  EXPECT_EQ(found.password, "second");
  EXPECT_TRUE(found.Exists());

  // A password kept for TLS is not handed to the same server over http.
  InternetCredential plain(URI("http://reviews.vidadi.example:8443/a"), "Reviews");
  EXPECT_FALSE(plain.Find());
  InternetCredential otherDomain(URI("https://reviews.vidadi.example:8443/a"), "Elsewhere");
  EXPECT_FALSE(otherDomain.Find());

  // The first removal succeeds and the second finds nothing, which also proves that the two stores
  // above left a single item.
  EXPECT_TRUE(found.Remove());
  EXPECT_FALSE(found.Remove());
  EXPECT_FALSE(InternetCredential(URI("https://reviews.vidadi.example:8443/"), "Reviews").Find());
}

TEST_F(Keychain, SharesAreTheDomainOfSMBCredentials) {
  InternetCredential share(URI("smb://files.vidadi.example/Reviews/2026/x.pdf"), "WORKGROUP");
  EXPECT_EQ(share.protocol, kProtocolSMB);
  // The first path segment becomes the domain and displaces the "WORKGROUP" passed in; a URI
  // without a path, as on the next line, keeps the passed one.
  EXPECT_EQ(share.domain, "Reviews");
  EXPECT_EQ(InternetCredential(URI("smb://files.vidadi.example"), "WORKGROUP").domain, "WORKGROUP");
  share.account = "carol";
  share.password = "pw";
  share.loginDomain = "OFFICE";
  share.Store();
  // "/Reviews/2026/x.pdf" and "/Reviews/" both reduce to the share "Reviews", so the deeper path
  // does not matter here.
  InternetCredential again(URI("smb://files.vidadi.example/Reviews/"), "WORKGROUP");
  ASSERT_TRUE(again.Find());
  EXPECT_EQ(again.account, "carol");
  EXPECT_EQ(again.loginDomain, "OFFICE");  // the share logs in to it
  // Kept again without one, it has none.
  again.loginDomain.clear();
  // Storing must also clear the old login domain on the item; leaving it untouched would bring
  // "OFFICE" back in the lookup below.
  again.Store();
  InternetCredential plain(URI("smb://files.vidadi.example/Reviews/"), "WORKGROUP");
  ASSERT_TRUE(plain.Find());
  EXPECT_EQ(plain.loginDomain, "");
  // The keyring is shared by the suite, so the item is taken out again.
  again.Remove();
}

TEST(AuthInfo, RoundTripsAndNeverThrows) {
  InternetCredential credential("server", "", kProtocolHTTP, "https");
  credential.account = "ann";
  credential.password = "pass word";
  const std::string info = credential.AuthInfo();
  InternetCredential back("server", "", kProtocolHTTP, "https");
  back.FromAuthInfo(info);
  EXPECT_EQ(back.account, "ann");
  EXPECT_EQ(back.password, "pass word");
  credential.account.clear();
  // The decoded form is account, NUL, password. With no account the bytes are 0x00 and then "p"
  // (0x70): the first six bits are 0, giving "A", and the next six are 000111, or 7, giving "H".
  EXPECT_TRUE(credential.AuthInfo().starts_with("AH"));  // a NUL first
  // `back` still holds the login read above, so bad input must empty both fields and not merely
  // leave them alone.
  back.FromAuthInfo("not base64 at all!");
  EXPECT_EQ(back.account, "");
  EXPECT_EQ(back.password, "");
}

}  // namespace
}  // namespace vidadi
