#pragma once
// The how-to pages plug-ins register: under a name, the page's file, the
// title the panel shows over it, the width it wants and the line of its
// auto-show box. One list for the program; main thread only.

#include <optional>
#include <string>

namespace verdant::how_to {

struct HowToPageEntry {
  std::string name;
  std::string file;   // a plain file name of the how-to texts
  std::string title;  // UTF-8
  int width = 0;      // pixels; 0: the panel's own
  std::string autoShowText;
};

/// Adds the page, or replaces the one of that name.
void RegisterPage(HowToPageEntry entry);
/// Sets or (empty) takes away a registered page's auto-show line; false
/// when no page has that name.
bool SetAutoShowText(const std::string& name, const std::string& text);
/// The page registered under `name`, else the first whose file it is.
std::optional<HowToPageEntry> FindPage(const std::string& nameOrFile);

/// Whether the page may open by itself (the user's choice, kept in the
/// preferences; on until unticked).
bool MayShowByItself(const std::string& name);
void SetMayShowByItself(const std::string& name, bool may);

}  // namespace verdant::how_to
