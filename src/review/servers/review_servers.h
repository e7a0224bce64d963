#pragma once
// The list of review servers ("Collab"/"ReviewServers" in the host's
// preferences): one dictionary per server with "URL" and "UI" texts, the
// script's "Settings" and the "Default" mark, kept as a cabinet keyed
// "0", "1", ... in order. Main thread.

#include <string>

#include "core/agg/agg.h"

namespace vidadi {

/// The stored list as an array (empty when none is stored).
CAgg ReadReviewServers();
/// Stores the list and writes the section; nothing is stored when the
/// list does not make a cabinet.
void SaveReviewServers(CAgg& servers);

/// Adds a server; an entry of the same "UI" name (the first one) is taken
/// out first, so the new one ends the list without a "Default" mark.
void AddReviewServer(CAgg url, CAgg uiName, CAgg settings);
/// Marks every entry whose "URL" and "UI" equal these as the default and
/// every other as not, then saves.
void SetDefaultReviewServer(const std::string& url, const std::string& uiName);

/// The text of an entry's key ("" when missing or not a text).
std::string ServerEntryText(CAgg& entry, const char* key);

}  // namespace vidadi
