/*
 * Keeps the review server list in a host preference by reading the whole list, changing it in
 * memory and writing the whole list back. AddReviewServer and SetDefaultReviewServer both go
 * through ReadReviewServers and SaveReviewServers, and no copy is held between calls. Host errors
 * are caught around the work on a cabinet, so that the cabinet is destroyed before the error is
 * raised again.
 */
#include "review/servers/review_servers.h"

#include <utility>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "soap/xml/xml_text.h"

namespace vidadi {

namespace {

constexpr const char* kSection = "Collab";
constexpr const char* kKey = "ReviewServers";

// The pointer leads into the dictionary itself and is good only while that entry stays there. A
// missing key or an aggregate of another kind gives null, and nothing is added.
CAgg* FindEntry(CAgg& dict, const char* key) {
  if (dict.GetKind() != kAggStringDict) return nullptr;
  const CTextStringPtr name = TextFromUtf8(key);
  CAggStringDict& members = dict.AsStringDict();
  const auto entry = members.Find(name.get());
  return entry == members.end() ? nullptr : &entry->second;
}

CAgg& Entry(CAgg& dict, const char* key) {
  const CTextStringPtr name = TextFromUtf8(key);
  return dict.EntryByTextKey(name.get());
}

/// Whether the entry's text equals `value` as text strings compare.
bool SameText(CAgg& entry, const char* key, CAgg& value) {
  CAgg* found = FindEntry(entry, key);
  if (found == nullptr) return false;
  // The text conversion runs on copies, so a comparison cannot alter the entry or the caller's
  // value.
  CAgg mine(*found);
  CAgg theirs(value);
  return TextString::Compare(mine.AsTextString(), theirs.AsTextString()) == 0;
}

}  // namespace

std::string ServerEntryText(CAgg& entry, const char* key) {
  CAgg* found = FindEntry(entry, key);
  if (found == nullptr) return {};
  CAgg copy(*found);
  // An entry that is present but empty also reads as "", without going through the text
  // conversion.
  if (copy.GetKind() == kAggEmpty) return {};
  return Utf8Of(copy.AsTextString());
}

CAgg ReadReviewServers() {
  CAgg servers;
  const SXCabinet cabinet = gHost.verdView->GetPrefCabinet(kSection, kKey);
  if (cabinet != nullptr) {
    const std::int32_t failed = CatchHostError([&] { servers.AssignCabinet(cabinet); });
    gHost.sxExtra->DestroyCabinet(cabinet);
    Reraise(failed);
  }
  // Callers loop over AsArray() at once, so a missing preference, or one of another kind, becomes
  // an array here.
  if (servers.GetKind() != kAggArray) servers.AsArray();
  return servers;
}

void SaveReviewServers(CAgg& servers) {
  SXCabinet cabinet = nullptr;
  // A list that makes no cabinet stores nothing.
  if (CatchHostError([&] { cabinet = servers.ToCabinet(); }) != 0 || cabinet == nullptr) return;
  // An error from SetPrefCabinet skips the commit, but the cabinet is still destroyed before
  // Reraise.
  const std::int32_t failed = CatchHostError([&] {
    gHost.verdViewUI->SetPrefCabinet(kSection, kKey, cabinet);
    gHost.verdViewUI->CommitPrefSection(kSection);
  });
  gHost.sxExtra->DestroyCabinet(cabinet);
  Reraise(failed);
}

void AddReviewServer(CAgg url, CAgg uiName, CAgg settings) {
  CAgg servers = ReadReviewServers();
  CAgg entry;
  // The name is copied, not moved, because the loop below still compares with it.
  Entry(entry, "UI") = uiName;
  Entry(entry, "URL") = std::move(url);
  Entry(entry, "Settings") = std::move(settings);
  std::vector<CAgg> kept;
  bool replaced = false;
  for (CAgg& server : servers.AsArray()) {
    // Only the first match is dropped: adding A to A, B, A leaves B, A and then the new A.
    if (!replaced && SameText(server, "UI", uiName)) {
      replaced = true;
      continue;
    }
    kept.push_back(server);
  }
  kept.push_back(std::move(entry));
  CAgg list;
  list.AsArray() = CAggArray(std::move(kept));
  SaveReviewServers(list);
}

void SetDefaultReviewServer(const std::string& url, const std::string& uiName) {
  CAgg servers = ReadReviewServers();
  for (CAgg& server : servers.AsArray()) {
    // Entries that are not dictionaries pass through unchanged. When no entry matches, every
    // dictionary is marked false, so no default remains.
    const bool chosen = server.GetKind() == kAggStringDict &&
                        ServerEntryText(server, "URL") == url &&
                        ServerEntryText(server, "UI") == uiName;
    if (server.GetKind() == kAggStringDict) Entry(server, "Default") = CAgg(chosen);
  }
  SaveReviewServers(servers);
}

}  // namespace vidadi
