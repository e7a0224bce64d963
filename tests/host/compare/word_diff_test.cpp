// The word diff that the document comparison runs over both versions' word
// streams (pages joined, so page breaks play no part).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/compare/word_diff.h"

namespace verdant::compare {
namespace {

/// Words as tokens, the same word the same token.
class Tokens {
 public:
  // Ids are given in order of first appearance and kept between calls, so both texts of a
  // comparison must go through the same object. After "a b c", the text "a x" gives 0 and 3. A
  // word already known keeps its id, because emplace leaves the existing entry alone and returns
  // it.
  std::vector<std::uint32_t> Of(const std::string& text) {
    std::vector<std::uint32_t> tokens;
    std::istringstream words(text);
    for (std::string word; words >> word;)
      tokens.push_back(ids_.emplace(word, static_cast<std::uint32_t>(ids_.size())).first->second);
    return tokens;
  }

 private:
  std::map<std::string, std::uint32_t> ids_;
};

// The expected list has one entry per word of the first text: the index of its partner in the
// second text, or -1 for a word without one. Matches never cross, so when a paragraph moves only
// one side of the move can be kept: the five words p to t win over the three words u to w.
struct Case {
  const char* what;
  const char* first;
  const char* second;
  std::vector<std::int32_t> expected;
};

TEST(WordDiffTest, KeepsCommonWordsInOrder) {
  const Case cases[] = {
      {"same", "a b c", "a b c", {0, 1, 2}},
      {"inserted in the middle", "a b c d", "a b x y c d", {0, 1, 4, 5}},
      {"inserted at the start", "a b", "x a b", {1, 2}},
      {"deleted", "a b c d e", "a e", {0, -1, -1, -1, 1}},
      {"replaced", "the red house stood", "the blue house stood", {0, -1, 2, 3}},
      {"repeated words around a change",
       "the cat and the dog and the bird",
       "the cat and the fox and the bird",
       {0, 1, 2, 3, -1, 5, 6, 7}},
      {"a paragraph moved is matched where the most words agree",
       "p q r s t u v w",
       "u v w p q r s t",
       {3, 4, 5, 6, 7, -1, -1, -1}},
      {"nothing in common", "a b", "c d", {-1, -1}},
      {"empty second", "a b", "", {-1, -1}},
  };
  for (const Case& c : cases) {
    Tokens tokens;
    const std::vector<std::uint32_t> first = tokens.Of(c.first);
    const std::vector<std::uint32_t> second = tokens.Of(c.second);
    EXPECT_EQ(MatchTokens(first, second), c.expected) << c.what;
  }
}

TEST(WordDiffTest, ALongTextWithEditsThroughoutMatchesEveryKeptWord) {
  // 20,000 words of a small vocabulary (many repeats, few unique anchors),
  // with a sentence removed and one inserted every 500 words.
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> second;
  std::vector<std::int32_t> expected;
  // A fixed seed and wrapping unsigned arithmetic give the same text on every run. The upper bits
  // are used because the low bits of such a generator repeat quickly.
  std::uint32_t state = 12345;
  const auto next = [&] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t word = next() % 300;
    first.push_back(word);
    // A removed word goes into the first text only. Two in each of the 40 blocks of 500 make 80,
    // which leaves 19,920 kept words.
    if (i % 500 == 250 || i % 500 == 251) {  // removed
      expected.push_back(-1);
      continue;
    }
    // Inserted words start at 1000 and the others stay below 300, so an inserted word can never
    // pass for a kept one.
    if (i % 500 == 100)
      for (int k = 0; k < 6; ++k) second.push_back(1000 + next() % 50);  // inserted
    // The size before the push is the index the word is about to get. At i = 100 six words have
    // just been inserted, so 106 is expected; at i = 252, with two words removed since, 256.
    expected.push_back(static_cast<std::int32_t>(second.size()));
    second.push_back(word);
  }
  const std::vector<std::int32_t> matched = MatchTokens(first, second);
  int kept = 0;
  int found = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] < 0) continue;
    ++kept;
    if (matched[i] == expected[i]) ++found;
  }
  // At least 99.9% must sit at the expected index, that is 19,901 of 19,920. A few may differ
  // because a word beside an edit can equal its neighbour, and then another match is just as good.
  EXPECT_GE(found * 1000, kept * 999);
  for (std::size_t i = 1; i < matched.size(); ++i)  // strictly increasing where matched
    if (matched[i] >= 0)
      for (std::size_t j = i; j-- > 0;)
        if (matched[j] >= 0) {
          EXPECT_LT(matched[j], matched[i]);
          break;
        }
}

}  // namespace
}  // namespace verdant::compare
