#pragma once
// The "Markup" search type: the viewer's Find looks through the listed
// comments of each page, their author, subject and text, and makes a found
// comment the page's selection.

namespace vidadi {

/// Init step (after the annotation factory exists): registers the type.
bool InstallMarkupSearchType();

}  // namespace vidadi
