#pragma once
// The files the user opened lately, newest first, kept in the preferences
// ("Organizer"/"RecentFiles", one absolute path a line) so that the next
// run lists them too. As many as the numbered preference RecentFileCount
// says. Main thread only.

#include <string>
#include <vector>

namespace verdant::organizer {

/// The kept paths, newest first; files that are gone are still listed.
std::vector<std::string> RecentFiles();
/// Puts an opened file first (made absolute; a path with a line break is
/// not kept) and forgets the oldest beyond the count.
void NoteRecentFile(const std::string& path);

}  // namespace verdant::organizer
