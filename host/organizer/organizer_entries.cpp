/*
 * Builds the organizer's list from the front's open documents and the recent files, and answers
 * questions about single entries. Plug-ins see an entry only as a bare address, so the table in
 * Held() both keeps it alive and tells a live handle from a stale one; each HoldEntry needs its
 * DropEntry. An entry is a snapshot, so its state is asked afresh from the windows and the disk at
 * each call.
 */
#include "host/organizer/organizer_entries.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/organizer/recent_files.h"
#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::organizer {

namespace {

constexpr std::string_view kPdfHeader = "%PDF-";
/// A header may follow some bytes of junk, as readers accept.
constexpr std::size_t kHeaderSearch = 1024;

/// Entries by address, each with the number of holders.
std::map<const Entry*, std::pair<std::shared_ptr<const Entry>, int>>& Held() {
  static std::map<const Entry*, std::pair<std::shared_ptr<const Entry>, int>> held;
  return held;
}

/// Files opened without a window, by path.
std::map<std::string, PDDoc>& Kept() {
  static std::map<std::string, PDDoc> kept;
  return kept;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // Equal text is tested first, so a file that is gone still matches itself; equivalent() then
  // answers false on an error instead of throwing.
  return a == b || std::filesystem::equivalent(a, b, error);
}

/// The window's document when one still shows the entry's.
VXDoc ShownDoc(const Entry& entry) {
  ViewerFront* front = CurrentViewerFront();
  if (front == nullptr) return nullptr;
  for (VXDoc doc : front->OpenDocs()) {
    // The handle finds untitled documents, which have no path; the path finds a file that was
    // closed and opened again in another window.
    if (doc == entry.viewerDoc) return doc;
    if (!entry.path.empty() && SameFile(front->PathOf(doc), entry.path)) return doc;
  }
  return nullptr;
}

bool BeginsAsPdf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string head(kHeaderSearch, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A short file fails the read but still counts its bytes: 200 bytes leave a head of 200, an
  // unreadable file an empty one. The header must fit whole, so one at offset 1019 is found and
  // one at 1020 is not.
  head.resize(static_cast<std::size_t>(file.gcount()));
  return head.find(kPdfHeader) != std::string::npos;
}

}  // namespace

std::vector<std::shared_ptr<const Entry>> CurrentEntries() {
  std::vector<std::shared_ptr<const Entry>> entries;
  ViewerFront* front = CurrentViewerFront();
  if (front != nullptr) {
    for (VXDoc doc : front->OpenDocs()) {
      auto entry = std::make_shared<Entry>();
      entry->path = front->PathOf(doc);
      entry->name = front->WindowTitleOf(doc);
      entry->viewerDoc = doc;
      entries.push_back(std::move(entry));
    }
  }
  for (const std::string& path : RecentFiles()) {
    bool shown = false;
    // The entries already include earlier recent files, so one file listed under two spellings
    // appears once.
    for (const auto& entry : entries) shown = shown || SameFile(entry->path, path);
    if (shown) continue;
    auto entry = std::make_shared<Entry>();
    entry->path = path;
    entry->name = std::filesystem::path(path).filename().string();
    entries.push_back(std::move(entry));
  }
  return entries;
}

const Entry& EntryOf(VerdOrganizerEntry handle, const char* what) {
  // The address is only a key here and is not followed until the table has it.
  const auto found = Held().find(reinterpret_cast<const Entry*>(handle));
  if (handle == nullptr || found == Held().end())
    RaiseError(kErrBadParameter, std::string(what) + ": not an entry of the organizer");
  return *found->first;
}

void HoldEntry(const std::shared_ptr<const Entry>& entry) {
  // A new record starts at 0. With the list and one selection holding an entry the count is 2; a
  // reload leaves 1, and releasing the selection erases it.
  auto& [held, count] = Held()[entry.get()];
  held = entry;
  ++count;
}

void DropEntry(const Entry* entry) {
  const auto found = Held().find(entry);
  if (found != Held().end() && --found->second.second <= 0) Held().erase(found);
}

bool IsDocument(const Entry& entry) {
  return ShownDoc(entry) != nullptr || (!entry.path.empty() && BeginsAsPdf(entry.path));
}

bool IsUnavailable(const Entry& entry) {
  if (ShownDoc(entry) != nullptr) return false;
  if (entry.path.empty()) return true;  // an untitled document whose window closed
  std::ifstream file(entry.path, std::ios::binary);
  return !file.good();
}

PDDoc DocumentOf(const Entry& entry) {
  // The window's document goes before the file on disk. A non-null result means there is a front,
  // so it needs no check.
  if (const VXDoc shown = ShownDoc(entry)) return CurrentViewerFront()->PDDocOf(shown);
  if (entry.path.empty())
    RaiseError(kErrBadParameter, "the organizer's entry " + entry.name + " is closed");
  const auto kept = Kept().find(entry.path);
  if (kept != Kept().end()) return kept->second;
  const PDDoc doc = OpenDocument(entry.path);
  Kept().emplace(entry.path, doc);
  return doc;
}

void CloseKeptDocuments() {
  std::map<std::string, PDDoc> kept;
  // Emptied before closing, so a CloseDoc that raises leaves no closed documents in Kept().
  kept.swap(Kept());
  for (const auto& [path, doc] : kept) pdmodel::CloseDoc(doc);
}

}  // namespace verdant::organizer
