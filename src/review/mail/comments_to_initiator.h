#pragma once
// A reviewer's comments on the way back to the review's initiator: an FDF
// of the user's own comments, carrying the identifier of the document they
// were made on, mailed to the address the review came from.
//
// Main thread only.

#include <string>

#include "verd_types.h"

namespace vidadi {

class CWorkflowInfo;

/// Builds the FDF of the user's comments on the review's document and
/// mails it to the record's "from" (the user first sees the message when
/// `interactive`). Raises when nothing could be exported or sent.
void SendCommentsToInitiator(CWorkflowInfo& record, PDDoc doc, bool interactive);

/// The same for the window, the wait for the mail server in the background
/// so that the window goes on: answers once the user saw the message and
/// it is on its way. When it went, the review's record takes the date and
/// the user is told; when it did not, the host has told the user why, and
/// the log says it too. Raises for what fails before it is on its way.
void SendCommentsToInitiatorInBackground(CWorkflowInfo& record, PDDoc doc);

/// While the program's own Send Comments runs (its button or menu item in
/// the window), the review library's mail of the comments goes in the
/// background (IsOwnCommentsSend).
class StOwnCommentsSend {
 public:
  StOwnCommentsSend();
  ~StOwnCommentsSend();
  StOwnCommentsSend(const StOwnCommentsSend&) = delete;
  StOwnCommentsSend& operator=(const StOwnCommentsSend&) = delete;
};
bool IsOwnCommentsSend();

/// The attachment's name: the document's file name with ".fdf" in place
/// of ".pdf" (appended when it has none), and before that "_" and the
/// reviewer's name (UTF-8), so that the files of several reviewers do not
/// meet in one folder. Characters that a file name cannot hold, or that
/// would make it a path, become "_".
std::string CommentsAttachmentName(const std::string& fileName, const std::string& reviewer);

/// The reviewer's name for that: the part of the identity's e-mail address
/// before "@", else the identity's name, else the login name.
std::string ReviewerFileName();

}  // namespace vidadi
