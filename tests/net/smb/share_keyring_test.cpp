// A share mounted with the password the Secret Service keeps for its
// server: gnome-keyring and gvfs on one private session bus, a real smbd.
// (A program of its own: the process keeps its first session bus.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "net/credentials/internet_credential.h"
#include "net/smb/share_connection.h"
#include "net/uri/uri.h"
#include "tests/net/smb/smb_peers.h"
#include "tests/support/keyring_session.h"
#include "tests/support/peer_required.h"

namespace vidadi::smb {
namespace {

namespace fs = std::filesystem;
using testing::SambaPeer;

class KeyringShare : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    samba_ = SambaPeer::Start(why_).release();
    if (samba_ != nullptr) desktop_ = testing::DesktopSession::Start(why_).release();
    if (desktop_ != nullptr)
      keyring_ = verdant::testing::KeyringSession::StartOnCurrentBus(why_).release();
  }
  static void TearDownTestSuite() {
    delete keyring_;
    keyring_ = nullptr;
    delete desktop_;
    desktop_ = nullptr;
    delete samba_;
    samba_ = nullptr;
  }
  void SetUp() override {
    if (keyring_ == nullptr) VIDADI_PEER_MISSING(why_);
  }

  static SambaPeer* samba_;
  static testing::DesktopSession* desktop_;
  static verdant::testing::KeyringSession* keyring_;
  static std::string why_;
};
SambaPeer* KeyringShare::samba_ = nullptr;
testing::DesktopSession* KeyringShare::desktop_ = nullptr;
verdant::testing::KeyringSession* KeyringShare::keyring_ = nullptr;
std::string KeyringShare::why_;

TEST_F(KeyringShare, TheKeychainsPasswordMountsTheShare) {
  const std::string url = samba_->Url("/kept/report.pdf");
  // Nothing in the keychain yet: the server asks for a login.
  {
    NetworkRequest request{url, {}};
    try {
      const NetworkShareConnection connection(request);
      ADD_FAILURE() << "mounted without a password";
    } catch (const CUriConnectionException& refused) {
      EXPECT_EQ(refused.status(), 401);
    }
  }
  InternetCredential stored(URI(samba_->Url("/"), 1), "smb");
  stored.account = SambaPeer::User();
  stored.password = SambaPeer::kPassword;
  stored.Store();

  NetworkRequest request{url, {}};
  const NetworkShareConnection connection(request);
  EXPECT_TRUE(connection.localPath().starts_with(desktop_->FuseFolder().string()))
      << connection.localPath();
  fs::create_directories(fs::path(connection.localPath()).parent_path());
  std::ofstream(connection.localPath()) << "%PDF-1.4 kept";
  EXPECT_TRUE(fs::exists(samba_->shareFolder() / "kept" / "report.pdf"));
  EXPECT_TRUE(stored.Remove());
}

}  // namespace
}  // namespace vidadi::smb
