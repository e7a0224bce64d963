// URI parsing, its lenient escaping and percent coding.
#include <gtest/gtest.h>

#include "net/runtime/pr_exception.h"
#include "net/uri/uri.h"

namespace vidadi {
namespace {

// Scheme and host become lower case while the user part "Ann" keeps its capital. In the path "."
// is dropped and "b/.." cancels out, so /a/./b/../c ends as /a/c.
TEST(URI, AbsoluteReferencesAreNormalised) {
  const URI uri("HTTP://Ann@Example.COM:8080/a/./b/../c?x=1#top");
  EXPECT_EQ(uri.kind(), URI::kAbsoluteWithFragment);
  EXPECT_EQ(uri.scheme().Value(), "http");
  EXPECT_EQ(uri.authority().Value(), "Ann@example.com:8080");
  EXPECT_EQ(uri.path().Value(), "/a/c");
  EXPECT_EQ(uri.query().Value(), "x=1");
  EXPECT_EQ(uri.fragment().Value(), "top");
  EXPECT_EQ(uri.ToString(), "http://Ann@example.com:8080/a/c?x=1#top");
}

TEST(URI, TableOfForms) {
  struct Case {
    const char* text;
    const char* scheme;  // null: not specified
    const char* authority;
    const char* path;
    const char* asText;
  };
  // A relative path keeps its "..", having no root to resolve against. "%41bc" decodes to "Abc"
  // and is then lowered, but %2f stays escaped, as a bare "/" would split the segment; only its
  // hex digits are raised. "..x" is an ordinary name, and three ".." after two segments stop at
  // "/".
  for (const Case& test : {
           Case{"a/../b", nullptr, nullptr, "a/../b", "a/../b"},
           Case{"%41bc:x", "abc", nullptr, "x", "abc:x"},
           Case{"/a%2fb", nullptr, nullptr, "/a%2Fb", "/a%2Fb"},
           Case{"http://host", "http", "host", "", "http://host"},
           Case{"mailto:x", "mailto", nullptr, "x", "mailto:x"},
           Case{"http://h/a/..x/b", "http", "h", "/a/..x/b", "http://h/a/..x/b"},
           Case{"http://h/a/b/../../..", "http", "h", "/", "http://h/"},
           Case{"smb://Srv/Share/f", "smb", "srv", "/Share/f", "smb://srv/Share/f"},
           // A query or fragment right after the scheme or a first "/".
           Case{"mailto:?to=x", "mailto", nullptr, "", "mailto:?to=x"},
           Case{"s:/?q#f", "s", nullptr, "/", "s:/?q#f"},
           Case{"/?q", nullptr, nullptr, "/", "/?q"},
           // A path left beginning with "//" stays a path when written.
           Case{"s:/.//x", "s", nullptr, "//x", "s:/.//x"},
       }) {
    const URI uri(test.text);
    // Value() is read only for parts the row names, since asking an unspecified part throws, as
    // the next test shows for a query.
    EXPECT_EQ(uri.scheme().specified(), test.scheme != nullptr) << test.text;
    if (test.scheme != nullptr) {
      EXPECT_EQ(uri.scheme().Value(), test.scheme) << test.text;
    }
    EXPECT_EQ(uri.authority().specified(), test.authority != nullptr) << test.text;
    if (test.authority != nullptr) {
      EXPECT_EQ(uri.authority().Value(), test.authority) << test.text;
    }
    EXPECT_EQ(uri.path().Value(), test.path) << test.text;
    EXPECT_EQ(uri.ToString(), test.asText) << test.text;
  }
}

TEST(URI, StrictRefusesWhatLenientEscapes) {
  try {
    const URI uri("a b");
    ADD_FAILURE() << "a space was taken";
  } catch (const IllegalURIReference& error) {
    // Positions count from 0, so the space in "a b" is at 1.
    EXPECT_STREQ(error.what(), "URI a b contains an illegal character ' ' (position 1)");
  }
  // The second argument 1 selects lenient parsing. An incomplete escape has its percent sign
  // escaped instead: "ab%4" becomes "ab%25" followed by "4".
  EXPECT_EQ(URI("a b", 1).path().Value(), "a%20b");
  EXPECT_EQ(URI("ab%4", 1).path().Value(), "ab%254");
  EXPECT_EQ(URI("ab%", 1).path().Value(), "ab%25");
  EXPECT_THROW(URI("ab%4"), IllegalURIReference);
  EXPECT_THROW(URI("x").query().Value(), IllegalURIReference);
}

TEST(PercentCoding, EscapesAndUnescapes) {
  // The numbers are a start and an exclusive end, so 1 to 2 of "abc" is "b"; an end past the text
  // is cut to its length. Escapes come out in lower-case hex, and "/" is left alone.
  EXPECT_EQ(PercentEscape("a b/\xE9", 0, 100), "a%20b/%e9");
  EXPECT_EQ(PercentEscape("abc", 1, 2), "b");
  EXPECT_EQ(PercentUnescape("a%20b%2F", 0, 100), "a b/");
  // A percent sign needs two hex digits after it, and here the text ends first.
  try {
    PercentUnescape("abc%", 0, 4);
    ADD_FAILURE() << "a lone % was taken";
  } catch (const PRException& error) {
    EXPECT_STREQ(error.Text(), "bad escape sequence in 'abc%' starting at '%'");
  }
}

}  // namespace
}  // namespace vidadi
