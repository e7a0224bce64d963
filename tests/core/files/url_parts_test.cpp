// Splitting URLs, writing parts back, and removing dot segments.
#include "core/files/url_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace vidadi {
namespace {

struct SplitCase {
  const char* url;
  URLKind kind;
  const char* scheme;
  const char* user;
  const char* password;
  const char* host;
  std::int32_t port;
  const char* path;
  const char* query;
  const char* fragment;
};

class SplitURLTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitURLTest, GivesEachPart) {
  const SplitCase& c = GetParam();
  URLParts parts;
  ASSERT_EQ(SplitURL(c.url, &parts), kURLOk) << c.url;
  EXPECT_EQ(parts.kind, c.kind) << c.url;
  EXPECT_EQ(parts.scheme.view(), c.scheme) << c.url;
  EXPECT_EQ(parts.user.view(), c.user) << c.url;
  EXPECT_EQ(parts.password.view(), c.password) << c.url;
  EXPECT_EQ(parts.host.view(), c.host) << c.url;
  EXPECT_EQ(parts.port, c.port) << c.url;
  EXPECT_EQ(parts.path.view(), c.path) << c.url;
  EXPECT_EQ(parts.query.view(), c.query) << c.url;
  EXPECT_EQ(parts.fragment.view(), c.fragment) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Urls, SplitURLTest,
    ::testing::Values(
        SplitCase{"http://ann:pw@example.org:8080/a/b?x=1#top", URLKind::kHttp, "http", "ann", "pw",
                  "example.org", 8080, "/a/b", "?x=1", "#top"},
        SplitCase{"HTTPS://Example.org", URLKind::kHttps, "HTTPS", "", "", "Example.org", 443, "",
                  "", ""},
        SplitCase{"http:relative", URLKind::kRelative, "", "", "", "", 0, "relative", "", ""},
        SplitCase{"ftp://h/pub", URLKind::kFtp, "ftp", "", "", "h", 21, "/pub", "", ""},
        SplitCase{"smb://S/R/dir/x.xml", URLKind::kSmb, "smb", "", "", "S", 0, "/R/dir/x.xml", "",
                  ""},
        SplitCase{"mailto:someone", URLKind::kOther, "mailto", "", "", "", 0, "someone", "", ""},
        SplitCase{"a/b?q#f", URLKind::kRelative, "", "", "", "", 0, "a/b", "?q", "#f"},
        SplitCase{"", URLKind::kRelative, "", "", "", "", 0, "", "", ""},
        // The authority ends at a query or fragment too, not only at "/".
        SplitCase{"http://h?q=1", URLKind::kHttp, "http", "", "", "h", 80, "", "?q=1", ""},
        SplitCase{"http://h#frag", URLKind::kHttp, "http", "", "", "h", 80, "", "", "#frag"},
        SplitCase{"file://localhost/Users/x.pdf", URLKind::kFile, "file", "", "", "", 0,
                  "/Users/x.pdf", "", ""},
        SplitCase{"file:///C|/x.pdf", URLKind::kFile, "file", "", "", "", 0, "/C|/x.pdf", "", ""},
        SplitCase{"file://C|/dir/x.pdf", URLKind::kFile, "file", "", "", "", 0, "/C|/dir/x.pdf", "",
                  ""},
        SplitCase{"file://server/share/x", URLKind::kFile, "file", "", "", "", 0,
                  "//server/share/x", "", ""},
        SplitCase{"file://///server/share", URLKind::kFile, "file", "", "", "", 0, "//server/share",
                  "", ""},
        // Only the whole name "localhost" is the local machine.
        SplitCase{"file://localhostile/x", URLKind::kFile, "file", "", "", "", 0,
                  "//localhostile/x", "", ""},
        SplitCase{"file:/tmp/a", URLKind::kFile, "file", "", "", "", 0, "/tmp/a", "", ""}));

TEST(SplitURL, RefusesMalformedAndMissingArguments) {
  URLParts parts;
  for (const char* url : {"http://", "file:", "http://user@/x", "https://:80/x"})
    EXPECT_EQ(SplitURL(url, &parts), kURLMalformed) << url;
  EXPECT_EQ(SplitURL("foo://", &parts), kURLOk) << "other schemes may have no host";
  EXPECT_EQ(SplitURL(nullptr, &parts), kURLNullArgument);
  EXPECT_EQ(SplitURL("http://h/", nullptr), kURLNullArgument);
}

TEST(MatchURLPart, StopsAtTheStopCharacterAndFoldsCase) {
  EXPECT_TRUE(MatchURLPart("HTTP:", 5, "http:", 5, ':', true));
  EXPECT_FALSE(MatchURLPart("HTTP:", 5, "http:", 5, ':', false));
  EXPECT_FALSE(MatchURLPart("http:", 5, "https:", 6, ':', true));
  EXPECT_FALSE(MatchURLPart("ab", 2, "abc", 3, '\0', false));
  EXPECT_TRUE(MatchURLPart(nullptr, 0, nullptr, 0, '\0', false));
  EXPECT_TRUE(MatchURLPart(nullptr, 0, ":x", 2, ':', false));
  EXPECT_FALSE(MatchURLPart(nullptr, 0, "x", 1, ':', false));
}

std::string RoundTrip(const char* url) {
  URLParts parts;
  EXPECT_EQ(SplitURL(url, &parts), kURLOk) << url;
  std::string text = URLPartsString(parts);
  EXPECT_EQ(URLPartsTextLength(parts), static_cast<std::int32_t>(text.size()));
  std::string buffer(text.size() + 1, 'x');
  URLPartsToText(parts, buffer.data());
  EXPECT_EQ(std::string(buffer.c_str()), text);
  return text;
}

TEST(URLPartsToText, LowerCasesSchemeAndHostAndKeepsPortsThatMatter) {
  EXPECT_EQ(RoundTrip("HTTP://WWW.Example.ORG:80/A?b#C"), "http://www.example.org/A?b#C");
  EXPECT_EQ(RoundTrip("https://h:8443/x"), "https://h:8443/x");
  EXPECT_EQ(RoundTrip("http://u:p@h"), "http://u:p@h/");
  EXPECT_EQ(RoundTrip("file:///tmp/x"), "file:///tmp/x");
  // Schemes without a default port keep the port they were given.
  EXPECT_EQ(RoundTrip("smb://server:1445/share"), "smb://server:1445/share");
  EXPECT_EQ(RoundTrip("foo://h:7/p"), "foo://h:7/p");
}

TEST(FixFileURL, MendsDriveLettersAndBackslashesOfFileURLsOnly) {
  std::string file = "file://C:\\dir\\x.pdf";
  std::int32_t error = -1;
  EXPECT_EQ(FixFileURL(file.data(), static_cast<std::int32_t>(file.size()), &error), 1);
  EXPECT_EQ(file, "file://C|/dir/x.pdf");
  EXPECT_EQ(error, kURLOk);
  std::string web = "http://h/a\\b";
  FixFileURL(web.data(), static_cast<std::int32_t>(web.size()), &error);
  EXPECT_EQ(web, "http://h/a\\b");
  EXPECT_EQ(FixFileURL(nullptr, 4, &error), 0);
  EXPECT_EQ(error, kURLNullArgument);
}

TEST(NormalizeURLPath, RemovesDotSegments) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b/../c/./d", "/a/c/d"},
      {"a/../b", "b"},
      {"/a/..", "/"},
      {"../x", "x"},
      {"./a/./b/.", "a/b/"},
      {"/a/b/c/../../d", "/a/d"},
      {"/../x", "/x"},
      {"/..x", "/..x"},
      {"/a/..b/c", "/a/..b/c"},
  };
  for (const auto& [in, out] : cases) {
    std::string path = in;
    NormalizeURLPath(path, false);
    EXPECT_EQ(path, out) << in;
  }
  std::string escaped = "/A%2Fb%ZZ";
  NormalizeURLPath(escaped, true);
  EXPECT_EQ(escaped, "/A%2fb%ZZ");
}

}  // namespace
}  // namespace vidadi
