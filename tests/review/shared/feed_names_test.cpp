// How a shared review tells which feed a comment belongs to: the address in
// an author label, the feed file a URL names, and the carriers table that a
// review record keeps across runs, names with any bytes included, and which
// of two feeds keeps a name both carry.
#include <gtest/gtest.h>

#include "review/shared/comment_carriers.h"
#include "review/shared/plain_name_rule.h"
#include "review/shared/shared_store_names.h"

namespace vidadi {
namespace {

TEST(FeedNames, WhoKeepsAClashingNameDependsOnNeitherFeedsTurn) {
  const struct {
    const char* first;  // the feed read first
    const char* second;
    const char* initiator;
    bool firstKeeps;
  } cases[] = {
      {"bob.at.x.org.xml", "ann.at.x.org.xml", "", false},
      {"ann.at.x.org.xml", "bob.at.x.org.xml", "", true},
      {"ann.at.x.org.xml", "bob.at.x.org.xml", "bob.at.x.org.xml", false},
      {"bob.at.x.org.xml", "ann.at.x.org.xml", "bob.at.x.org.xml", true},
      // An initiator who carries neither name decides nothing.
      {"cy.at.x.org.xml", "bob.at.x.org.xml", "ann.at.x.org.xml", false},
  };
  for (const auto& [first, second, initiator, firstKeeps] : cases) {
    SCOPED_TRACE(std::string(first) + " then " + second + ", started by " + initiator);
    EXPECT_EQ(KeepsPlainName(first, second, initiator), firstKeeps);
    // Read the other way round, the same feed keeps it.
    EXPECT_EQ(KeepsPlainName(second, first, initiator), !firstKeeps);
  }
}

TEST(FeedNames, AnAuthorsAddressIsTheFeedFileItSigns) {
  const struct {
    const char* author;
    const char* address;
  } authors[] = {{"Ann Lee <ann@example.org>", "ann@example.org"},
                 {"A <b> C <Cy@Example.org>", "Cy@Example.org"},
                 {"ann@example.org", ""},
                 {"Ann <>", ""},
                 {"Ann <ann@example.org", ""},
                 {"", ""}};
  for (const auto& [author, address] : authors)
    EXPECT_EQ(AddressOfAuthor(author), address) << author;
  const struct {
    const char* url;
    const char* file;
  } urls[] = {{"http://h/reviews/ann.at.example.org.xml", "ann.at.example.org.xml"},
              {"file:///srv/r/Ann.AT.Example.org.xml?x=1", "ann.at.example.org.xml"},
              {"http://h/r/a%2Bb.at.x.org.xml", "a+b.at.x.org.xml"},
              {"http://h/reviews/", ""}};
  for (const auto& [url, file] : urls) EXPECT_EQ(FeedFileNameOf(url), file) << url;
  EXPECT_EQ(OwnFeedName(AddressOfAuthor("Ann Lee <Ann@Example.org>")),
            FeedFileNameOf("http://h/reviews/ann.at.example.org.xml"));
  // A reviewer who changed their full name is still the same reviewer.
  EXPECT_TRUE(SameReviewer("Ann Lee <ann@example.org>", "Ann Roe <ANN@example.org>"));
  EXPECT_FALSE(SameReviewer("Ann Lee <ann@example.org>", "Ann Lee <bob@example.org>"));
  EXPECT_TRUE(SameReviewer("ann", "ann"));
  EXPECT_FALSE(SameReviewer("ann", "Ann Lee <ann@example.org>"));
}

TEST(CommentCarriers, KeepEveryNameThroughSavingAndLoading) {
  CCommentCarriers carriers;
  const AnnotKey plain{0, true, "ann-1"}, odd{3, true, "a\tb\nc%41\rd"}, negative{-1, true, "x"};
  carriers.Set(plain, "ann.at.example.org.xml");
  carriers.Set(odd, "bob.at.example.org.xml");
  carriers.Set(negative, "cy.at.example.org.xml");
  EXPECT_TRUE(carriers.changed());
  CCommentCarriers read;
  read.Load(carriers.Save() + "garbage line\n\t\t\n12x\tname\tfeed\n");
  EXPECT_FALSE(read.changed());
  EXPECT_EQ(read.CarrierOf(plain), "ann.at.example.org.xml");
  EXPECT_EQ(read.CarrierOf(odd), "bob.at.example.org.xml");
  EXPECT_EQ(read.CarrierOf(negative), "cy.at.example.org.xml");
  EXPECT_EQ(read.CarrierOf(AnnotKey{0, true, "name"}), "");
  EXPECT_EQ(read.Save(), carriers.Save());
  read.Erase(odd);
  EXPECT_TRUE(read.changed());
  EXPECT_EQ(read.CarrierOf(odd), "");
}

}  // namespace
}  // namespace vidadi
