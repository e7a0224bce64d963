// Which message the shared-review status bar shows for a failed exchange
// (every refusal says something, with its status where no text fits) and
// how counts go into the messages.
#include <gtest/gtest.h>

#include "review/sharedui/status_messages.h"

namespace vidadi {
namespace {

// Calls the shared review's message functions directly, with no window or server, and compares
// what they return. The first test takes a status through SyncErrorMessage, the second takes
// counts through the functions that pick a string id, and the third fills a text with counts. The
// tests share no state.
TEST(SharedReviewStatusMessages, EveryFailedStatusHasAMessage) {
  struct Case {
    std::int32_t status;
    bool publishing;
    bool reachedBefore;
    StringId expected;
  };
  // 401 while publishing expects the write error, 403 while not publishing the read error. For
  // status 0, reachedBefore turns the connection error into the milder warning; 600, past the 5xx
  // range, expects that warning too.
  const Case cases[] = {
      {500, false, false, IDS_SHARED_REVIEWER_STATUS_SERVER_ERROR},
      {599, true, false, IDS_SHARED_REVIEWER_STATUS_SERVER_ERROR},
      {401, true, false, IDS_SHARED_REVIEWER_STATUS_WRITE_ERROR},
      {403, false, false, IDS_SHARED_REVIEWER_STATUS_READ_ERROR},
      {407, false, false, IDS_SHARED_REVIEWER_STATUS_LOGIN_REFUSED},
      {404, false, false, IDS_SHARED_REVIEWER_STATUS_MISSING_ERROR},
      {410, true, false, IDS_SHARED_REVIEWER_STATUS_MISSING_ERROR},
      {408, false, false, IDS_SHARED_REVIEWER_STATUS_CONNECTION_ERROR},
      // These once showed an empty bezel.
      {400, false, false, IDS_SHARED_REVIEW_STATUS_FAILED_WITH_STATUS},
      {405, true, false, IDS_SHARED_REVIEW_STATUS_FAILED_WITH_STATUS},
      {406, false, false, IDS_SHARED_REVIEW_STATUS_FAILED_WITH_STATUS},
      {409, true, false, IDS_SHARED_REVIEW_STATUS_FAILED_WITH_STATUS},
      {411, false, false, IDS_SHARED_REVIEW_STATUS_FAILED_WITH_STATUS},
      {499, false, false, IDS_SHARED_REVIEW_STATUS_FAILED_WITH_STATUS},
      {0, false, false, IDS_SHARED_REVIEWER_STATUS_CONNECTION_ERROR},
      {0, false, true, IDS_SHARED_REVIEWER_STATUS_CONNECTION_WARNING},
      {600, true, true, IDS_SHARED_REVIEWER_STATUS_CONNECTION_WARNING},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SyncErrorMessage(c.status, c.publishing, c.reachedBefore), c.expected)
        << "status " << c.status;
}

TEST(SharedReviewStatusMessages, CountsChooseTheMessage) {
  EXPECT_EQ(NewCommentsMessage(1, 0, 0), IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_SINGLE);
  EXPECT_EQ(NewCommentsMessage(2, 0, 0), IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_MANY);
  // A lone 1 in the third count expects the MANY text, so the sum of the counts does not decide on
  // the single one.
  EXPECT_EQ(NewCommentsMessage(0, 0, 1), IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_MANY);
  EXPECT_EQ(NewCommentsMessage(0, 0, 0), IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_NONE);
  EXPECT_EQ(ShownCommentsMessage(1), IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_DOWNLOADED_ONE);
  EXPECT_EQ(PublishingMessage(3), IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_PUBLISHED_MANY);
  EXPECT_EQ(PublishedMessage(0), IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_WRITTEN_NONE);
}

TEST(SharedReviewStatusMessages, TheSummaryNamesChangedAndDeletedOnlyWhenThereAreAny) {
  // The summary brings its own leading comma and space, so dropping it leaves "12 new." with no
  // stray punctuation.
  const std::u16string summary = u", {nUpdated} changed and {nDeleted} deleted";
  EXPECT_EQ(FormatChangeSummary(u"{nComments} new{cChangeSummary}.", summary, 12, 0, 0),
            u"12 new.");
  // A zero count of new comments is still written out once the summary follows it.
  EXPECT_EQ(FormatChangeSummary(u"{nComments} new{cChangeSummary}.", summary, 0, 2, 1),
            u"0 new, 2 changed and 1 deleted.");
}

}  // namespace
}  // namespace vidadi
