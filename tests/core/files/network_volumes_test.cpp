// Network folders found through a mount table of the system's format.
#include "core/files/network_volumes.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vidadi {
namespace {

class MountTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vidadi-mounts-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    table_ = name;
    std::ofstream out(table_);
    out << "proc /proc proc rw,nosuid 0 0\n"
           "//u@S/R /mnt/R cifs rw,vers=3.0 0 0\n"
           "//Other/Docs /media/my\\040docs smb3 rw 0 0\n"
           "https://dav.example/remote/files /mnt/dav fuse.davfs2 rw 0 0\n"
           "dav.example/plain /mnt/plain davfs rw 0 0\n"
           "//S/R /mnt/not-smb nfs rw 0 0\n";
  }
  void TearDown() override { std::remove(table_.c_str()); }

  const char* table() const { return table_.c_str(); }

 private:
  std::string table_;
};

TEST_F(MountTableTest, ListsEveryVolumeWithItsPrefixes) {
  std::vector<MountEntry> volumes;
  ASSERT_TRUE(ListMountedVolumes(volumes, table()));
  ASSERT_EQ(volumes.size(), 6u);
  EXPECT_EQ(volumes[0].remotePrefix, "na");
  EXPECT_EQ(volumes[0].localPrefix, "na");
  EXPECT_EQ(volumes[1].remotePrefix, "file:////S/R/");
  EXPECT_EQ(volumes[1].localPrefix, "file:///mnt/R/");
  EXPECT_EQ(volumes[1].typeName, "cifs");
  EXPECT_EQ(volumes[2].remotePrefix, "file:////Other/Docs/");
  EXPECT_EQ(volumes[2].localPrefix, "file:///media/my docs/");
  EXPECT_EQ(volumes[3].remotePrefix, "https://dav.example/remote/files/");
  EXPECT_EQ(volumes[4].remotePrefix, "http://dav.example/plain/");
  EXPECT_EQ(volumes[5].localPrefix, "na");
  EXPECT_EQ(RefreshMountTable(table()), 6u);
  EXPECT_FALSE(ListMountedVolumes(volumes, "/nonexistent/mounts"));
}

TEST_F(MountTableTest, MapsLocalFileURLsToNetworkURLs) {
  const std::pair<const char*, const char*> cases[] = {
      {"file:///mnt/R/a/b.pdf", "file:////S/R/a/b.pdf"},
      {"file://localhost/mnt/R/a", "file:////S/R/a"},
      {"file:///mnt/dav/review/x.fdf", "https://dav.example/remote/files/review/x.fdf"},
  };
  for (const auto& [local, remote] : cases) {
    std::string out;
    EXPECT_TRUE(MapURLByPrefixTable(local, out, table())) << local;
    EXPECT_EQ(out, remote);
  }
  std::string out = "unchanged";
  EXPECT_FALSE(MapURLByPrefixTable("file:///mnt/R/", out, table())) << "a prefix alone is no item";
  EXPECT_FALSE(MapURLByPrefixTable("file:///mnt/not-smb/x", out, table()));
  EXPECT_FALSE(MapURLByPrefixTable(nullptr, out, table()));
  EXPECT_EQ(out, "unchanged");
}

TEST(ParseSMBURL, GivesServerShareAndRest) {
  struct Case {
    const char* url;
    bool ok;
    const char* server;
    const char* share;
    const char* rest;
  };
  const Case cases[] = {
      {"smb://S/R/dir/x.xml", true, "S", "R", "dir/x.xml"},
      {"smb://S/R/", true, "S", "R", "(kept)"},
      {"file://///S\\R\\dir\\x.xml", true, "S", "R", "dir/x.xml"},
      {"file://localhost///S/R/y", true, "S", "R", "y"},
      {"smb://S/R/x", true, "S", "R", "x"},  // a one-character rest counts
      {"smb://S", false, "", "", "(kept)"},
      {"smb://S/R", false, "S", "", "(kept)"},
      {"http://S/R/x", false, "", "", "(kept)"},
  };
  for (const Case& c : cases) {
    std::string server;
    std::string share;
    std::string rest = "(kept)";
    EXPECT_EQ(ParseSMBURL(c.url, server, share, &rest), c.ok) << c.url;
    if (!c.ok) continue;
    EXPECT_EQ(server, c.server) << c.url;
    EXPECT_EQ(share, c.share) << c.url;
    EXPECT_EQ(rest, c.rest) << c.url;
  }
}

TEST_F(MountTableTest, FindsMountedSharesWithoutRegardToCase) {
  std::string local;
  EXPECT_TRUE(FindSMBMountPoint("s", "r", local, table()));
  EXPECT_EQ(local, "file:///mnt/R/");
  EXPECT_FALSE(FindSMBMountPoint("S", "Missing", local, table()));
  std::string out;
  EXPECT_TRUE(MountSMBURL("smb://OTHER/docs/review/a.xml", out, table()));
  EXPECT_EQ(out, "file:///media/my docs/review/a.xml");
  EXPECT_FALSE(MountSMBURL("smb://Nowhere/share/a.xml", out, table()));
}

TEST(NetworkVolumeTexts, CompareAndSplit) {
  std::size_t length = 0;
  EXPECT_TRUE(StartsWithText("abc", "ab", &length));
  EXPECT_EQ(length, 2u);
  EXPECT_FALSE(StartsWithText("ab", "ab", nullptr));
  EXPECT_FALSE(StartsWithText(nullptr, "a", nullptr));
  EXPECT_TRUE(TextsEqual("Ab", "aB", false));
  EXPECT_FALSE(TextsEqual("Ab", "aB", true));
  std::string text = "a";
  EnsureTrailingSlash(text);
  EnsureTrailingSlash(text);
  EXPECT_EQ(text, "a/");
  std::string empty;
  EnsureTrailingSlash(empty);
  EXPECT_EQ(empty, "");
}

}  // namespace
}  // namespace vidadi
