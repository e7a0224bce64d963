// Comparing and resolving URLs, and the local namespaces.
#include "core/files/url_compare.h"

#include <gtest/gtest.h>

#include <string>

#include "core/files/local_urls.h"
#include "core/files/url_parts.h"
#include "core/files/url_resolve.h"

namespace vidadi {
namespace {

TEST(CompareURLs, ComparesTheSelectedParts) {
  std::int32_t error = -1;
  constexpr std::uint32_t kServer = kCompareKind | kCompareScheme | kComparePort | kCompareHost;
  EXPECT_EQ(CompareURLs("http://H/x", "HTTP://h/y", kServer | kHostIgnoreCase, &error), 1);
  EXPECT_EQ(error, kURLOk);
  EXPECT_EQ(CompareURLs("http://H/x", "http://h/y", kServer, &error), 0);
  EXPECT_EQ(CompareURLs("http://h:81/x", "http://h/x", kServer, &error), 0);
  EXPECT_EQ(CompareURLs("http://u@h/", "http://h/", kCompareUser, &error), 0);
  EXPECT_EQ(CompareURLs("http://h/#A", "http://h/#a", kCompareFragment, &error), 0);
  EXPECT_EQ(
      CompareURLs("http://h/#A", "http://h/#a", kCompareFragment | kFragmentIgnoreCase, &error), 1);
}

TEST(CompareURLs, TellsHowPathsRelate) {
  struct Case {
    const char* a;
    const char* b;
    std::uint32_t flags;
    std::int32_t result;
  };
  const Case cases[] = {
      {"http://h/dir/a.pdf", "http://h/dir/a.pdf", kComparePath, kURLsMatch},
      {"http://h/dir/x/../a.pdf", "http://h/dir/a.pdf", kComparePath, kURLsMatch},
      {"http://h/dir/a.pdf", "http://h/dir/b.pdf", kComparePath, kSameFolder},
      {"http://h/dir/", "http://h/dir/sub/x", kComparePath, kFirstFolderHoldsSecond},
      {"http://h/dir/sub/x", "http://h/dir/", kComparePath, kSecondFolderHoldsFirst},
      {"http://h/one/a", "http://h/two/a", kComparePath, kURLsDiffer},
      {"http://h/Dir/A", "http://h/dir/a", kComparePath, kURLsDiffer},
      {"http://h/Dir/A", "http://h/dir/a", kComparePath | kPathIgnoreCase, kURLsMatch},
      {"http://h/a%2Fb", "http://h/a%2fb", kComparePath | kPathLowerEscapes, kURLsMatch},
      {"http://h/a", "ftp://h/a", kCompareKind | kComparePath, kURLsDiffer},
  };
  for (const Case& c : cases) {
    std::int32_t error = -1;
    EXPECT_EQ(CompareURLs(c.a, c.b, c.flags, &error), c.result) << c.a << " " << c.b;
    EXPECT_EQ(error, kURLOk);
  }
}

TEST(CompareURLs, ReportsAUrlThatCannotBeSplit) {
  std::int32_t error = 0;
  EXPECT_EQ(CompareURLs("http://", "http://h/", kCompareHost, &error), kURLCompareFailed);
  EXPECT_EQ(error, kURLMalformed);
  EXPECT_EQ(CompareURLs(nullptr, "http://h/", kCompareHost, &error), kURLCompareFailed);
  EXPECT_EQ(error, kURLNullArgument);
}

std::string Resolve(const char* base, const char* relative) {
  char buffer[256];
  std::int32_t size = sizeof buffer;
  std::int32_t error = -1;
  EXPECT_TRUE(ResolveURL(base, relative, buffer, &size, &error)) << base << " + " << relative;
  EXPECT_EQ(error, kURLOk);
  EXPECT_EQ(size, static_cast<std::int32_t>(std::string(buffer).size()));
  return buffer;
}

TEST(ResolveURL, ReadsRelativeReferencesAgainstTheBase) {
  const char* base = "http://Host/a/b.html?old#f";
  EXPECT_EQ(Resolve(base, "c.html"), "http://host/a/c.html");
  EXPECT_EQ(Resolve(base, "/d"), "http://host/d");
  EXPECT_EQ(Resolve(base, "?q"), "http://host/a/b.html?q");
  EXPECT_EQ(Resolve(base, "#g"), "http://host/a/b.html?old#g");
  EXPECT_EQ(Resolve(base, "../up/x"), "http://host/up/x");
  EXPECT_EQ(Resolve(base, "ftp://other/file"), "ftp://other/file");
  EXPECT_EQ(Resolve(base, "http://else:8080/p"), "http://else:8080/p");
  EXPECT_EQ(Resolve(base, ""), "http://host/a/b.html?old#f");
  EXPECT_EQ(Resolve("", "c.html"), "c.html");
  EXPECT_EQ(Resolve("file:///tmp/dir/a.pdf", "b.fdf"), "file:///tmp/dir/b.fdf");
}

TEST(ResolveURL, AsksForALargerBufferWithoutWriting) {
  const std::string expected = "http://host/a/c.html";
  std::string buffer(expected.size(), '#');
  std::int32_t size = static_cast<std::int32_t>(expected.size());
  std::int32_t error = 0;
  EXPECT_FALSE(ResolveURL("http://host/a/b.html", "c.html", buffer.data(), &size, &error));
  EXPECT_EQ(error, kURLBufferTooSmall);
  EXPECT_EQ(size, static_cast<std::int32_t>(expected.size() + 1));
  EXPECT_EQ(buffer, std::string(expected.size(), '#'));
  EXPECT_FALSE(ResolveURL(nullptr, "x", buffer.data(), &size, &error));
  EXPECT_EQ(error, kURLNullArgument);
  EXPECT_FALSE(ResolveURL("http://", "x", buffer.data(), &size, &error));
  EXPECT_EQ(error, kURLMalformed);
}

TEST(IsLocalOrUrnUrl, MatchesOurNamespacesWithCase) {
  EXPECT_TRUE(IsLocalOrUrnUrl("local://store/1"));
  EXPECT_TRUE(IsLocalOrUrnUrl("urn://x"));
  EXPECT_FALSE(IsLocalOrUrnUrl("LOCAL://store/1"));
  EXPECT_FALSE(IsLocalOrUrnUrl("http://local://"));
}

}  // namespace
}  // namespace vidadi
