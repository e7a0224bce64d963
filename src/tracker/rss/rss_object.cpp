/*
 * Gives scripts a set of methods for feed subscriptions and puts the same set on two objects, RSS
 * and Net.Subscriptions, in each engine that starts while the module is installed. A call parses
 * its arguments into rooted script values, finds the resource by URL in the resource synchronizer,
 * and acts on the id it gets back. New feeds go under one root resource, and the feeds property
 * lists that root's dependencies. Panels take another path: addUI and removeUI work on the feed
 * panel registry and never touch the synchronizer. Returning false means an error was raised,
 * while returning true with the result untouched means there was nothing to give.
 */
#include "tracker/rss/rss_object.h"

#include <array>
#include <memory>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/warnings/warning_channel.h"
#include "soap/envelope/soap_members.h"
#include "soap/script/net_objects.h"
#include "soap/script/soap_script_support.h"
#include "sync/feeds/xfdf_elements.h"
#include "sync/filesys/resource_content_file.h"
#include "sync/manager/resource.h"
#include "sync/manager/resource_manager.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/script/script_feed_ui.h"

namespace vidadi {

namespace {

using soap::kErrNotAllowed;
using soap::kErrValue;
using soap::QS;

// The state AddFeed hands to AddResource for each new subscription, whatever its type.
constexpr std::int32_t kStateRequest = 2;
constexpr std::int32_t kFlagScriptPanel = 0x80;
constexpr std::int32_t kFlagIcon = 0x100;
/// The synchronizer's mark of a file an item carries (fetched as it is and
/// let go with the item): a dependency of a feed, not a subscription.
constexpr std::int32_t kFlagEnclosure = 0x201;

// Switched by CreateRSSModule and DestroyRSSModule and read by the engine start hook, so it
// decides whether an engine starting now gets the objects.
bool gInstalled = false;

// The atoms are read in twos, batch with exec and console with exec, and the pair of null atoms
// ends the list. On refusal the script error is already thrown under the name in `where`, so a
// caller must return false at once and throw nothing more.
bool Privileged(QSHFTContext engine, const char* where) {
  const std::array<SXAtom, 6> pairs = {host_names::gBatch.Get(),
                                       host_names::gExec.Get(),
                                       host_names::gConsole.Get(),
                                       host_names::gExec.Get(),
                                       kNullAtom,
                                       kNullAtom};
  if (QS().IsContextKind(engine, pairs.data(), false)) return true;
  soap::ThrowNumbered(engine, where, kErrNotAllowed,
                      "only the console and batch runs may manage subscriptions");
  return false;
}

/// Reads the one text argument cURL (optional when asked); false after a
/// thrown error.
bool URLArgument(QSHFTContext engine, const char* where, QSHFTObject args, std::string& url,
                 bool optional, bool* given = nullptr, std::string* type = nullptr) {
  // The Val objects own the slots the parser writes into, so they have to outlive both the parse
  // and the reads below.
  const CQS::Val urlValue(engine), typeValue(engine);
  QSHFTArgSpec specs[] = {
      {"cURL", kQSHFTString, optional ? kQSHFTOptionalArg : 0, urlValue.handle()},
      {"cType", kQSHFTString, kQSHFTOptionalArg, typeValue.handle()},
      {nullptr, 0, 0, nullptr}};
  // Without a place for cType, its entry becomes the terminator and the method takes cURL alone.
  if (type == nullptr) specs[1] = {nullptr, 0, 0, nullptr};
  if (!soap::ParseArgs(engine, where, args, specs)) return false;
  // Tells an omitted cURL from an empty one; `url` keeps the caller's value when the argument is
  // omitted.
  if (given != nullptr) *given = soap::Given(urlValue);
  if (soap::Given(urlValue)) url = urlValue.GetStdString();
  if (type != nullptr && soap::Given(typeValue)) *type = typeValue.GetStdString();
  return true;
}

/// The manager, connected; null when there is none to reach.
CResourceManager* Connected() {
  // Connects on demand, so callers have one null test for both no manager and no connection.
  // Whether null is an error is their choice: AddFeed throws, while the reading and removing
  // methods succeed with no result.
  CResourceManager* manager = CResourceManager::Get();
  if (manager == nullptr || !manager->EnsureConnected()) return nullptr;
  return manager;
}

// The id is asked for on each use instead of being kept here. AddFeed and Feeds treat -1 as no
// root.
std::int32_t Root(CResourceManager& manager) {
  return manager.CreateRootResource(kSubscriptionRoot);
}

// The order matters: the caller's right and the URL are checked before the synchronizer is
// reached, so a refused call neither connects nor creates the root.
bool AddFeed(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue, void*) {
  constexpr const char* kWhere = "addFeed";
  if (!Privileged(engine, kWhere)) return false;
  std::string url, type;
  if (!URLArgument(engine, kWhere, args, url, false, nullptr, &type)) return false;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
    return soap::ThrowNumbered(engine, kWhere, kErrValue,
                               "\"" + url + "\" is no http or https URL");
  CResourceManager* manager = Connected();
  if (manager == nullptr)
    return soap::ThrowNumbered(engine, kWhere, soap::kErrUnsupported,
                               "the resource synchronizer cannot be reached");
  const std::int32_t root = Root(*manager);
  if (root == -1)
    return soap::ThrowNumbered(engine, kWhere, soap::kErrUnsupported,
                               "the resource synchronizer did not make the subscription list");
  // A URL that already has an id counts as success and keeps the flags it has: adding it again
  // with cType "Icon" does not turn it into an icon.
  if (manager->GetId(url, true) != -1) return true;  // subscribed already
  // "Icon" gives 0x100 and "UI" or "JS" gives 0x80. An omitted or unknown cType is no error and
  // gives 0, a plain feed.
  const std::int32_t flags = type == "Icon"                   ? kFlagIcon
                             : (type == "UI" || type == "JS") ? kFlagScriptPanel
                                                              : 0;
  if (manager->AddResource(root, url, kStateRequest, flags) == -1)
    return soap::ThrowNumbered(engine, kWhere, soap::kErrUnsupported,
                               "the resource synchronizer refused " + url);
  return true;
}

// Both arguments are required. The registry takes ownership of the new panel, which is built with
// this engine and the driver object and filed under cURL.
bool AddUI(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue, void*) {
  constexpr const char* kWhere = "addUI";
  if (!Privileged(engine, kWhere)) return false;
  const CQS::Val urlValue(engine), driverValue(engine);
  QSHFTArgSpec specs[] = {{"cURL", kQSHFTString, 0, urlValue.handle()},
                          {"oDriver", kQSHFTObjectType, 0, driverValue.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!soap::ParseArgs(engine, kWhere, args, specs)) return false;
  const std::string url = urlValue.GetStdString();
  // A panel registered again under its URL replaces the one before.
  FeedUIRegistry::Instance().Register(
      url,
      std::make_unique<CJSRSSFeedUI>(url, engine, QS().ValueAsObject(driverValue.handle()), false));
  return true;
}

// The script gets the registry's own answer as a boolean, so a URL without a panel is reported
// through the result and not as an error.
bool RemoveUI(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "removeUI";
  if (!Privileged(engine, kWhere)) return false;
  const CQS::Val urlValue(engine);
  QSHFTArgSpec specs[] = {{"cURL", kQSHFTString, 0, urlValue.handle()}, {nullptr, 0, 0, nullptr}};
  if (!soap::ParseArgs(engine, kWhere, args, specs)) return false;
  // Its feeds show with the default panel from now on.
  QS().SetValueBool(result, FeedUIRegistry::Instance().Remove(urlValue.GetStdString()));
  return true;
}

// Removing is forgiving where adding is strict: an unreachable synchronizer or an unknown URL
// still succeeds, so a script can repeat the call.
bool RemoveFeed(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue, void*) {
  constexpr const char* kWhere = "removeFeed";
  if (!Privileged(engine, kWhere)) return false;
  std::string url;
  if (!URLArgument(engine, kWhere, args, url, false)) return false;
  if (CResourceManager* manager = Connected()) {
    const std::int32_t id = manager->GetId(url, true);
    if (id != -1) manager->RemoveResource(Root(*manager), id);
  }
  return true;
}

// Starts a sync of the one resource cURL names. An omitted cURL returns before any attempt to
// connect, and a URL without an id is passed over silently.
bool Update(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue, void*) {
  constexpr const char* kWhere = "update";
  std::string url;
  bool given = false;
  if (!URLArgument(engine, kWhere, args, url, true, &given)) return false;
  if (!given) return true;
  if (CResourceManager* manager = Connected()) {
    const std::int32_t id = manager->GetId(url, true);
    if (id != -1) manager->SyncResources(id, true);
  }
  return true;
}

// No connection, no such resource and empty content all return true with the result left alone;
// only a failed conversion returns false.
bool GetContents(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "getContents";
  if (!Privileged(engine, kWhere)) return false;
  std::string url;
  if (!URLArgument(engine, kWhere, args, url, false)) return false;
  CResourceManager* manager = Connected();
  if (manager == nullptr) return true;
  const std::int32_t id = manager->GetId(url, true);
  if (id == -1) return true;
  // Declared before `content`, so it is destroyed after it and the use spans the read, the
  // expansion and the conversion.
  const ResourceContentUse use(*manager, id);
  CAgg content = manager->GetContent(id);
  if (content.GetKind() == kAggEmpty) return true;
  // A script method answers false; the engine raises its error, and the reason is said here.
  return Guarded(false, WarnOnError("give a script the feed's content", ""), [&] {
    XFDFElements::Expand(content);  // comments' elements as extensions, as scripts know them
    CAggToQSValue(result, content);
    return true;
  });
}

bool GetResourceContents(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                         void*) {
  // Unlike getContents this takes the manager without connecting, because it reads the cached copy
  // and not the parsed content.
  constexpr const char* kWhere = "getResourceContents";
  if (!Privileged(engine, kWhere)) return false;
  std::string url;
  if (!URLArgument(engine, kWhere, args, url, false)) return false;
  CResourceManager* manager = CResourceManager::Get();
  if (manager == nullptr) return true;
  const std::int32_t id = manager->GetId(url, true);
  if (id == -1) return true;
  // Read whole and closed at once: an open file would keep its copy while
  // the script holds the stream.
  std::string bytes;
  std::string why;
  // Three outcomes must stay apart: nothing cached succeeds without a result, a failed read throws
  // with the reason from `why`, and a completed read goes on to build the stream.
  switch (FetchResourceContent(id, bytes, why)) {
    case ContentFetch::kNothing:
      return true;  // nothing cached yet
    case ContentFetch::kFailed:
      return soap::ThrowNumbered(engine, kWhere, soap::kErrUnsupported, why);
    case ContentFetch::kRead:
      break;
  }
  // A script method answers false; the engine raises its error, and the reason is said here.
  return Guarded(false, WarnOnError("give a script the feed's content", ""), [&] {
    CAgg stream =
        soap::OwnedStreamValue(gHost.support->OpenMemoryStream(bytes.data(), bytes.size()));
    CAggToQSValue(result, stream);
    return true;
  });
}

// A property getter, so it takes no arguments. The refusals for a wrong context or a dead object
// come before the synchronizer is reached.
bool Feeds(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void*) {
  constexpr const char* kWhere = "feeds";
  if (!Privileged(engine, kWhere)) return false;
  if (QS().GetPrivateData(self, "Dead") != nullptr)
    return soap::ThrowNumbered(engine, kWhere, soap::kErrDead);
  CResourceManager* manager = Connected();
  if (manager == nullptr) return true;
  const std::int32_t root = Root(*manager);
  if (root == -1) return true;
  // Made an array before the loop, so a root without feeds gives the script an empty array.
  // Without a manager or a root the property gets no value at all.
  CAgg urls;
  urls.AsArray();
  for (const std::int32_t id : manager->GetAllDependencyIds(root)) {
    const CResource* resource = manager->FindResource(id, true);
    // The mask covers two bits and both must be set, hence the comparison with the whole constant.
    // Flags 0x201 are skipped, while 0x200 alone gives 0x200, which differs, and is listed. An id
    // whose resource is not found is listed too.
    if (resource != nullptr && (resource->flags() & kFlagEnclosure) == kFlagEnclosure) continue;
    urls.AsArray().PushBack(soap::TextValue(manager->GetURL(id)));
  }
  // A script method answers false; the engine raises its error, and the reason is said here.
  return Guarded(false, WarnOnError("give a script the feed's content", ""), [&] {
    CAggToQSValue(result, urls);
    return true;
  });
}

// Called once per object, so a member added here appears on both RSS and Net.Subscriptions. The
// names are what scripts call and must match the kWhere texts used in errors.
void AddMembers(QSHFTObject object) {
  QS().AddMethod(object, "addFeed", &AddFeed, nullptr);
  QS().AddMethod(object, "addUI", &AddUI, nullptr);
  QS().AddMethod(object, "removeUI", &RemoveUI, nullptr);
  QS().AddMethod(object, "removeFeed", &RemoveFeed, nullptr);
  QS().AddMethod(object, "update", &Update, nullptr);
  QS().AddMethod(object, "getContents", &GetContents, nullptr);
  QS().AddMethod(object, "getResourceContents", &GetResourceContents, nullptr);
  QS().AddPropertyGetter(object, "feeds", &Feeds, nullptr);
}

// The hook stays registered after DestroyRSSModule, so the flag is what keeps later engines
// without the objects. When AddNetChild gives null, RSS is still complete and the hook still
// succeeds.
bool OnEngineStart(QSHFTContext engine, void*) {
  if (!gInstalled) return true;
  // An engine start hook answers false: the engine runs without RSS.
  return Guarded(false, WarnOnError("give the script engine the RSS object", ""), [&] {
    AddMembers(soap::GetOrMakeGlobalObject(engine, "RSS", "RSS"));
    const QSHFTObject net = soap::GetOrMakeGlobalObject(engine, "Net", "Net");
    if (const QSHFTObject subscriptions =
            soap::AddNetChild(engine, net, "Net.Subscriptions", "Subscriptions"))
      AddMembers(subscriptions);
    return true;
  });
}

}  // namespace

// The test keeps a second call in a row from adding the hook again, which would run it twice for
// each engine.
bool CreateRSSModule() {
  if (!gInstalled) QS().AddEngineInitHook(&OnEngineStart, nullptr, nullptr);
  gInstalled = true;
  return true;
}

// Only clears the flag; engines that already have the objects are not visited.
bool DestroyRSSModule() {
  gInstalled = false;
  return true;
}

}  // namespace vidadi
