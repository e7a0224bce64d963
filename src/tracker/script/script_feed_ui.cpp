/*
 * Lets a script object, the driver, decide how one feed's panel behaves: titles, menus, grouping,
 * sorting, filtering, deletion, toolbar and page. Most overridden methods wrap the feed, item
 * index or group in a selection context, call the driver's method of a fixed name through calls_,
 * and turn to CRSSFeedUI or a plain default when no usable answer comes. The selection, the menu
 * target and the current group are kept in fields, from which later script arguments are built.
 * Views, toolbar and idle procedure are made when the panel is shown, and everything that holds
 * script objects has to be let go before an owned engine is released.
 */
#include "tracker/script/script_feed_ui.h"

#include <chrono>
#include <utility>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/script_aggregate.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "script/views/script_view.h"
#include "string_ids.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "tracker/feedui/feed_access.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/script/feed_view_methods.h"
#include "tracker/script/item_order.h"
#include "tracker/script/selection_context.h"
#include "tracker/views/tracker_views.h"
#include "ui/views/view_suites.h"

namespace vidadi {

namespace {

// Reads the host's table afresh on each call and does not check for it, so code here may run only
// where the host supplied the script suite.
const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr std::int32_t kTicksPerSecond = 60;
/// The longest a driver's sortCompare may take for one feed, in seconds;
/// after that the remaining items keep the feed's order.
constexpr double kSortSeconds = 3.0;
/// The most group levels an item gets.
constexpr std::int32_t kMaxGroupLevels = 16;

// The byte count comes back in n, so the string is built from pointer and length and needs no
// terminator. A null answer becomes an empty string. The copy is made while the local CHostText
// still exists.
std::string Utf8Of(StringId id) {
  CHostText text(id);
  std::size_t n = 0;
  const char* bytes = text.GetBytesWithEncodingArg(&n, HostTextForm::kUnicode, kUnicodeUTF8);
  return bytes == nullptr ? std::string() : std::string(bytes, n);
}

/// A script answer as text: strings as they are, numbers and booleans
/// written out; nothing for objects and empty values.
bool AsText(const CQS::Val& value, std::string& text) {
  // On false, text is left untouched. PlainText relies on this to return its empty string for an
  // object, and TextOf to report "no answer", which sends its callers to their defaults.
  switch (value.GetType()) {
    case kQSHFTString:
    case kQSHFTNumber:
    case kQSHFTBoolean:
      text = value.GetStdString();
      return true;
    default:
      return false;
  }
}

/// Stores a script value into a caller's value of the same engine, or
/// through an aggregate into one of another engine.
void CopyValueInto(QSHFTValue into, const CQS::Val& from) {
  // The branch is chosen by the type of from, and any type not listed resets the target. An object
  // is handed over as the same object only within one engine; across engines it is rebuilt from an
  // aggregate, so later changes to one side do not show in the other.
  switch (from.GetType()) {
    case kQSHFTBoolean:
      QS().SetValueBool(into, from.GetBool());
      return;
    case kQSHFTNumber:
      QS().SetValueNumber(into, QS().ValueAsNumber(from.handle()));
      return;
    case kQSHFTString:
      QS().SetValueString(into, from.GetStdString().c_str());
      return;
    case kQSHFTObjectType:
      if (QS().GetValueEngine(into) == from.engine()) {
        const QSHeldObject object = from.GetObject();
        QS().SetValueObject(into, object.get());
      } else {
        CAgg copy;
        QSValueToCAgg(copy, from.handle(), true);
        CAggToQSValue(into, copy);
      }
      return;
    default:
      QS().InitValue(into);
  }
}

std::string ToolbarName(const std::string& panel) { return "RSSPanel:" + panel; }

}  // namespace

// Asks the driver once for its fixed traits and caches them, so a different answer given later has
// no effect. With ownsEngine true the finished panel has the duty to release the engine; if
// construction throws, the destructor does not run and that duty stays with the caller.
CJSRSSFeedUI::CJSRSSFeedUI(const std::string& url, QSHFTContext engine, QSHFTObject driver,
                           bool ownsEngine)
    : CRSSFeedUI(url),
      engine_(engine),
      driver_(QSHeldObject::Adopt(driver)),
      ownsEngine_(ownsEngine),
      calls_(url),
      menus_(*this),
      toolbar_(*this, menus_) {
  if (!driver_) return;
  CQS::Val answer(engine_);
  if (CallPlain("canChangeGroups", answer)) canChangeGroups_ = QS().ValueAsBool(answer.handle());
  CQS::Val period(engine_);
  if (CallPlain("getIdlePeriod", period) && period.GetType() == kQSHFTNumber) {
    // The period comes in seconds and is stored in ticks, 60 to the second: 2.5 becomes 150, and a
    // fraction of a tick is cut off. Zero, negative numbers, NaN and a day or more fail the test
    // and leave idlePeriod_ as it was. The upper bound also keeps the product far inside 32 bits.
    const double seconds = QS().ValueAsNumber(period.handle());
    if (seconds > 0 && seconds < 86400) idlePeriod_ = static_cast<std::int32_t>(seconds * 60);
  }
  hasHTMLRendition_ = calls_.HasMethod(driver_.get(), "getHTMLRendition");
}

CJSRSSFeedUI::~CJSRSSFeedUI() {
  // A host error while letting go has nowhere to go from a destructor but the log.
  Guarded(0, WarnOnError("let go of a feed panel", ""), [&] {
    // The order matters: the idle procedure goes first because it holds a pointer to this panel,
    // then views, menus and driver drop their script objects, and only then is the engine
    // released. Leaving these to the member destructors would be too late, since those run after
    // this body.
    UnregisterIdle();
    ReleaseViews();
    menus_.Clear();
    driver_ = {};
    if (ownsEngine_) QS().ReleaseContext(engine_);
    return 0;
  });
}

// ---- calling the driver ----

bool CJSRSSFeedUI::CallWith(const char* method, const std::string& url, std::int32_t index,
                            const std::string& group, CQS::Val& result,
                            const std::vector<QSHFTValue>& extra) {
  // False means the driver was not there, lacks the method or the call did not succeed; callers
  // take it as the sign to use their default. The presence test comes first so that no context is
  // built for a method that does not exist.
  if (!driver_ || !calls_.HasMethod(driver_.get(), method)) return false;
  const StQSEngine request(engine_);
  // The driver's first argument is the selection context, or an empty value when there is no feed
  // address; extra arguments follow it. An index of -1 stands for the feed or group as a whole.
  const CQS::Val context =
      url.empty() ? CQS::Val(engine_) : MakeSelectionContext(engine_, url, index, group);
  std::vector<QSHFTValue> args{context.handle()};
  args.insert(args.end(), extra.begin(), extra.end());
  return calls_.Call(driver_.get(), method, args, result);
}

// For methods that concern no particular feed: the driver still gets one argument, an empty value,
// in the place where CallWith puts the context.
bool CJSRSSFeedUI::CallPlain(const char* method, CQS::Val& result) {
  if (!driver_) return false;
  const CQS::Val empty(engine_);
  return calls_.Call(driver_.get(), method, {empty.handle()}, result);
}

bool CJSRSSFeedUI::TextOf(const char* method, const std::string& url, std::int32_t index,
                          const std::string& group, std::string& text) {
  CQS::Val result(engine_);
  return CallWith(method, url, index, group, result) && AsText(result, text);
}

bool CJSRSSFeedUI::BoolOf(const char* method, const std::string& url, std::int32_t index,
                          const std::string& group, bool fallback, bool* found) {
  // found separates a driver that said false from one that said nothing. Callers that pass it go
  // to the base class when it is false, so fallback counts only for those that leave it out, as
  // SortItems does. Answers of other types are converted by the engine's own truth rule.
  CQS::Val result(engine_);
  const bool answered = CallWith(method, url, index, group, result);
  if (found != nullptr) *found = answered;
  return answered ? QS().ValueAsBool(result.handle()) : fallback;
}

std::string CJSRSSFeedUI::PlainText(const char* method) {
  CQS::Val result(engine_);
  std::string text;
  if (CallPlain(method, result)) AsText(result, text);
  return text;
}

bool CJSRSSFeedUI::RawCall(const char* method, const std::vector<CQS::Val>& args,
                           QSHFTValue result) {
  // Passes args as they are, with no selection context in front. The answer is first received in
  // this panel's engine and then copied, because result may belong to another engine. A null
  // result is allowed and drops the answer, and on failure result is not written.
  if (!driver_ || !calls_.HasMethod(driver_.get(), method)) return false;
  std::vector<QSHFTValue> handles;
  for (const CQS::Val& arg : args) handles.push_back(arg.handle());
  CQS::Val answer(engine_);
  if (!calls_.Call(driver_.get(), method, handles, answer)) return false;
  if (result != nullptr) CopyValueInto(result, answer);
  return true;
}

// Built from the selection at the moment of the call. With nothing selected it is an empty value;
// with withGroup false the group is left out even if one is current.
CQS::Val CJSRSSFeedUI::SelectionArgument(bool withGroup) {
  if (selectedFeed_.empty()) return CQS::Val(engine_);
  return MakeSelectionContext(engine_, selectedFeed_, selectedItem_,
                              withGroup ? currentGroup_ : std::string());
}

// Uses the target set by the last BindFeedItem or BindFeedGroup, not the selection, so a menu can
// concern a row that is not the selected one.
CQS::Val CJSRSSFeedUI::MenuArgument() {
  if (menuFeed_.empty()) return CQS::Val(engine_);
  return MakeSelectionContext(engine_, menuFeed_, menuItem_, menuGroup_);
}

// ---- menus ----

void CJSRSSFeedUI::BindFeedItem(const std::string& url, std::int32_t index) {
  CRSSFeedUI::BindFeedItem(url, index);
  menuFeed_ = url;
  menuItem_ = index;
  menuGroup_.clear();
}

// Clears the item index to -1 and sets the group, the mirror of BindFeedItem, which clears the
// group. Both set all three fields so that nothing of the former target stays in the next menu's
// argument.
void CJSRSSFeedUI::BindFeedGroup(const std::string& url, const std::string& group) {
  CRSSFeedUI::BindFeedGroup(url, group);
  menuFeed_ = url;
  menuItem_ = -1;
  menuGroup_ = group;
}

// The target must have been bound before, since MenuArgument reads it here. exists starts as
// false, so a panel without a driver reads as one without a script menu, and callers with a base
// menu then show that one.
VerdMenu CJSRSSFeedUI::ScriptMenu(const char* method, std::int32_t title, const char* menuName,
                                  bool* exists) {
  *exists = false;
  if (!driver_) return nullptr;
  const StQSEngine request(engine_);
  return menus_.BuildFromMethod(driver_.get(), method, Utf8Of(static_cast<StringId>(title)).c_str(),
                                menuName, MenuArgument(), exists);
}

VerdMenu CJSRSSFeedUI::GetFeedContextMenu() {
  bool exists = false;
  VerdMenu menu =
      ScriptMenu("getFeedContextMenu", IDS_JS_RSS_FEED_MENU, "RSSPanel::JSFeedMenu", &exists);
  // The choice rests on exists and not on the menu itself: a null menu with exists true is
  // returned as it is and does not bring back the base menu.
  return exists ? menu : CRSSFeedUI::GetFeedContextMenu();
}

// Has no base menu to turn to, so exists is not looked at and a missing driver gives null.
// GetInitiateMenu works the same way.
VerdMenu CJSRSSFeedUI::GetGroupContextMenu() {
  bool exists = false;
  return ScriptMenu("getGroupContextMenu", IDS_JS_RSS_FEED_MENU, "RSSPanel::JSGroupMenu", &exists);
}

VerdMenu CJSRSSFeedUI::GetItemContextMenu() {
  bool exists = false;
  VerdMenu menu =
      ScriptMenu("getItemContextMenu", IDS_JS_RSS_ITEM_MENU, "RSSPanel::JSItemMenu", &exists);
  return exists ? menu : CRSSFeedUI::GetItemContextMenu();
}

VerdMenu CJSRSSFeedUI::GetInitiateMenu() {
  bool exists = false;
  return ScriptMenu("getInitiateMenu", IDS_JS_RSS_INIT_MENU, "RSSPanel::JSInitiateMenu", &exists);
}

// ---- selection ----

void CJSRSSFeedUI::AfterSelection() {
  // The view's script hears of the change before the toolbar is refreshed, so state it sets in
  // response is already in place for the refresh. It is not told when the selection was cleared.
  if (contextView_ != nullptr && !selectedFeed_.empty())
    contextView_->CallDescriptionMethod("onSelectionChanged");
  toolbar_.Refresh();
  if (toolbarView_ != nullptr)
    if (const VXTrackerFrameSuite* frame = GetTrackerFrameSuite())
      frame->RefreshToolbarView(toolbarView_);
  ShowAndMakeCurrent();
}

// The fields are set before the driver is called, so a script that comes back for the selection
// during the call gets the new one. The base class acts only if the driver did not take the call.
// Deselecting makes no onSelectFeed call, but AfterSelection runs in both cases.
void CJSRSSFeedUI::OnSelectFeed(std::int32_t parent, const std::string& url, bool selected) {
  if (selected) {
    selectedFeed_ = url;
    selectedItem_ = -1;
    currentGroup_.clear();
    CQS::Val ignored(engine_);
    if (!CallWith("onSelectFeed", url, -1, {}, ignored))
      CRSSFeedUI::OnSelectFeed(parent, url, selected);
  } else {
    selectedFeed_.clear();
    currentGroup_.clear();
  }
  AfterSelection();
}

void CJSRSSFeedUI::OnSelectItem(std::int32_t parent, const std::string& url, std::int32_t index,
                                bool selected) {
  if (selected) {
    selectedFeed_ = url;
    selectedItem_ = index;
    currentGroup_.clear();
    CQS::Val ignored(engine_);
    if (!CallWith("onSelectItem", url, index, {}, ignored))
      CRSSFeedUI::OnSelectItem(parent, url, index, selected);
  } else {
    selectedFeed_.clear();
    selectedItem_ = -1;
    currentGroup_.clear();
  }
  AfterSelection();
}

void CJSRSSFeedUI::OnSelectGroup(std::int32_t parent, const std::string& url,
                                 const std::string& group, bool selected) {
  if (selected) {
    selectedFeed_ = url;
    selectedItem_ = -1;
    currentGroup_ = group;
    CQS::Val ignored(engine_);
    if (!CallWith("onSelectItem", url, -1, group, ignored))
      CRSSFeedUI::OnSelectGroup(parent, url, group, selected);
  } else {
    selectedFeed_.clear();
    selectedItem_ = -1;
    currentGroup_.clear();
  }
  AfterSelection();
}

// ---- removal and opening ----

bool CJSRSSFeedUI::CanDeleteFeed(std::int32_t parent, const std::string& url) {
  // The true passed as fallback never decides anything: without an answer found is false and the
  // base class is asked.
  bool found = false;
  const bool answer = BoolOf("canDeleteFeed", url, -1, currentGroup_, true, &found);
  return found ? answer : CRSSFeedUI::CanDeleteFeed(parent, url);
}

bool CJSRSSFeedUI::OnDeleteFeed(std::int32_t parent, const std::string& url) {
  bool found = false;
  const bool answer = BoolOf("onDeleteFeed", url, -1, currentGroup_, false, &found);
  return found ? answer : CRSSFeedUI::OnDeleteFeed(parent, url);
}

bool CJSRSSFeedUI::CanDeleteItem(std::int32_t parent, const std::string& url, std::int32_t index) {
  bool found = false;
  const bool answer = BoolOf("canDeleteItem", url, index, {}, false, &found);
  return found ? answer : CRSSFeedUI::CanDeleteItem(parent, url, index);
}

bool CJSRSSFeedUI::OnDeleteItem(std::int32_t parent, const std::string& url, std::int32_t index) {
  bool found = false;
  const bool answer = BoolOf("onDeleteItem", url, index, {}, false, &found);
  return found ? answer : CRSSFeedUI::OnDeleteItem(parent, url, index);
}

bool CJSRSSFeedUI::CanDeleteGroup(std::int32_t parent, const std::string& url,
                                  const std::string& group) {
  // currentGroup_ holds the group in question for the length of the call, so that
  // SelectionArgument(true), if reached from the driver, names that group. The user's own group is
  // put back before the base class is asked. The other group methods below swap it in the same
  // way.
  const std::string saved = std::exchange(currentGroup_, group);
  bool found = false;
  const bool answer = BoolOf("canDeleteGroup", url, -1, group, false, &found);
  currentGroup_ = saved;
  return found ? answer : CRSSFeedUI::CanDeleteGroup(parent, url, group);
}

bool CJSRSSFeedUI::OnDeleteGroup(std::int32_t parent, const std::string& url,
                                 const std::string& group) {
  const std::string saved = std::exchange(currentGroup_, group);
  bool found = false;
  const bool answer = BoolOf("onDeleteGroup", url, -1, group, false, &found);
  currentGroup_ = saved;
  return found ? answer : CRSSFeedUI::OnDeleteGroup(parent, url, group);
}

void CJSRSSFeedUI::OnActivateItem(const std::string& url, std::int32_t index) {
  CQS::Val ignored(engine_);
  if (!CallWith("onActivateItem", url, index, {}, ignored)) CRSSFeedUI::OnActivateItem(url, index);
}

void CJSRSSFeedUI::OnActivateFeed(const std::string& url) {
  CQS::Val ignored(engine_);
  if (!CallWith("onActivateFeed", url, -1, currentGroup_, ignored)) CRSSFeedUI::OnActivateFeed(url);
}

// The driver's result is dropped and there is no default action: if it has no onActivateGroup,
// activating a group does nothing.
void CJSRSSFeedUI::OnActivateGroup(const std::string& url, const std::string& group) {
  const std::string saved = std::exchange(currentGroup_, group);
  CQS::Val ignored(engine_);
  CallWith("onActivateGroup", url, -1, group, ignored);
  currentGroup_ = saved;
}

// ---- titles and tips ----

std::string CJSRSSFeedUI::GetFeedTitle(const std::string& url) {
  std::string text;
  return TextOf("getFeedTitle", url, -1, currentGroup_, text) ? text
                                                              : CRSSFeedUI::GetFeedTitle(url);
}

std::string CJSRSSFeedUI::GetItemTitle(const std::string& url, std::int32_t index) {
  std::string text;
  return TextOf("getItemTitle", url, index, {}, text) ? text : CRSSFeedUI::GetItemTitle(url, index);
}

std::string CJSRSSFeedUI::GetGroupTitle(const std::string& url, const std::string& group) {
  const std::string saved = std::exchange(currentGroup_, group);
  std::string text;
  const bool found = TextOf("getGroupTitle", url, -1, group, text);
  currentGroup_ = saved;
  return found ? text : CRSSFeedUI::GetGroupTitle(url, group);
}

std::string CJSRSSFeedUI::GetFeedTip(const std::string& url) {
  std::string text;
  return TextOf("getFeedTip", url, -1, currentGroup_, text) ? text : CRSSFeedUI::GetFeedTip(url);
}

// Without a tip the item's title is shown, and GetItemTitle asks the driver again before it turns
// to the base class. A driver that gives only titles thus gets matching tips.
std::string CJSRSSFeedUI::GetItemTip(const std::string& url, std::int32_t index) {
  std::string text;
  return TextOf("getItemTip", url, index, {}, text) ? text : GetItemTitle(url, index);
}

std::string CJSRSSFeedUI::GetGroupTip(const std::string& url, const std::string& group) {
  const std::string saved = std::exchange(currentGroup_, group);
  std::string text;
  const bool found = TextOf("getGroupTip", url, -1, group, text);
  currentGroup_ = saved;
  // The default is the group's raw name, not the title GetGroupTitle would give.
  return found ? text : group;
}

// ---- starting reviews ----

std::string CJSRSSFeedUI::GetInitiatorName() { return PlainText("getInitiateName"); }
std::string CJSRSSFeedUI::GetInitiatorDefaultName() { return PlainText("getInitiateDefaultName"); }
std::string CJSRSSFeedUI::GetInitiatorText() { return PlainText("getInitiateDescription"); }

// A missing driver, a missing method and a failed call all count as no; otherwise the answer is
// converted to a boolean, so it need not be one.
bool CJSRSSFeedUI::CanInitiateWorkflow(const std::string& workflow) {
  CQS::Val answer(engine_);
  if (!RawCall("canInitiateWorkflow", {CQS::Val(engine_, workflow.c_str())}, answer.handle()))
    return false;
  return QS().ValueAsBool(answer.handle());
}

bool CJSRSSFeedUI::GetInitiatorConfig(QSHFTValue result) {
  return RawCall("getWorkflowInitiatorConfig", {}, result);
}

bool CJSRSSFeedUI::GetInitiatorSource(const std::string& reviewID, QSHFTValue config,
                                      QSHFTValue result) {
  // A null config reaches the script as an empty value, so the argument positions stay the same.
  // The temporary values live until the call returns, which RawCall needs because it passes on
  // only their handles.
  return RawCall("getWorkflowInitiatorSource",
                 {CQS::Val(engine_, reviewID.c_str()),
                  config != nullptr ? CQS::Val::Duplicate(config) : CQS::Val(engine_)},
                 result);
}

bool CJSRSSFeedUI::GetWorkspaceCreator(const std::string& reviewID, QSHFTValue config,
                                       QSHFTValue result) {
  return RawCall("getWorkspaceCreator",
                 {CQS::Val(engine_, reviewID.c_str()),
                  config != nullptr ? CQS::Val::Duplicate(config) : CQS::Val(engine_)},
                 result);
}

// ---- grouping, sorting, filtering ----

std::string CJSRSSFeedUI::FeedURLOf(CAgg& feed) {
  // A record that is not a dictionary gives an empty address, which CallWith turns into an empty
  // context instead of one for a feed.
  return feed.GetKind() == kAggAtomDict ? feeds::TextAt(feed, feed_keys::kURL) : std::string();
}

std::int32_t CJSRSSFeedUI::IndexOf(CAgg& feed, CAgg& item) {
  // The tracker hands the manager's own records: an item's place in the
  // feed's array is its index.
  if (CAgg* items = feed_access::Items(feed); items != nullptr && !items->AsArray().empty()) {
    // The index is the distance between addresses: an item three places after the first gives 3.
    // It works only for a reference into the feed's own array; a copy of an item, even an equal
    // one, gives -1, and the driver is then asked as if for the whole feed.
    CAggArray& array = items->AsArray();
    const CAgg* first = &array[0];
    if (&item >= first && &item < first + array.size())
      return static_cast<std::int32_t>(&item - first);
  }
  return -1;
}

// Each string is one level of the item's group path, outermost first as the driver lists them.
// Once the driver has answered, its answer stands: an empty string or empty array means no group
// and does not bring in the base class's grouping.
std::vector<std::string> CJSRSSFeedUI::GroupItem(CAgg& feed, CAgg& item) {
  CQS::Val result(engine_);
  if (!CallWith("groupItem", FeedURLOf(feed), IndexOf(feed, item), {}, result))
    return CRSSFeedUI::GroupItem(feed, item);
  std::vector<std::string> groups;
  std::string text;
  if (result.GetType() == kQSHFTObjectType) {
    const QSHeldObject array = result.GetObject();
    // The limit applies to elements read, not to levels kept. Of 20 elements the first 16 are
    // looked at, and if two of those are empty or objects, 14 levels result and the last four are
    // still ignored.
    const std::int32_t count = std::min(QS().ArrayLength(array.get()), kMaxGroupLevels);
    for (std::int32_t i = 0; i < count; ++i) {
      CQS::Val key(engine_, i);
      CQS::Val element(engine_);
      if (QS().GetPropertyInto(array.get(), key.handle(), element.handle()) &&
          AsText(element, text) && !text.empty())
        groups.push_back(text);
    }
  } else if (AsText(result, text) && !text.empty()) {
    // A single string, number or boolean is taken as a path of one level.
    groups.push_back(text);
  }
  return groups;
}

// Calls method with the context, the old path and the new path, in that order. It goes no further
// unless the driver said at construction that groups may change.
bool CJSRSSFeedUI::GroupMove(const char* method, const std::string& url, std::int32_t index,
                             const std::vector<std::string>& from,
                             const std::vector<std::string>& to, CQS::Val& result) {
  if (!canChangeGroups_) return false;
  const auto array = [&](const std::vector<std::string>& path) {
    CAgg list;
    // Turns the value into an array before anything is added, so an empty path reaches the script
    // as an empty array and not as an empty value.
    list.AsArray();
    for (const std::string& group : path) list.AsArray().PushBack(feeds::Utf8Value(group));
    CQS::Val value(engine_);
    CAggToQSValue(value.handle(), list);
    return value;
  };
  // Both arrays need names that outlast the call, since only their handles are passed.
  const CQS::Val a = array(from), b = array(to);
  return CallWith(method, url, index, {}, result, {a.handle(), b.handle()});
}

// Stricter than BoolOf: only a real boolean true permits the move. A string or number is a no,
// even if the script would treat it as true.
bool CJSRSSFeedUI::CanModifyItemGroup(const std::string& url, std::int32_t index,
                                      const std::vector<std::string>& from,
                                      const std::vector<std::string>& to) {
  CQS::Val result(engine_);
  return GroupMove("canModifyItemGroup", url, index, from, to, result) &&
         result.GetType() == kQSHFTBoolean && result.GetBool();
}

// Reports whether the driver was called, not what it answered: a driver that returns false still
// makes this true.
bool CJSRSSFeedUI::ModifyItemGroup(const std::string& url, std::int32_t index,
                                   const std::vector<std::string>& from,
                                   const std::vector<std::string>& to) {
  CQS::Val ignored(engine_);
  return GroupMove("modifyItemGroup", url, index, from, to, ignored);
}

bool CJSRSSFeedUI::ShouldGroup(CAgg& feed) {
  bool found = false;
  const bool answer = BoolOf("shouldGroup", FeedURLOf(feed), -1, {}, false, &found);
  return found ? answer : CRSSFeedUI::ShouldGroup(feed);
}

// Returns indexes into items in display order and leaves items itself alone. The driver is asked
// in two steps, shouldSort for the feed and then sortCompare for pairs; unless both are there, the
// feed's order comes back.
std::vector<std::int32_t> CJSRSSFeedUI::SortItems(CAgg& feed, CAgg& items) {
  const std::size_t count = items.GetKind() == kAggArray ? items.AsArray().size() : 0;
  const std::string url = FeedURLOf(feed);
  // A comparison that never puts one item ahead makes all equal, so three items give 0, 1, 2 and
  // no items give an empty list.
  const auto identity = [&] { return MergeSortedOrder(count, [](auto, auto) { return false; }); };
  if (count < 2 || !BoolOf("shouldSort", url, -1, {}, false)) return identity();
  if (!calls_.HasMethod(driver_.get(), "sortCompare")) return identity();
  const StQSEngine request(engine_);
  // One context serves every comparison; the two items come as the second and third arguments.
  const CQS::Val context = MakeSelectionContext(engine_, url, -1, {});
  std::vector<CQS::Val> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    values.emplace_back(engine_);
    // Items are converted once, before sorting, because each takes part in several comparisons. If
    // the feed's content for the script is empty, the item's own record is used, so each index has
    // a value.
    CAgg content = ContentForScript(url, static_cast<std::int32_t>(i));
    if (content.GetKind() == kAggEmpty) content = items.AsArray()[i];
    CAggToQSValue(values.back().handle(), content);
  }
  // Starts after the conversion, so the limit covers comparisons only. It is tested before each
  // one; a script call already running is not cut short by it.
  const auto started = std::chrono::steady_clock::now();
  bool stopped = false;
  return MergeSortedOrder(count, [&](std::int32_t a, std::int32_t b) {
    if (stopped) return false;
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >
        kSortSeconds) {
      stopped = true;  // the rest keep the order the merge has
      QS().ConsolePrint(("The feed panel " + GetName() +
                         " took too long to sort its items; the rest keep the feed's order.")
                            .c_str());
      return false;
    }
    // A failed call counts as "not ahead", so the pair is treated as equal and sorting goes on.
    CQS::Val answer(engine_);
    return calls_.Call(driver_.get(), "sortCompare",
                       {context.handle(), values[static_cast<std::size_t>(a)].handle(),
                        values[static_cast<std::size_t>(b)].handle()},
                       answer) &&
           QS().ValueAsBool(answer.handle());
  });
}

bool CJSRSSFeedUI::ShouldFilterItem(CAgg& feed, CAgg& item) {
  bool found = false;
  const bool answer =
      BoolOf("shouldFilterItem", FeedURLOf(feed), IndexOf(feed, item), {}, false, &found);
  return found ? answer : CRSSFeedUI::ShouldFilterItem(feed, item);
}

bool CJSRSSFeedUI::ShouldFilterFeed(CAgg& feed) {
  bool found = false;
  const bool answer = BoolOf("shouldFilterFeed", FeedURLOf(feed), -1, {}, false, &found);
  return found ? answer : CRSSFeedUI::ShouldFilterFeed(feed);
}

// Tells whether ShouldFilterFeed has a driver's method to ask, without calling it.
bool CJSRSSFeedUI::DecidesFeedHiding() {
  return driver_ && calls_.HasMethod(driver_.get(), "shouldFilterFeed");
}

// ---- pages ----

bool CJSRSSFeedUI::CanConvertToPDF() {
  return hasHTMLRendition_ && !calls_.setAside() && CRSSFeedUI::CanConvertToPDF();
}

std::string CJSRSSFeedUI::GetHTMLRendition(const std::string& url, std::int32_t index) {
  std::string text;
  if (!hasHTMLRendition_ || !TextOf("getHTMLRendition", url, index, {}, text)) return {};
  return text;
}

// ---- the pane ----

bool CJSRSSFeedUI::Attach(VXView pane) {
  // Only the presence of the two methods is tested here; createToolBar itself is called later,
  // from ShowAndMakeCurrent. The frame is made once, when the driver wants at least one of them,
  // and a later Attach reuses it until Detach clears frame_. The base page is attached only if the
  // driver's view did not come about.
  const bool wantsToolbar = driver_ && calls_.HasMethod(driver_.get(), "createToolBar");
  const bool wantsContext = driver_ && calls_.HasMethod(driver_.get(), "createContext");
  if (pane != nullptr && frame_ == nullptr && (wantsToolbar || wantsContext)) {
    const VXContainerViewSuite* containers = GetContainerViewSuite();
    const VXTrackerFrameSuite* frame = GetTrackerFrameSuite();
    if (containers != nullptr && frame != nullptr) {
      frame_ = containers->NewTableContainer(pane);
      containers->SetColumnCount(frame_, 1);
      if (wantsToolbar) {
        const std::string name = ToolbarName(GetName());
        // A toolbar already known under this panel's name is used again, so attaching a second
        // time does not create another.
        hostToolbar_ = gHost.verdView->GetToolbarByName(name.c_str());
        if (hostToolbar_ == nullptr) hostToolbar_ = gHost.verdView->NewToolbar(name.c_str(), "");
        toolbarView_ = frame->NewToolbarView(frame_, 0, hostToolbar_);
      }
    }
  }
  // The driver's own view takes the page; without one the default page
  // shows below the toolbar.
  const bool attached =
      (frame_ != nullptr && wantsContext && BuildContextView()) || CRSSFeedUI::Attach(pane);
  ShowAndMakeCurrent();
  return attached;
}

// Needs frame_ to be set. It returns true at once if the view exists, so createContext is not
// called again while the panel is attached.
bool CJSRSSFeedUI::BuildContextView() {
  if (contextView_ != nullptr) return true;
  CQS::Val result(engine_);
  if (!calls_.Call(driver_.get(), "createContext", {}, result) ||
      result.GetType() != kQSHFTObjectType)
    return false;
  contextDescription_ = result.GetObject();
  // Panels of downloaded drivers show the untrusted views' warning.
  auto view = std::make_unique<CJSVXViewObj>(contextDescription_.get(), ownsEngine_);
  // Script calls of the view go through the panel's calls_, like the driver's own. The function
  // holds a pointer to the panel, so the view must not outlive it; ReleaseViews sees to that.
  view->SetCaller([this](QSHFTObject object, const char* name, const std::vector<QSHFTValue>& args,
                         CQS::Val& answer) { return calls_.Call(object, name, args, answer); });
  // Links of its HTML items open as the pane's own do.
  view->SetLinkOpener([this](const std::string& url) { OpenPageLink(url, selectedFeed_); });
  // Done before Create, so the methods are already on the object while the view is being built.
  // Each later path that gives up the view has to call ForgetFeedViewPanel, because the object is
  // tied to this panel.
  if (view->viewObject() != nullptr) AddFeedViewMethods(view->viewObject(), this);
  if (!view->Create(frame_)) {
    ForgetFeedViewPanel(view->viewObject());
    contextDescription_ = {};
    return false;  // asked again at the next activation
  }
  contextView_ = std::move(view);
  return true;
}

// True only when this call built the toolbar; one already built also gives false. After a failure
// nothing is kept, so the driver is asked again the next time the panel is shown.
bool CJSRSSFeedUI::BuildToolbar() {
  if (toolbarBuilt_ || hostToolbar_ == nullptr || !driver_) return false;
  CQS::Val result(engine_);
  if (!calls_.Call(driver_.get(), "createToolBar", {}, result) ||
      result.GetType() != kQSHFTObjectType)
    return false;
  toolbarArray_ = result.GetObject();
  if (!toolbar_.Build(hostToolbar_, toolbarArray_.get())) {
    toolbarArray_ = {};
    return false;
  }
  toolbarBuilt_ = true;
  toolbar_.Refresh();
  if (const VXTrackerFrameSuite* frame = GetTrackerFrameSuite())
    frame->RefreshToolbarView(toolbarView_);
  return true;
}

// Runs on attaching and after each selection change, so its steps must bear repetition:
// BuildToolbar leaves a finished toolbar alone and RegisterIdle replaces its earlier registration.
void CJSRSSFeedUI::ShowAndMakeCurrent() {
  if (frame_ != nullptr)
    if (const VXBaseViewSuite* views = GetBaseViewSuite()) views->SetVisible(frame_, true);
  BuildToolbar();
  RegisterIdle();
  Activate();
}

void CJSRSSFeedUI::Hide() {
  if (frame_ != nullptr)
    if (const VXBaseViewSuite* views = GetBaseViewSuite()) views->SetVisible(frame_, false);
  CRSSFeedUI::Hide();
}

// Keeps the frame and the driver's view and hides them. Clearing toolbarBuilt_ makes the next
// ShowAndMakeCurrent call createToolBar again.
void CJSRSSFeedUI::Deactivate() {
  UnregisterIdle();
  toolbar_.Destroy();
  toolbarBuilt_ = false;
  Hide();
}

// The view object is untied from the panel while contextView_ can still name it, then the view
// goes, and last the description it was built from. Calling this with nothing built is harmless to
// the fields, so Detach, ReleaseScripts and the destructor can each do so.
void CJSRSSFeedUI::ReleaseViews() {
  toolbar_.Destroy();
  toolbarBuilt_ = false;
  toolbarArray_ = {};
  if (contextView_ != nullptr) ForgetFeedViewPanel(contextView_->viewObject());
  contextView_.reset();
  contextDescription_ = {};
}

// Clearing frame_ is what lets the next Attach build a new container in the new pane.
void CJSRSSFeedUI::Detach() {
  UnregisterIdle();
  ReleaseViews();
  frame_ = nullptr;  // the pane's views went with the window
  toolbarView_ = nullptr;
  CRSSFeedUI::Detach();
}

void CJSRSSFeedUI::DidLoad() {
  CQS::Val ignored(engine_);
  CallPlain("didLoad", ignored);
}

// Has to come before ReleaseScripts, after which there is no driver left to hear it.
void CJSRSSFeedUI::WillUnload() {
  CQS::Val ignored(engine_);
  CallPlain("willUnload", ignored);
}

// Leaves the panel alive without its script: with driver_ empty the calling helpers return false,
// so the overrides give base or default answers. The period of -1 keeps later selection changes
// from registering the idle procedure again.
void CJSRSSFeedUI::ReleaseScripts() {
  UnregisterIdle();
  idlePeriod_ = -1;
  ReleaseViews();
  menus_.Clear();
  driver_ = {};
  hasHTMLRendition_ = false;
  canChangeGroups_ = false;
  if (ownsEngine_) {
    // Cleared before the release so that the destructor, which tests the same flag, does not
    // release the engine a second time. A panel running in an engine it does not own skips this.
    ownsEngine_ = false;
    QS().ReleaseContext(engine_);
  }
}

// ---- idle ----

void CJSRSSFeedUI::IdleProc(void* data) {
  // The host's idle call has no caller; the driver's failures are reported.
  Guarded(0, WarnOnError("run a feed panel's idle work", ""), [&] {
    static_cast<CJSRSSFeedUI*>(data)->OnIdle();
    return 0;
  });
}

// A negative period means no idle work. The old registration is removed first, so repeated calls
// leave one.
void CJSRSSFeedUI::RegisterIdle() {
  if (idlePeriod_ < 0) return;
  UnregisterIdle();
  gHost.verdView->RegisterIdleProc(&IdleProc, this, idlePeriod_);
  idleRegistered_ = true;
}

// The host is given the same procedure and data pointer as in RegisterIdle. The flag makes a
// second call do nothing.
void CJSRSSFeedUI::UnregisterIdle() {
  if (!idleRegistered_) return;
  idleRegistered_ = false;
  gHost.verdView->UnregisterIdleProc(&IdleProc, this);
}

void CJSRSSFeedUI::OnIdle() {
  // A driver without an idle method ends its idle work for good: with the period at -1,
  // RegisterIdle returns at once from then on.
  if (!driver_ || !calls_.HasMethod(driver_.get(), "idle")) {
    UnregisterIdle();
    idlePeriod_ = -1;
    return;
  }
  CQS::Val ignored(engine_);
  CallPlain("idle", ignored);
}

void MakeScriptFeedPanel(const std::string& url, QSHFTContext engine, QSHFTObject driver) {
  std::unique_ptr<CJSRSSFeedUI> panel;
  try {
    // Only construction is inside the try. If it throws, no panel exists to release the engine, so
    // the handler does. Once it succeeds the panel owns the engine, and a failure in Register must
    // not release it here as well.
    panel = std::make_unique<CJSRSSFeedUI>(url, engine, driver, true);
  } catch (...) {
    QS().ReleaseContext(engine);
    throw;
  }
  FeedUIRegistry::Instance().Register(url, std::move(panel));
}

}  // namespace vidadi
