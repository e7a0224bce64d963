#pragma once
// A comment between a reviewer's feed and the review's records: the feed's
// typed comment becomes the review's record field by field, and back.

#include "review/comparison/comment_record.h"
#include "sync/annots/feed_comment.h"

namespace vidadi {

/// The record of a comment read from a feed item.
CommentRecord RecordOfFeedComment(FeedComment comment);
/// The comment a record is published as.
FeedComment FeedCommentOfRecord(const CommentRecord& record);

}  // namespace vidadi
