#pragma once
// The last step of making a comment with a tool, shared with the commands
// that make comments: the new-comment defaults (author, subject) and the
// factory's creation from the comment's record.

#include <optional>

#include "core/text/host_text.h"
#include "model/annot_change.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;
class CPDAnnot;
struct NewAnnot;

/// Makes the comment of the record: its property bag for the factory, with
/// the new-comment defaults. Null when the document refuses new comments or
/// the comment cannot be made; the user is told which, and why.
CPDAnnot* CreateNewAnnot(VXDoc doc, const NewAnnot& annot, AnnotChange change,
                         const CHostText* subject);
/// Fills "author" (the commenting user's name when "alwaysUseIdent" is on,
/// the review's name in a review, else the stored default) and "subject"
/// (`subject`, the stored default, or the type's display name).
void ApplyNewAnnotDefaults(VXDoc doc, CAgg& props, const CHostText* subject);
/// The display name that the handler of the properties' "type" gives; none
/// without a handler or its information.
std::optional<CHostText> GetTypeDisplayName(CAgg& props);

}  // namespace vidadi
