/*
 * Answers a script's questions about what is selected in a feed panel, through methods placed on
 * the view's object. The object carries a plain pointer to its panel as private data, and each
 * call looks it up again and reads the selection as it is then. Once ForgetFeedViewPanel clears
 * the pointer the methods remain on the object, but getSelection throws and the others return
 * without a value. Feed and item content is converted in one place, which takes the feed's URL and
 * an item index.
 */
#include "tracker/script/feed_view_methods.h"

#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/warnings/warning_channel.h"
#include "tracker/script/selection_context.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr const char* kPanelKey = "JSFeedUI";
constexpr const char* kDeadKey = "Dead";

// Null covers both a dead object and a forgotten panel, and the dead mark is tested first so that
// a pointer still stored there is not used. Each caller must test for null.
ScriptPanelHost* PanelOf(QSHFTObject self) {
  if (QS().GetPrivateData(self, kDeadKey) != nullptr) return nullptr;
  return static_cast<ScriptPanelHost*>(QS().GetPrivateData(self, kPanelKey));
}

// Callers pass index -1 when they want the feed and not one item. Empty content is a success that
// leaves the result alone.
bool SetContent(QSHFTValue result, const std::string& feed, std::int32_t index) {
  // A content that does not convert fails the script's call; the reason is said here.
  return Guarded(false, WarnOnError("give a script the feed's content", ""), [&] {
    CAgg content = ContentForScript(feed, index);
    if (content.GetKind() != kAggEmpty) CAggToQSValue(result, content);
    return true;
  });
}

// Names getSelection in the error, so it suits that method only. It returns false so that a caller
// can throw and leave in one statement.
bool Fail(QSHFTContext engine, const char* message) {
  QS().ThrowScriptError(engine, "getSelection", kQSHFTErrWrongArgument, message);
  return false;
}

bool GetSelection(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                  void*) {
  ScriptPanelHost* panel = PanelOf(self);
  if (panel == nullptr) return Fail(engine, "the panel's view is gone");
  const CQS::Val kind(engine);
  QSHFTArgSpec specs[] = {{"cType", kQSHFTString, kQSHFTOptionalArg, kind.handle()},
                          {nullptr, 0, 0, nullptr}};
  // Receives the parser's own wording of what is wrong, which is passed on to the script with its
  // error number.
  char message[256] = {};
  if (const std::int32_t error = QS().ParseArguments(args, specs, message, sizeof message)) {
    QS().ThrowScriptError(engine, "getSelection", error, message);
    return false;
  }
  const std::string feed = panel->SelectedFeedURL();
  const std::int32_t item = panel->SelectedItemIndex();
  const std::string group = panel->CurrentGroupText();
  const std::string type = kind.GetType() == kQSHFTString ? kind.GetStdString() : std::string();
  // An omitted cType and an empty one are treated alike. The group then wins over feed and item;
  // with no group, the item index decides what the content is, and with no feed selected the call
  // succeeds without a value.
  if (type.empty()) {
    if (!group.empty()) {
      QS().SetValueString(result, group.c_str());
      return true;
    }
    return feed.empty() || SetContent(result, feed, item);
  }
  if (type == "Feed") return feed.empty() || SetContent(result, feed, -1);
  if (type == "Item") return feed.empty() || SetContent(result, feed, item);
  if (type == "Group") {
    // An explicit "Group" with no group throws, whereas "Feed" and "Item" with no feed give
    // nothing.
    if (group.empty()) return Fail(engine, "no group is selected");
    QS().SetValueString(result, group.c_str());
    return true;
  }
  return Fail(engine, "cType is \"Feed\", \"Item\" or \"Group\"");
}

// Without a panel or a selected feed the result is left unset and not false, so "no selection"
// differs from "no".
template <typename Answer>
bool Ask(QSHFTObject self, QSHFTValue result, Answer&& answer) {
  ScriptPanelHost* panel = PanelOf(self);
  if (panel == nullptr || panel->SelectedFeedURL().empty()) return true;
  QS().SetValueBool(result, answer(*panel));
  return true;
}

// A negative index means the feed itself is selected: -1 answers true here and false in
// isItemSelection, and 0 the reverse.
bool IsFeedSelection(QSHFTContext, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  return Ask(self, result, [](ScriptPanelHost& p) { return p.SelectedItemIndex() < 0; });
}

bool IsItemSelection(QSHFTContext, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  return Ask(self, result, [](ScriptPanelHost& p) { return p.SelectedItemIndex() >= 0; });
}

bool IsGroupSelection(QSHFTContext, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  return Ask(self, result, [](ScriptPanelHost& p) { return !p.CurrentGroupText().empty(); });
}

bool GetFeed(QSHFTContext, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  ScriptPanelHost* panel = PanelOf(self);
  if (panel == nullptr || panel->SelectedFeedURL().empty()) return true;
  return SetContent(result, panel->SelectedFeedURL(), -1);
}

}  // namespace

void AddFeedViewMethods(QSHFTObject viewObject, ScriptPanelHost* panel) {
  // Read back with a cast from void*, so the pointer stored must be exactly a ScriptPanelHost*.
  // The object does not own it.
  QS().SetPrivateData(viewObject, kPanelKey, panel);
  QS().AddMethod(viewObject, "getSelection", &GetSelection, nullptr);
  QS().AddMethod(viewObject, "isFeedSelection", &IsFeedSelection, nullptr);
  QS().AddMethod(viewObject, "isItemSelection", &IsItemSelection, nullptr);
  QS().AddMethod(viewObject, "isGroupSelection", &IsGroupSelection, nullptr);
  QS().AddMethod(viewObject, "getFeed", &GetFeed, nullptr);
}

// Has to run before the panel is destroyed, or the object would keep a dangling pointer. A null
// object is accepted.
void ForgetFeedViewPanel(QSHFTObject viewObject) {
  if (viewObject != nullptr) QS().SetPrivateData(viewObject, kPanelKey, nullptr);
}

}  // namespace vidadi
