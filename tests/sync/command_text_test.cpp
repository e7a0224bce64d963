// Command texts as both ends write and read them.
#include "sync/wire/command_text.h"

#include <gtest/gtest.h>

namespace vidadi {
namespace {

// One table checks both directions, so escaping and decoding cannot drift apart. A space becomes
// %20 and a plus stays a plus, so decoding must not turn a plus into a space. Characters outside
// ASCII are escaped byte by byte in UTF-8.
TEST(CommandText, ValuesAreEscapedSoTheyReadBackExactly) {
  struct Case {
    const char* value;
    const char* escaped;
  };
  const Case cases[] = {
      {"http://a b%41", "http%3A%2F%2Fa%20b%2541"},
      {"a,b.c-d_e!f'(g)*+", "a,b.c-d_e!f'(g)*+"},
      {"x=1&y?z", "x%3D1%26y%3Fz"},
      {"\xC3\xA9", "%C3%A9"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeValue(c.value), c.escaped) << c.value;
    EXPECT_EQ(DecodeValue(c.escaped), c.value) << c.escaped;
  }
}

TEST(CommandText, NamesAndParametersInKeyOrder) {
  EXPECT_EQ(BuildCommand("ListIds", {}), "ListIds");
  // The parameters are given as url, parent, state and come out sorted by key, so equal commands
  // have equal text.
  EXPECT_EQ(
      BuildCommand("AddResource", {{"url", "http://h/f"}, {"parent", "3"}, {"state", "request"}}),
      "AddResource?parent=3&state=request&url=http%3A%2F%2Fh%2Ff");
}

TEST(CommandText, ParsingSkipsPairsWithoutValueAndKeepsTheLastOfAKey) {
  const CommandText parsed = ParseCommand("Answer?a=1&junk&b=x%20y&a=2&c=");
  EXPECT_EQ(parsed.name, "Answer");
  EXPECT_EQ(parsed.Raw("a"), "2");
  EXPECT_EQ(parsed.Text("b"), "x y");
  EXPECT_TRUE(parsed.Has("c"));
  EXPECT_EQ(parsed.Raw("c"), "");
  EXPECT_FALSE(parsed.Has("junk"));
  EXPECT_EQ(ParseCommand("Bare").params.size(), 0u);
}

TEST(CommandText, IdListsAndStates) {
  EXPECT_EQ(PutIdList({7, 12, 3}), "7,12,3");
  // Blanks around an id are dropped, and so are entries left empty between commas.
  EXPECT_EQ(GetIdList(" 7, ,12,,3 "), (std::vector<std::int32_t>{7, 12, 3}));
  EXPECT_TRUE(GetIdList("").empty());
  for (std::int32_t state = 0; state <= 4; ++state) EXPECT_EQ(StateNumber(StateName(state)), state);
  // A number outside 0 to 4 still gets a name, suspend, rather than a null pointer.
  EXPECT_STREQ(StateName(9), "suspend");
}

}  // namespace
}  // namespace vidadi
