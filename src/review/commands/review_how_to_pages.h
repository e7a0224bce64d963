#pragma once
// The how-to pages of reviewing and commenting, registered with the viewer
// under their names, with their titles and the lines of their auto-show
// boxes. Main thread.

namespace vidadi {

/// The page of the Comment task itself, which links to the others.
inline constexpr const char* kCommentTaskHowTo = "CommentTask";
/// How to take part in an e-mail review, shown as a received one opens.
inline constexpr const char* kEmailReviewHowTo = "Review05.html";

/// Init step: registers the pages; false when the viewer refuses one.
bool RegisterReviewHowToPages();

}  // namespace vidadi
