/*
 * Holds the registered how-to pages in one in-memory list and hands out copies of its entries,
 * while each page's auto-show choice lives in the preferences under a key built from its name.
 */
#include "host/howto/how_to_pages.h"

#include <algorithm>
#include <vector>

#include "host/runtime/prefs/pref_ops.h"

namespace verdant::how_to {

namespace {

constexpr const char* kSection = "HowTo";

std::vector<HowToPageEntry>& Pages() {
  static std::vector<HowToPageEntry> pages;
  return pages;
}

// Keyed by name alone, so registering a page again keeps the user's choice: "Layers" gives
// "ShowByItself:Layers".
std::string AutoShowKey(const std::string& name) { return "ShowByItself:" + name; }

}  // namespace

void RegisterPage(HowToPageEntry entry) {
  std::vector<HowToPageEntry>& pages = Pages();
  const auto same = std::find_if(pages.begin(), pages.end(), [&](const HowToPageEntry& page) {
    return page.name == entry.name;
  });
  // Replacing in place keeps the page's position, which decides between pages sharing a file.
  if (same != pages.end()) {
    *same = std::move(entry);
  } else {
    pages.push_back(std::move(entry));
  }
}

bool SetAutoShowText(const std::string& name, const std::string& text) {
  for (HowToPageEntry& page : Pages()) {
    if (page.name != name) continue;
    page.autoShowText = text;
    return true;
  }
  return false;
}

std::optional<HowToPageEntry> FindPage(const std::string& nameOrFile) {
  const std::vector<HowToPageEntry>& pages = Pages();
  // Names are tried over the whole list first, so a page's name beats an earlier page's equal
  // file.
  for (const HowToPageEntry& page : pages)
    if (page.name == nameOrFile) return page;
  for (const HowToPageEntry& page : pages)
    if (page.file == nameOrFile) return page;
  return std::nullopt;
}

bool MayShowByItself(const std::string& name) {
  return prefs::GetPrefBool(kSection, AutoShowKey(name).c_str(), true);
}

void SetMayShowByItself(const std::string& name, bool may) {
  prefs::SetPrefBool(kSection, AutoShowKey(name).c_str(), may);
}

}  // namespace verdant::how_to
