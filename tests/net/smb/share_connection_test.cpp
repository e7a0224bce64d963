// SMB shares against a real smbd, mounted in user space through GIO and
// gvfs as the desktop does: logins refused and accepted, a mounted share
// found again, paths that leave the share, a server that is not there, and
// paths on the mount turned back into smb:// URLs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "net/smb/mounted_volumes.h"
#include "net/smb/network_folder_url.h"
#include "net/smb/share_connection.h"
#include "tests/net/smb/smb_peers.h"
#include "tests/support/peer_required.h"

namespace vidadi::smb {
namespace {

namespace fs = std::filesystem;
using testing::SambaPeer;

// Covers the way from a share's URL to a local path and back. The first tests need no server: they
// split URLs, keep the path inside the share, and turn mount descriptions into volume records. The
// SmbShare tests then mount a live share, with one server and one desktop session for the suite,
// so a mount made by one test can still be there for the next.
TEST(NetworkFolderURL, SplitsServerShareAndRest) {
  struct Case {
    const char* url;
    bool ok;
    const char* server;
    const char* share;
    const char* rest;
  };
  // A share counts only with a slash after its name, and backslashes are read as slashes:
  // smb:\\host\share\dir\doc.pdf gives host, share and dir/doc.pdf. An empty server name or a
  // scheme such as http is refused.
  for (const Case& c :
       {Case{"smb://host/share", false, "", "", ""},
        Case{"smb://host/share/", true, "host", "share", ""},
        Case{"file://///host/share/a/b", true, "host", "share", "a/b"},
        Case{"file://localhost///host/share/x", true, "host", "share", "x"},
        Case{"smb:\\\\host\\share\\dir\\doc.pdf", true, "host", "share", "dir/doc.pdf"},
        Case{"smb://host\\share\\dir\\doc.pdf", true, "host", "share", "dir/doc.pdf"},
        Case{"smb:///share/", false, "", "", ""}, Case{"http://host/share/", false, "", "", ""}}) {
    std::string server, share, rest;
    EXPECT_EQ(SplitNetworkFolderURL(c.url, server, share, rest), c.ok) << c.url;
    // After a refusal the three output strings are not looked at, so nothing is promised about
    // them here.
    if (!c.ok) continue;
    EXPECT_EQ(server, c.server) << c.url;
    EXPECT_EQ(share, c.share) << c.url;
    EXPECT_EQ(rest, c.rest) << c.url;
  }
  const SmbURI uri("smb://server//Share/Dir", 1);
  // The doubled slash is folded and the share's name put in lower case, while the folders below it
  // keep their case: //Share/Dir becomes /share/Dir.
  EXPECT_EQ(uri.share(), "share");
  EXPECT_EQ(uri.sharePath(), "/share/Dir");
}

TEST(NetworkFolderURL, TheRestStaysInsideTheShare) {
  struct Case {
    const char* rest;
    const char* relative;  // null: refused
  };
  // Escapes are decoded before the path is judged, so %2e%2e climbs just as .. does. In a/../../x
  // the depth goes 1, 0, -1 and the path is refused, while a/b/../c.pdf never drops below the
  // share. An encoded null byte is refused because it would end a C path early. An empty result is
  // valid and means the share's root.
  for (const Case& c : {Case{"a/b/../c.pdf", "a/c.pdf"}, Case{"dir%20one/", "dir one/"},
                        Case{"../etc/passwd", nullptr}, Case{"a/../../x", nullptr},
                        Case{"%2e%2e/x", nullptr}, Case{"a%00b", nullptr}, Case{"./", ""}}) {
    std::string relative, why;
    EXPECT_EQ(RestInsideShare(c.rest, relative, why), c.relative != nullptr) << c.rest;
    if (c.relative != nullptr) {
      EXPECT_EQ(relative, c.relative) << c.rest;
    }
  }
}

TEST(MountedVolumes, FuseFoldersAndMountEntriesGiveShareURLsAndPlainPaths) {
  NetworkVolumeRecord record;
  ASSERT_TRUE(VolumeRecordFromFuseFolder(
      "/run/user/0/gvfs", "smb-share:port=21645,server=127.0.0.1,share=reviews", record));
  EXPECT_EQ(record.url, "file://127.0.0.1:21645/reviews/");
  EXPECT_EQ(record.type, "smbfs");
  EXPECT_EQ(record.localPath,
            "/run/user/0/gvfs/smb-share:port=21645,server=127.0.0.1,share=reviews/");
  ASSERT_TRUE(VolumeRecordFromFuseFolder("/g", "dav:host=example.org,prefix=%2Fdav", record));
  EXPECT_EQ(record.type, "webdav");
  // Kinds of mount that are not network shares for this purpose, sftp here and a local disk below,
  // give false; the record is read only after a true result.
  EXPECT_FALSE(VolumeRecordFromFuseFolder("/g", "sftp:host=example.org", record));
  ASSERT_TRUE(VolumeRecordFromMountEntry("cifs", "//files/docs", "/mnt/docs", record));
  EXPECT_EQ(record.url, "file://files/docs/");
  EXPECT_EQ(record.localPath, "/mnt/docs/");  // a path, not a file:// URL
  EXPECT_FALSE(VolumeRecordFromMountEntry("ext4", "/dev/sda1", "/", record));
}

class SmbShare : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    samba_ = SambaPeer::Start(why_).release();
    // Started only after the server, and taken down before it, so the session never outlives the
    // server its mounts depend on.
    if (samba_ != nullptr) desktop_ = testing::DesktopSession::Start(why_).release();
  }
  static void TearDownTestSuite() {
    delete desktop_;
    desktop_ = nullptr;
    delete samba_;
    samba_ = nullptr;
  }
  void SetUp() override {
    if (samba_ == nullptr || desktop_ == nullptr) VIDADI_PEER_MISSING(why_);
  }

  std::int32_t Mount(const std::string& url, const InternetCredential* credential,
                     NetworkRequest& request, std::string& local, std::string& network,
                     std::string& why) {
    // The same URL is put in the request and passed as the address to mount, while the request
    // itself carries values back to the caller.
    request.url = url;
    return MountShare(request, url, credential, local, network, why);
  }

  static InternetCredential Login(const std::string& password) {
    InternetCredential credential("127.0.0.1", "reviews", kProtocolSMB, "smb");
    credential.account = SambaPeer::User();
    credential.password = password;
    return credential;
  }

  static SambaPeer* samba_;
  static testing::DesktopSession* desktop_;
  static std::string why_;
};
SambaPeer* SmbShare::samba_ = nullptr;
testing::DesktopSession* SmbShare::desktop_ = nullptr;
std::string SmbShare::why_;

TEST_F(SmbShare, ALoginIsAskedRefusedThenAcceptedAndTheMountFoundAgain) {
  NetworkRequest request;
  std::string local, network, why;
  // No credentials: the server wants some, and nothing is stored.
  EXPECT_EQ(Mount(samba_->Url("/"), nullptr, request, local, network, why), 401) << why;
  // Asked with count, since indexing the map would create the very entry that must be absent.
  EXPECT_EQ(request.values.count("authinfo"), 0u);
  // Wrong ones: 401, and the refused login is handed back to the caller.
  const InternetCredential wrong = Login("wrong");
  EXPECT_EQ(Mount(samba_->Url("/"), &wrong, request, local, network, why), 401) << why;
  // The caller gets back the login that was refused, so it can tell a wrong login from none having
  // been given.
  EXPECT_EQ(request.values["authinfo"], wrong.AuthInfo());

  const InternetCredential right = Login(SambaPeer::kPassword);
  // This has to stop the test on failure, because everything after it writes below local.
  ASSERT_EQ(Mount(samba_->Url("/drafts/"), &right, request, local, network, why), 200) << why;
  EXPECT_TRUE(local.starts_with(desktop_->FuseFolder().string())) << local;
  EXPECT_TRUE(local.ends_with("/drafts/")) << local;
  EXPECT_EQ(network, "file://127.0.0.1:" + std::to_string(samba_->port()) + "/reviews/drafts/");

  // The share is mounted with our rights: what we write lands in the share.
  fs::create_directories(local);
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // server's folder is checked.
  std::ofstream(local + "doc.pdf") << "%PDF-1.4";
  EXPECT_TRUE(fs::exists(samba_->shareFolder() / "drafts" / "doc.pdf"));
  EXPECT_EQ(SmbURLOfLocalPath(local + "doc.pdf"),
            "smb://127.0.0.1:" + std::to_string(samba_->port()) + "/reviews/drafts/doc.pdf");
  // A path on no mounted share gives an empty string, not an error.
  EXPECT_EQ(SmbURLOfLocalPath("/etc/passwd"), "");

  // Mounted already: found without credentials, quickly.
  const auto start = std::chrono::steady_clock::now();
  NetworkRequest again{samba_->Url("/drafts/doc.pdf"), {}};
  // The path names a file this time, and the constructor has to find it through the existing
  // mount; the time limit guards against a second mount attempt being waited for.
  const NetworkShareConnection connection(again, nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(connection.localPath().ends_with("/drafts/doc.pdf"));
  EXPECT_EQ(connection.SmbURL(),
            "smb://127.0.0.1:" + std::to_string(samba_->port()) + "/reviews/drafts/doc.pdf");
}

TEST_F(SmbShare, BadURLsAndAbsentServersAreClearFailuresNeverHangs) {
  const InternetCredential right = Login(SambaPeer::kPassword);
  struct Case {
    std::string url;
    std::int32_t status;
    const char* reason;
  };
  // The first three fail on the URL alone, with 404 and a reason, although the login is right. The
  // last is well formed but its server does not answer, which gives 500; its empty reason matches
  // any text.
  for (const Case& c : {Case{samba_->Url(""), 404, "names no network folder"},
                        Case{samba_->Url("/../../etc/"), 404, "climbs out of the share"},
                        Case{samba_->Url("/%2e%2e/x"), 404, "climbs out of the share"},
                        Case{"smb://127.0.0.1:9/reviews/", 500, ""}}) {
    NetworkRequest request{c.url, {}};
    std::string local, network, why;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(MountShare(request, c.url, &right, local, network, why), c.status) << c.url;
    // The allowance on top of the mount timeout covers the work around the wait, so a mount that
    // never gives up is caught.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kMountTimeout + std::chrono::seconds(5));
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.url << ": " << why;
    EXPECT_TRUE(local.empty()) << c.url;
  }
  NetworkRequest request{samba_->Url("/../x"), {}};
  try {
    // The constructor has no status to return, so it reports the same 404 by throwing.
    NetworkShareConnection connection(request, &right);
    ADD_FAILURE() << "a path out of the share connected";
  } catch (const CUriConnectionException& refused) {
    EXPECT_EQ(refused.status(), 404);
  }
}

}  // namespace
}  // namespace vidadi::smb
