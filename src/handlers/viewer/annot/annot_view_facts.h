#pragma once
// What the page view asks of every comment at every repaint and what
// changes only when comments or the filter do: whether the filter draws
// it, whether it has a text, whether it is a group's member. Each is
// worked out once and kept until the factory or the filter reports a
// change of any kind; geometry is never kept, so zoom, rotation and
// moves need nothing. Main thread only.

namespace vidadi {

class CPDAnnot;

/// The filter's answer in draw mode; true without a filter. Kept only while
/// the filter has no hook and the document no draw rule, whose answers may
/// move with the clock or the user.
bool FilterDrawsAnnot(CPDAnnot& annot);
/// Whether the comment's text ("contents") is not empty.
bool AnnotHasContents(CPDAnnot& annot);
/// Whether it is a member of a group (CPDAnnotFilter::IsGroupReply).
bool AnnotIsGroupReply(CPDAnnot& annot);

}  // namespace vidadi
