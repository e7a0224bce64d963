/*
 * Gives scripts a "selection" object whose properties are worked out when they are read.
 * MakeSelectionContext attaches a small record to the object, and the getters find it again
 * through private data. "type" and "group" answer from the record, while "feed" and "item" go
 * through SetContent to ContentForScript, which asks the resource manager anew at each read.
 * Finalize frees the record with the object.
 */
#include "tracker/script/selection_context.h"

#include <memory>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/script/qs_held_object.h"
#include "core/script/script_aggregate.h"
#include "core/warnings/warning_channel.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/feeds/xfdf_elements.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr const char* kRecordKey = "TrackerCxt";

// Holds values and no pointers, so it stays valid whatever happens to the panel or to the
// manager's content in the meantime.
struct TrackerContext {
  std::string feedURL;
  std::int32_t index = -1;
  std::string group;
  std::string type;
};

// Null once Finalize has cleared the slot, which is why the getters test it and then leave the
// result unset.
TrackerContext* RecordOf(QSHFTObject self) {
  return static_cast<TrackerContext*>(QS().GetPrivateData(self, kRecordKey));
}

bool SetContent(QSHFTValue result, const TrackerContext& record, std::int32_t index) {
  // A content that does not convert fails the script's read; the reason is said here.
  return Guarded(false, WarnOnError("give a script the selected content", ""), [&] {
    CAgg content = ContentForScript(record.feedURL, index);
    // Empty content leaves the result untouched and still counts as success; a script sees a
    // property without a value, not an error.
    if (content.GetKind() != kAggEmpty) CAggToQSValue(result, content);
    return true;
  });
}

bool GetType(QSHFTContext, QSHFTObject self, QSHFTValue result, void*) {
  if (const TrackerContext* record = RecordOf(self))
    QS().SetValueString(result, record->type.c_str());
  return true;
}

bool GetFeed(QSHFTContext, QSHFTObject self, QSHFTValue result, void*) {
  const TrackerContext* record = RecordOf(self);
  return record == nullptr || SetContent(result, *record, -1);
}

bool GetItem(QSHFTContext, QSHFTObject self, QSHFTValue result, void*) {
  const TrackerContext* record = RecordOf(self);
  // A negative index means the object stands for a feed or a group, so the read succeeds without a
  // value.
  return record == nullptr || record->index < 0 || SetContent(result, *record, record->index);
}

bool GetGroup(QSHFTContext, QSHFTObject self, QSHFTValue result, void*) {
  if (const TrackerContext* record = RecordOf(self); record != nullptr && record->type == "group")
    QS().SetValueString(result, record->group.c_str());
  return true;
}

void Finalize(QSHFTObject self) {
  delete RecordOf(self);
  // Clearing the slot keeps a later RecordOf from returning the freed record.
  QS().SetPrivateData(self, kRecordKey, nullptr);
}

}  // namespace

CAgg ContentForScript(const std::string& feedURL, std::int32_t index) {
  CResourceManager* manager = CResourceManager::Get();
  if (manager == nullptr || feedURL.empty()) return {};
  CAgg content =
      index < 0 ? manager->GetContentByURL(feedURL) : manager->GetItemContentByURL(feedURL, index);
  if (content.GetKind() != kAggAtomDict) return {};
  // An empty "URL" is filled in as well as a missing one.
  if (index < 0 && feeds::TextAt(content, feed_keys::kURL).empty())
    feeds::SetText(content, feed_keys::kURL, feedURL);
  // Tested by presence alone: an "Index" the item already carries is kept.
  if (index >= 0 && !content.HasEntryByAtom(host_names::gIndex.Get()))
    content.EntryByAtom(host_names::gIndex.Get()).AsInt() = index;
  XFDFElements::Expand(content);  // scripts get comments' elements as extensions
  return content;
}

CQS::Val MakeSelectionContext(QSHFTContext engine, const std::string& feedURL, std::int32_t index,
                              const std::string& group) {
  auto record = std::make_unique<TrackerContext>();
  record->feedURL = feedURL;
  record->index = index;
  // The index wins over the group: index 3 with group "News" makes an "item", and the group text
  // is then not stored.
  record->type = index >= 0 ? "item" : group.empty() ? "feed" : "group";
  if (record->type == "group") record->group = group;
  const QSHeldObject object = QSHeldObject::Adopt(QS().NewObjectOfClass(engine, "selection"));
  // Ownership of the record passes to the object here; the finalizer set next is what deletes it.
  QS().SetPrivateData(object.get(), kRecordKey, record.release());
  QS().SetFinalizer(object.get(), &Finalize);
  QS().AddPropertyGetter(object.get(), "type", &GetType, nullptr);
  QS().AddPropertyGetter(object.get(), "feed", &GetFeed, nullptr);
  QS().AddPropertyGetter(object.get(), "item", &GetItem, nullptr);
  QS().AddPropertyGetter(object.get(), "group", &GetGroup, nullptr);
  return CQS::Val(engine, object.get());
}

}  // namespace vidadi
