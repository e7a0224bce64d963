#pragma once
// Search and Redact as the viewer runs it: the window asks what to look
// for, the occurrences become range lists, and the plug-in that marks
// redactions gets those that are not marked yet through its "COMMENTS"
// table, as any other caller would hand them.

#include <QString>

#include <vector>

#include "verd_types.h"

namespace verdant::textselect {

/// The texts a search looks for: the text as one phrase, or with
/// `eachWord` its words one by one (each once).
std::vector<QString> SearchTexts(const QString& text, bool eachWord);

/// VerdView.ShowSearchRedact.
void ShowSearchRedact(VXDoc doc);

}  // namespace verdant::textselect
