/*
 * Reads and writes one review record through the registry's store, holding no copy of the fields.
 * Each access looks the entry cabinet up by key_ again, so a record whose entry is gone reads as
 * defaults and ignores writes. The typed setters end in Changed, through which the registry tells
 * its observers and schedules a write. Binding to an open document gives access to what only the
 * document knows, such as its comment counts and title; these are stored in the entry, so that
 * they remain after the document closes.
 */
#include "review/workflow/workflow_info.h"

#include <map>

#include "core/files/url_parts.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/workflow/cabinet_copy.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

namespace {

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

constexpr const char* kDateKey = "date";
constexpr std::size_t kMaxServerBytes = 127;

struct DateField {
  const char* key;
  // A pointer to member lets GetDate and SetDate walk one table, so the stored names and the
  // fields stay matched in both directions.
  std::int16_t DateTimeRec::*field;
};
constexpr DateField kDateFields[] = {
    {"year", &DateTimeRec::year},     {"month", &DateTimeRec::month},
    {"day", &DateTimeRec::day},       {"hour", &DateTimeRec::hour},
    {"minute", &DateTimeRec::minute}, {"second", &DateTimeRec::second},
    {"offset", &DateTimeRec::offset},
};

}  // namespace

// Looked up anew on each call; a cabinet kept across a removal, a move or a reload could be gone.
SXCabinet CWorkflowInfo::Entry() const { return mgr_.Store().EntryOf(key_); }

void CWorkflowInfo::Changed() { mgr_.MarkChanged(doc_, false); }

void CWorkflowInfo::Bind(PDDoc doc) {
  // Refresh needs doc_, so it runs before the document is let go: the last comment counts and
  // title stay in the record. With doc null the two calls below do nothing.
  if (doc_ != nullptr && doc == nullptr) Refresh();
  doc_ = doc;
  StoreRemoteLocation();
  RefreshBrowserInfo();
}

namespace {
BrowserInfoSource gBrowserInfoSource = nullptr;
}  // namespace

void SetBrowserInfoSource(BrowserInfoSource source) { gBrowserInfoSource = source; }

void CWorkflowInfo::RefreshBrowserInfo() {
  if (doc_ == nullptr || gBrowserInfoSource == nullptr || Entry() == nullptr) return;
  if (GetWorkflowType() != WorkflowType::kBrowser && !ShownInBrowser(doc_)) return;
  // What the document's store gave stays with the record for the runs in
  // which the document is not open; an empty answer keeps the last one.
  const BrowserReviewInfo info = gBrowserInfoSource(doc_);
  // changedOnly keeps an unchanged answer, asked for at every Bind and Refresh, from marking the
  // registry changed.
  if (!info.commentsURL.empty()) SetString("commentsURL", info.commentsURL, true);
  if (!info.trackerUI.empty()) SetString("trackerUI", info.trackerUI, true);
}

void CWorkflowInfo::SetWorkflowType(WorkflowType type) {
  // Stored first, since StoreRemoteLocation reads the type back from the entry.
  SetInt("workflow_type", static_cast<int>(type));
  StoreRemoteLocation();
}

void CWorkflowInfo::StoreRemoteLocation() {
  // A shared review of a document on a web server keeps its address, which
  // every reviewer opens, rather than this copy's path.
  if (doc_ != nullptr && GetWorkflowType() == WorkflowType::kShared && DocOnWebFileSystem(doc_))
    SetLocation(doc_, true);
}

WorkflowType CWorkflowInfo::GetWorkflowType() const {
  const SXCabinet entry = Entry();
  if (entry == nullptr) return WorkflowType::kEmail;
  const std::int32_t stored = Sx().CabinetGetInt(entry, "workflow_type", -1);
  // A missing value reads as -1 and a number such as 7 is no known type; both fall through to the
  // guess below. The bounds have to grow with the enum.
  if (stored >= 0 && stored <= 3) return static_cast<WorkflowType>(stored);
  if (doc_ != nullptr) return ShownInBrowser(doc_) ? WorkflowType::kBrowser : WorkflowType::kEmail;
  return Has("remoteURL") ? WorkflowType::kBrowser : WorkflowType::kEmail;
}

std::int32_t CWorkflowInfo::GetDirection() const {
  // Registration writes it as a boolean; older records as a number.
  return GetBool("direction", false) ? 1 : GetInt("direction", 0);
}

std::string CWorkflowInfo::GetIDString() const {
  if (GetWorkflowType() == WorkflowType::kBrowser)
    if (const auto remote = GetString("remoteID")) return *remote;
  return GetString("localID").value_or("");
}

void CWorkflowInfo::SetLocalID(const std::string& id) {
  if (Entry() == nullptr) return;
  Sx().CabinetPutString(Entry(), "localID", id.c_str());
  // Reindexed before Changed, so that an observer looking the record up by its new ID finds it.
  mgr_.Store().Reindex(key_);
  Changed();
}

std::optional<std::string> CWorkflowInfo::GetString(const char* key) const {
  const SXCabinet entry = Entry();
  const char* text = entry ? Sx().CabinetGetString(entry, key) : nullptr;
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

void CWorkflowInfo::SetString(const char* key, const std::string& value, bool changedOnly) {
  const SXCabinet entry = Entry();
  if (entry == nullptr) return;
  // A missing key gives nullopt, which equals no string, so an empty value is still written for an
  // absent key.
  if (changedOnly && GetString(key) == value) return;
  Sx().CabinetPutString(entry, key, value.c_str());
  Changed();
}

std::int32_t CWorkflowInfo::GetInt(const char* key, std::int32_t defaultValue) const {
  const SXCabinet entry = Entry();
  return entry ? Sx().CabinetGetInt(entry, key, defaultValue) : defaultValue;
}

void CWorkflowInfo::SetInt(const char* key, std::int32_t value, bool changedOnly) {
  const SXCabinet entry = Entry();
  if (entry == nullptr) return;
  // GetInt is asked with value as its default, so an absent key would look unchanged; Has makes
  // sure the first write happens.
  if (changedOnly && Has(key) && GetInt(key, value) == value) return;
  Sx().CabinetPutInt(entry, key, value);
  Changed();
}

bool CWorkflowInfo::GetBool(const char* key, bool defaultValue) const {
  const SXCabinet entry = Entry();
  return entry ? Sx().CabinetGetBool(entry, key, defaultValue) : defaultValue;
}

void CWorkflowInfo::SetBool(const char* key, bool value, bool changedOnly) {
  const SXCabinet entry = Entry();
  if (entry == nullptr) return;
  // Has is needed as in SetInt: an absent key would read back as value.
  if (changedOnly && Has(key) && GetBool(key, value) == value) return;
  Sx().CabinetPutBool(entry, key, value);
  Changed();
}

std::optional<DateTimeRec> CWorkflowInfo::GetDate(const char* key) const {
  const SXCabinet entry = Entry();
  const SXCabinet holder = entry ? Sx().CabinetGetCabinet(entry, key) : nullptr;
  // A date is stored as the key's cabinet, in it the "date" cabinet, and in that one number for
  // each part. A missing part reads as 0; a missing cabinet gives no date.
  const SXCabinet date = holder ? Sx().CabinetGetCabinet(holder, kDateKey) : nullptr;
  if (date == nullptr) return std::nullopt;
  DateTimeRec record;
  for (const DateField& field : kDateFields)
    record.*field.field = static_cast<std::int16_t>(Sx().CabinetGetInt(date, field.key, 0));
  return record;
}

void CWorkflowInfo::SetDate(const char* key, const std::optional<DateTimeRec>& date) {
  const SXCabinet entry = Entry();
  if (entry == nullptr) return;
  if (!date) {
    Sx().CabinetRemove(entry, key);
  } else {
    const SXCabinet holder = Sx().NewCabinet();
    const SXCabinet record = Sx().NewCabinet();
    for (const DateField& field : kDateFields)
      Sx().CabinetPutInt(record, field.key, (*date).*field.field);
    Sx().CabinetPutCabinet(holder, kDateKey, record);
    Sx().CabinetPutCabinet(entry, key, holder);
  }
  Changed();
}

void CWorkflowInfo::Remove(const char* key) {
  const SXCabinet entry = Entry();
  // Only a removal that took place is reported.
  if (entry != nullptr && Sx().CabinetRemove(entry, key)) Changed();
}

bool CWorkflowInfo::Has(const char* key) const {
  const SXCabinet entry = Entry();
  if (entry == nullptr) return false;
  // The typed getters answer a default for an absent key, so presence is found by walking the
  // entries; true goes on, false stops at the match.
  bool found = false;
  struct Probe {
    const char* key;
    bool* found;
  } probe{key, &found};
  Sx().EnumerateCabinet(
      entry,
      [](SXCabinet, const char* name, SXCabinetEntryType, void* data) {
        auto* p = static_cast<Probe*>(data);
        if (std::string_view(name) != p->key) return true;
        *p->found = true;
        return false;
      },
      &probe);
  return found;
}

void CWorkflowInfo::SetCommentSource(const std::string& source) {
  SetString("commentSource", source);
  URLParts parts;
  // Only a source that splits as a URL with a host sets "commentServer", cut to at most 127 bytes.
  if (SplitURL(source.c_str(), &parts) == kURLOk && !parts.host.empty())
    SetString("commentServer", std::string(parts.host.view().substr(0, kMaxServerBytes)));
}

void CWorkflowInfo::AddProxy(const std::string& permanent, const std::string& instance) {
  mgr_.AddProxy(*this, permanent, instance);
}

std::pair<std::string, std::string> CWorkflowInfo::GetProxyIDs() const {
  // Proxies are found by "localID", the ID that AddProxy writes into them.
  const SXCabinet proxy = mgr_.FindFirstProxy(GetString("localID").value_or(""));
  if (proxy == nullptr) return {};
  const DocIdentifiers ids = mgr_.Store().IdentifiersOf(proxy);
  return {ids.permanent, ids.instance};
}

void CWorkflowInfo::Refresh() {
  const SXCabinet entry = Entry();
  if (entry == nullptr || doc_ == nullptr) return;
  const std::map<std::string, std::int32_t> counts = mgr_.CommentCounts(doc_);
  // A new cabinet replaces the old counts, so an author whose comments are all gone disappears
  // from the record.
  const SXCabinet state = Sx().NewCabinet();
  for (const auto& [author, count] : counts) Sx().CabinetPutInt(state, author.c_str(), count);
  Sx().CabinetPutCabinet(entry, "commentState", state);
  const CHostText title = GetDocTitle();
  // The cabinet takes the text it is given.
  if (!title.IsEmpty()) Sx().CabinetPutText(entry, "title", Sx().DuplicateText(title.get()));
  RefreshBrowserInfo();
  mgr_.NoteChange();
}

CHostText CWorkflowInfo::GetDocTitle() const {
  CHostText title;
  if (doc_ == nullptr) return title;
  // A damaged information dictionary only costs the record its title: the
  // file's address below stands in for it.
  WarnOfHostError("read the title of a review's document", doc_, [&] {
    const ZilObj info = gHost.forms->DocInfoDict(doc_, false);
    if (gHost.zil->ObjectType(info) != kZilDict) return;
    const ZilObj value = gHost.zil->DictGet(info, gHost.core->InternAtom("Title"));
    // A PDF text string (PDFDocEncoding or UTF-16 with its mark), as every
    // text of the information dictionary.
    if (gHost.zil->ObjectType(value) == kZilString) title = CHostText(value, false);
  });
  if (!title.IsEmpty()) return title;
  const std::optional<std::string> url = DocFileURL(doc_);
  if (url) title = CHostText(url->c_str(), url->size(), kUnicodeUTF8);
  return title;
}

}  // namespace vidadi
