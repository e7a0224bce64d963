#pragma once
// Texts that describe a comment: the title line of its tooltip (author,
// the current user's review status, replies) and what assistive technology
// reads out (type and text; position in the thread, author, date, text).

#include "core/agg/agg.h"
#include "core/text/host_text.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotAnnotHandler;

/// Authors longer than this are cut, and a mark of the cut follows.
inline constexpr std::int32_t kTooltipAuthorLimit = 50;

/// The tooltip's title text: author, status and replies joined by " - ".
CHostText TooltipTitleText(CPDAnnot& annot);
/// Inserts the title as the first paragraph of `title`: an array whose
/// first element is an array holding {"text", "textSize": 8}.
bool BuildTooltipTitle(CPDAnnot& annot, CAgg& title);

/// The handler's type text, then the delimiter and the contents when it
/// has any.
bool AppendTypeAndContentsText(CVXAnnotAnnotHandler& handler, CPDAnnot& annot, CHostText& text);
/// Position in the thread, author, modification date and contents (or the
/// text of empty contents), separated by the delimiter.
bool AppendVidadIummaryText(CPDAnnot& annot, CHostText& text);

}  // namespace vidadi
