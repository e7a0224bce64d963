/*
 * Keeps the recent list as one preference string, a path to a line. Reading splits it and cuts it
 * to the configured count; noting a file reads the list, moves the path to the front, writes the
 * whole string back and commits the section.
 */
#include "host/organizer/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "host/runtime/core/served_memory.h"
#include "host/runtime/prefs/numbered_prefs.h"
#include "host/runtime/prefs/pref_ops.h"

namespace verdant::organizer {

namespace {

constexpr const char* kSection = "Organizer";
constexpr const char* kKey = "RecentFiles";

std::size_t Capacity() {
  VerdPrefValue value{};
  prefs::GetPrefById(kVerdPrefRecentFileCount, &value);
  // A negative count is taken as 0, which keeps no paths at all.
  return static_cast<std::size_t>(std::max(value.number, 0));
}

}  // namespace

std::vector<std::string> RecentFiles() {
  std::vector<std::string> paths;
  char* kept = prefs::GetPrefString(kSection, kKey);
  if (kept == nullptr) return paths;
  std::istringstream lines(kept);
  // The stream holds its own copy of the text, so the block can go before the lines are read.
  FreeBlock(kept);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.front() == '/') paths.push_back(line);
  if (paths.size() > Capacity()) paths.resize(Capacity());
  return paths;
}

void NoteRecentFile(const std::string& path) {
  if (path.empty() || path.find('\n') != std::string::npos) return;
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
  if (error) return;
  std::vector<std::string> paths = RecentFiles();
  // Erasing first keeps a path from being listed twice: /a, /b, /c with /b noted becomes /b, /a,
  // /c.
  std::erase(paths, absolute);
  paths.insert(paths.begin(), absolute);
  if (paths.size() > Capacity()) paths.resize(Capacity());
  std::string text;
  for (const std::string& one : paths) text += one + "\n";
  prefs::SetPrefString(kSection, kKey, text.c_str());
  prefs::CommitPrefSection(kSection);
}

}  // namespace verdant::organizer
