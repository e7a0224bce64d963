/*
 * Picks the message for the outcome of a check or publish and fills the counts into its text. The
 * choosers return only a string id, and the caller is expected to load that text and pass it on.
 * FormatChangeSummary then works on the loaded text through ReplacePlaceholder. Nothing here keeps
 * state, so the functions can be called in any order.
 */
#include "review/sharedui/status_messages.h"

namespace vidadi {

namespace {

// Widening char by char is enough, as std::to_string gives only ASCII digits and a minus sign.
std::u16string Decimal(std::int32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// The order matters: 5xx first, then the statuses with a text of their own, then the rest of 4xx.
// So 403 while publishing gives the write error, 418 the text with the status, and 0 or 302 falls
// through to the connection messages.
StringId SyncErrorMessage(std::int32_t status, bool publishing, bool reachedBefore) {
  if (status >= 500 && status <= 599) return IDS_SHARED_REVIEWER_STATUS_SERVER_ERROR;
  switch (status) {
    case 407:
      return IDS_SHARED_REVIEWER_STATUS_LOGIN_REFUSED;
    case 401:
    case 402:
    case 403:
      return publishing ? IDS_SHARED_REVIEWER_STATUS_WRITE_ERROR
                        : IDS_SHARED_REVIEWER_STATUS_READ_ERROR;
    case 404:
    case 410:
      return IDS_SHARED_REVIEWER_STATUS_MISSING_ERROR;
    // A time-out is an error even when the server was reached before; only the fall-through at the
    // end softens to a warning.
    case 408:
      return IDS_SHARED_REVIEWER_STATUS_CONNECTION_ERROR;
    default:
      break;
  }
  // Every other refusal still says what went wrong, with its status.
  if (status >= 400 && status <= 499) return IDS_SHARED_REVIEW_STATUS_FAILED_WITH_STATUS;
  return reachedBefore ? IDS_SHARED_REVIEWER_STATUS_CONNECTION_WARNING
                       : IDS_SHARED_REVIEWER_STATUS_CONNECTION_ERROR;
}

// One new comment wins over changes: 1 added and 3 updated gives the single text, while 0 added
// and 2 updated gives the text for many.
StringId NewCommentsMessage(std::int32_t added, std::int32_t updated, std::int32_t deleted) {
  if (added == 1) return IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_SINGLE;
  if (added > 1 || updated + deleted > 0) return IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_MANY;
  return IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_NONE;
}

StringId ShownCommentsMessage(std::int32_t added) {
  if (added == 0) return IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_DOWNLOADED_NONE;
  return added == 1 ? IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_DOWNLOADED_ONE
                    : IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_DOWNLOADED_MANY;
}

StringId PublishingMessage(std::int32_t added) {
  if (added == 0) return IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_PUBLISHED_NONE;
  return added == 1 ? IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_PUBLISHED_ONE
                    : IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_PUBLISHED_MANY;
}

StringId PublishedMessage(std::int32_t added) {
  if (added == 0) return IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_WRITTEN_NONE;
  return added == 1 ? IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_WRITTEN_ONE
                    : IDS_SHARED_REVIEW_STATUS_NEW_COMMENTS_WRITTEN_MANY;
}

void ReplacePlaceholder(std::u16string& text, const std::u16string& placeholder,
                        const std::u16string& value) {
  // The search resumes behind the inserted value, so a value that contains the placeholder is not
  // expanded again. The placeholder must not be empty, or the search would match without end.
  for (std::size_t at = text.find(placeholder); at != std::u16string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

std::u16string FormatChangeSummary(std::u16string text, const std::u16string& summary,
                                   std::int32_t comments, std::int32_t updated,
                                   std::int32_t deleted) {
  ReplacePlaceholder(text, u"{nComments}", Decimal(comments));
  std::u16string changes;
  // With 3 new, 2 updated and 0 deleted, a summary of ", {nUpdated} changed, {nDeleted} deleted"
  // becomes ", 2 changed, 0 deleted"; with no changes the placeholder simply vanishes.
  if (updated + deleted > 0) {
    changes = summary;
    ReplacePlaceholder(changes, u"{nUpdated}", Decimal(updated));
    ReplacePlaceholder(changes, u"{nDeleted}", Decimal(deleted));
  }
  ReplacePlaceholder(text, u"{cChangeSummary}", changes);
  return text;
}

}  // namespace vidadi
