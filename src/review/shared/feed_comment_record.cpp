/*
 * Copies a comment between its feed type and its record type, one member at a time. Both functions
 * carry the same ten members, so a member added to the types must be added in both or it is lost
 * on the way.
 */
#include "review/shared/feed_comment_record.h"

#include <utility>

namespace vidadi {

// Taken by value so that the texts can be moved out; the other direction copies and leaves its
// record whole.
CommentRecord RecordOfFeedComment(FeedComment comment) {
  CommentRecord record;
  record.key = std::move(comment.key);
  record.placed = comment.placed;
  record.subtype = comment.subtype;
  record.author = std::move(comment.author);
  record.inReplyTo = std::move(comment.inReplyTo);
  record.created = comment.created;
  record.modified = comment.modified;
  record.state = std::move(comment.state);
  record.stateModel = std::move(comment.stateModel);
  record.rest = std::move(comment.rest);
  return record;
}

FeedComment FeedCommentOfRecord(const CommentRecord& record) {
  FeedComment comment;
  comment.key = record.key;
  comment.placed = record.placed;
  comment.subtype = record.subtype;
  comment.author = record.author;
  comment.inReplyTo = record.inReplyTo;
  comment.created = record.created;
  comment.modified = record.modified;
  comment.state = record.state;
  comment.stateModel = record.stateModel;
  comment.rest = record.rest;
  return comment;
}

}  // namespace vidadi
