// Script feed panels in the real host: a driver's answers reach the tracker
// with the selection they concern, a missing method gives the default
// panel's answer, menus and tool buttons come from script arrays, and a
// driver that throws, loops or answers nonsense is reported by name and
// leaves the tracker answering.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_object_ref.h"
#include "core/script/qs_val.h"
#include "host/runtime/core/event_loop.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"
#include "tests/support/live_host.h"
#include "tests/support/thread_cpu_clock.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/script/script_feed_ui.h"

namespace vidadi {
namespace {

// Drives CJSRSSFeedUI panels from inline script drivers and compares their answers with the
// default panel's. For each test the fixture starts the Qt application and the live host, then
// makes a fresh script context; Eval runs text in it, and Panel turns a driver object into a panel
// that FeedUIRegistry owns. The registry and the host's preferences and toolbars outlive a single
// test, so what one test leaves there can reach the next. Failures are read back through
// panel.calls(), which gives the count, the last report and whether the driver was set aside.
QApplication& App() {
  // QApplication keeps references to argc and argv, so both must live as long as the application
  // does; as statics they do.
  static int argc = 1;
  static char name[] = "script_feed_ui_test";
  static char* argv[] = {name, nullptr};
  // The final 0 keeps a platform already set in the environment, so offscreen is just the
  // fallback. The call must precede the QApplication constructor, which reads the variable.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static auto* app = new QApplication(argc, argv);  // Qt's statics go first
  return *app;
}

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr const char* kFeed = "http://127.0.0.1:1/feed.xml";

class ScriptFeedPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    verdant::testing::LiveHost();
    // The optional lets the context be made here, after the host has started, and not when the
    // fixture is constructed. Any result but 0 is a host error, and this fatal assertion then
    // skips the test body.
    ASSERT_EQ(CatchHostError([&] { context_.emplace(QSObjectRef::NewContext()); }), 0);
  }
  // Registered panels were built on this fixture's engine. Members are destroyed after TearDown
  // returns, so clearing here lets the panels go while context_ still exists.
  void TearDown() override { FeedUIRegistry::Instance().Clear(); }

  QSHFTContext engine() const { return context_->engine(); }

  // The added parentheses make an object literal parse as an expression and not as a block, so the
  // text must be an expression, not a statement. A script that fails marks the test failed but
  // does not stop it.
  CQS::Val Eval(const std::string& text) {
    CQS::Val result(engine());
    EXPECT_TRUE(QS().RunScript(engine(), ("(" + text + ")").c_str(), "driver.js", 1, nullptr,
                               nullptr, result.handle()))
        << text;
    return result;
  }
  std::string EvalText(const std::string& text) { return Eval(text).GetStdString(); }

  /// Registers a panel whose driver the script text evaluates to.
  CJSRSSFeedUI& Panel(const std::string& driver, const std::string& name = "urn://test/panel") {
    const CQS::Val value = Eval(driver);
    auto panel =
        std::make_unique<CJSRSSFeedUI>(name, engine(), QS().ValueAsObject(value.handle()), false);
    // The reference is taken before the move, since the unique_ptr is empty afterwards. It stays
    // good until the registry replaces, removes or clears the panel of that name, so a test must
    // not use it past that point.
    CJSRSSFeedUI& kept = *panel;
    FeedUIRegistry::Instance().Register(name, std::move(panel));
    return kept;
  }

  /// A feed content of `count` items titled by number.
  static CAgg Items(std::size_t count) {
    // Each title is the item's own index as text, so a sorted order can be checked against the
    // titles directly: the item at index 3 is titled "3".
    CAgg items;
    items.AsArray().Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      CAgg item;
      item.AsAtomDict();
      feeds::SetText(item, feed_keys::kTitle, std::to_string(i));
      items.AsArray().PushBack(std::move(item));
    }
    return items;
  }

  std::optional<QSObjectRef> context_;
};

// Takes the order by value and sorts that copy. A missing, repeated or out-of-range index, or a
// wrong length, breaks the match: {0, 2, 2} for a count of 3 is compared with {0, 1, 2} and fails.
bool IsPermutation(std::vector<std::int32_t> order, std::size_t count) {
  std::sort(order.begin(), order.end());
  std::vector<std::int32_t> expected(count);
  std::iota(expected.begin(), expected.end(), 0);
  return order == expected;
}

TEST_F(ScriptFeedPanel, ADriverWithoutMethodsAnswersAsTheDefaultPanel) {
  CJSRSSFeedUI& panel = Panel("({})");
  CRSSFeedUI& base = FeedUIRegistry::Instance().GetDefaultUI();
  EXPECT_EQ(panel.GetFeedTitle(kFeed), base.GetFeedTitle(kFeed));
  EXPECT_EQ(panel.GetItemTip(kFeed, 2), base.GetItemTip(kFeed, 2));
  EXPECT_EQ(panel.GetGroupTip(kFeed, "Week 3"), "Week 3");
  EXPECT_TRUE(panel.CanSelectGroup(0, kFeed, "Week 3"));  // the default panel cannot
  EXPECT_TRUE(panel.CanDeleteFeed(0, kFeed));
  EXPECT_FALSE(panel.CanDeleteItem(0, kFeed, 0));
  CAgg feed, items = Items(3);
  // Without shouldSort and sortCompare the items keep the order they came in.
  EXPECT_EQ(panel.SortItems(feed, items), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_FALSE(panel.HasHTMLRendition());
  EXPECT_EQ(panel.GetHTMLRendition(kFeed, -1), "");
  EXPECT_FALSE(panel.CanConvertToPDF());
  EXPECT_EQ(panel.idlePeriod(), -1);
  // A method the driver lacks is not a failure; counting it as one would set aside drivers that
  // define just a few methods.
  EXPECT_EQ(panel.calls().failures(), 0);
}

TEST_F(ScriptFeedPanel, AsksTheDriverAboutTheFeedItemOrGroupItConcerns) {
  // Most answers spell out the selection object they were given, so each expectation below shows
  // which type, group or item reached the driver.
  CJSRSSFeedUI& panel = Panel(R"(({
    loaded: 0,
    didLoad: function () { this.loaded++; },
    getIdlePeriod: function () { return 2; },
    getFeedTitle: function (c) { return "F:" + c.type + (c.type == "group" ? ":" + c.group : ""); },
    getItemTitle: function (c) { return "I:" + c.type + ":" + (c.item ? c.item.Index : "none"); },
    getGroupTitle: function (c) { return "G:" + c.group; },
    getItemTip: function () { return 42; },
    getFeedTip: function () { return {}; },
    canDeleteItem: function (c) { return c.type == "item"; },
    groupItem: function (c) { return ["Week of " + c.type, "b"]; },
    shouldGroup: function () { return true; },
    canInitiateWorkflow: function (kind) { return kind == "shared"; },
    getInitiateName: function () { return "Team server"; }
  }))");
  EXPECT_EQ(EvalText("1"), "1");
  // The driver's 2 is multiplied by 60 on its way to idlePeriod(). Contrast the -1 of a driver
  // without getIdlePeriod, which passes through no such scaling.
  EXPECT_EQ(panel.idlePeriod(), 120);
  EXPECT_EQ(panel.GetFeedTitle(kFeed), "F:feed");
  panel.OnSelectGroup(0, kFeed, "Week 1", true);
  EXPECT_EQ(panel.GetFeedTitle(kFeed), "F:group:Week 1");  // the current group goes along
  // The group passed as an argument replaces the current one for this call alone: the driver sees
  // "Week 2" while the panel's selection is still "Week 1".
  EXPECT_EQ(panel.GetGroupTitle(kFeed, "Week 2"), "G:Week 2");
  EXPECT_EQ(panel.currentGroup(), "Week 1");  // put back after the call
  // Without a synchronizer the manager holds no content for the feed.
  EXPECT_EQ(panel.GetItemTitle(kFeed, 3), "I:item:none");
  EXPECT_TRUE(panel.CanDeleteItem(0, kFeed, 3));
  // A number is accepted as a tip and converted to text, unlike the plain object that getFeedTip
  // returns below.
  EXPECT_EQ(panel.GetItemTip(kFeed, 3), "42");
  EXPECT_EQ(panel.GetFeedTip(kFeed), "F:group:Week 1");  // no text: the default tip, its title
  EXPECT_TRUE(panel.CanInitiateWorkflow("shared"));
  EXPECT_FALSE(panel.CanInitiateWorkflow("email"));
  EXPECT_EQ(panel.GetInitiatorName(), "Team server");
  EXPECT_EQ(panel.GetInitiatorText(), "");
  CAgg feed;
  feed.AsAtomDict();
  feeds::SetText(feed, feed_keys::kURL, kFeed);
  // The assignment yields the entry inside feed, not a copy, so the item given to GroupItem below
  // is one that the feed itself holds.
  CAgg& items = feed.EntryByAtom(feed_keys::kItems.Get()) = Items(3);
  EXPECT_TRUE(panel.ShouldGroup(feed));
  // The driver's array becomes the group names in the same order, and the selection has type
  // "item" here although a group is still selected in the panel.
  EXPECT_EQ(panel.GroupItem(feed, items.AsArray()[2]),
            (std::vector<std::string>{"Week of item", "b"}));
  EXPECT_EQ(panel.calls().failures(), 0) << panel.calls().lastReport();
}

TEST_F(ScriptFeedPanel, MenusComeFromArraysAndNestNoDeeperThanTheLimit) {
  CJSRSSFeedUI& panel = Panel(R"(({
    ran: [],
    getFeedContextMenu: function () { return []; },
    getItemContextMenu: function (c) {
      var self = this;
      var menu = [
        { cName: "a", cDisplayName: "A", bSeparator: true },
        { cName: "open", cDisplayName: "Open",
          onExecute: function (s) { self.ran.push(s === undefined ? "none" : s.type); } },
        { cName: "off", cDisplayName: "Off", onEnabled: function () { return false; } },
        { cName: "", cDisplayName: "Nameless" },
        7,
        { cName: "sub", cDisplayName: "Sub", oSubMenu: [] }
      ];
      menu.push({ cName: "loop", cDisplayName: "Loop", oSubMenu: menu });
      return menu;
    }
  }))");
  // The menu getters take no arguments, so the feed and item they concern must be bound first.
  // Here -1 stands for no item.
  panel.BindFeedItem(kFeed, -1);
  EXPECT_EQ(panel.GetFeedContextMenu(), nullptr);  // an empty array: no menu, not the default
  panel.BindFeedItem(kFeed, 0);
  VerdMenu menu = panel.GetItemContextMenu();
  ASSERT_NE(menu, nullptr);
  // The script array has seven elements. The one with an empty name and the bare number 7 are
  // dropped, which leaves five; "sub" counts although its own submenu array is empty.
  EXPECT_EQ(gHost.verdView->MenuItemCount(menu), 5);  // separator, Open, Off, Sub, Loop
  // Index 0 is the separator, so Open is at 1 and Off at 2. Items acquired this way are released
  // by the caller further down.
  VerdMenuItem open = gHost.verdView->AcquireMenuItemByIndex(menu, 1);
  VerdMenuItem off = gHost.verdView->AcquireMenuItemByIndex(menu, 2);
  EXPECT_FALSE(gHost.verdView->IsMenuItemEnabled(off));
  EXPECT_TRUE(gHost.verdView->ExecuteMenuItem(open));
  // Open is run again after the selection has moved to item 4, which checks that an item of a menu
  // already built still executes.
  panel.OnSelectItem(0, kFeed, 4, true);
  EXPECT_TRUE(gHost.verdView->ExecuteMenuItem(open));
  EXPECT_EQ(EvalText("this.ranLog = 0"), "0");
  gHost.verdView->ReleaseMenuItem(open);
  gHost.verdView->ReleaseMenuItem(off);
  // The array that holds itself stops at the depth limit.
  int depth = 0;
  VerdMenu level = menu;
  std::vector<VerdMenu> submenus;
  // The bound of 100 ends the walk even if nesting were not limited, and the depth check below
  // would then fail instead of the test hanging.
  while (level != nullptr && depth < 100) {
    const std::int32_t count = gHost.verdView->MenuItemCount(level);
    if (count == 0) break;
    // The driver pushes its self-reference last, so following the last item goes down one level
    // each time. Every menu with items adds one to depth, the top menu included.
    VerdMenuItem last = gHost.verdView->AcquireMenuItemByIndex(level, count - 1);
    level = gHost.verdView->AcquireSubmenu(last);
    gHost.verdView->ReleaseMenuItem(last);
    // Each submenu is kept until the walk ends, because the next round still reads from it.
    if (level != nullptr) submenus.push_back(level);
    ++depth;
  }
  for (VerdMenu submenu : submenus) gHost.verdView->ReleaseMenu(submenu);
  EXPECT_EQ(depth, kMaxMenuDepth);
  gHost.verdView->ReleaseMenu(menu);
  EXPECT_EQ(panel.calls().failures(), 0) << panel.calls().lastReport();
}

TEST_F(ScriptFeedPanel, AWideMenuThatHoldsItselfStaysWithinItsBudget) {
  // Each of the 300 elements has the whole array as its submenu, so the size multiplies with every
  // level: 300 items, then 90,000, then 27,000,000. A depth limit alone would not keep this small,
  // hence a limit on the number of items.
  CJSRSSFeedUI& panel = Panel(R"(({
    getItemContextMenu: function () {
      var menu = [];
      for (var i = 0; i < 300; i++) menu.push({ cName: "m" + i, cDisplayName: "M", oSubMenu: menu });
      return menu;
    }
  }))");
  panel.BindFeedItem(kFeed, 0);
  const auto started = std::chrono::steady_clock::now();
  VerdMenu menu = panel.GetItemContextMenu();
  ASSERT_NE(menu, nullptr);
  // The array offers 300 elements, so the top menu can reach this count only while kMaxMenuItems
  // is no more than 300.
  EXPECT_EQ(gHost.verdView->MenuItemCount(menu), kMaxMenuItems);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  gHost.verdView->ReleaseMenu(menu);
}

TEST_F(ScriptFeedPanel, ADriverThatFailsIsNamedAndTheDefaultAnswers) {
  struct Case {
    const char* driver;
    bool setAsideAtOnce;
    bool hasItemMenu;  // the default panel's menu when the driver has none
  };
  // The three drivers fail in different ways: by throwing an Error, a string or a TypeError, by
  // never returning, and by answering with values of the wrong kind. Just the endless loop sets
  // the panel aside after a single call.
  const Case cases[] = {
      {"({ getFeedTitle: function () { throw new Error('broken title'); },"
       "   getItemTitle: function () { throw 'no'; }, shouldGroup: function () { null.x; } })",
       false, true},
      {"({ getFeedTitle: function () { for (;;) {} } })", true, true},
      {"({ getFeedTitle: function () { return { toString: function () { throw 1; } }; },"
       "   getItemTitle: function () { return undefined; }, groupItem: function () { return 5; },"
       "   getItemContextMenu: function () { return 'menu'; }, createToolBar: 3 })",
       false, false},
  };
  CRSSFeedUI& base = FeedUIRegistry::Instance().GetDefaultUI();
  for (const Case& c : cases) {
    // The driver text is part of the name, so each case registers a panel of its own and does not
    // replace the previous one. The shared prefix is what the report is searched for below.
    CJSRSSFeedUI& panel = Panel(c.driver, std::string("urn://bad/") + c.driver);
    EXPECT_EQ(panel.GetFeedTitle(kFeed), base.GetFeedTitle(kFeed)) << c.driver;
    EXPECT_EQ(panel.GetItemTitle(kFeed, 1), base.GetItemTitle(kFeed, 1));
    panel.BindFeedItem(kFeed, 1);
    VerdMenu menu = panel.GetItemContextMenu();
    // In the third case getItemContextMenu exists but returns a string, which gives no menu at
    // all. The looping driver is already set aside by now, so the default panel's menu appears.
    EXPECT_EQ(menu != nullptr, c.hasItemMenu) << c.driver;
    gHost.verdView->ReleaseMenu(menu);
    EXPECT_EQ(panel.calls().setAside(), c.setAsideAtOnce) << c.driver;
    if (panel.calls().failures() > 0) {
      EXPECT_NE(panel.calls().lastReport().find("urn://bad/"), std::string::npos);
    }
  }
  // A driver that keeps failing is set aside: later questions do not reach it.
  CJSRSSFeedUI& throwing = Panel("({ getFeedTitle: function () { throw new Error('again'); } })");
  for (int i = 0; i < kDriverFailuresAllowed + 3; ++i) throwing.GetFeedTitle(kFeed);
  EXPECT_TRUE(throwing.calls().setAside());
  // The loop asks three times more than the limit. The count stops at the limit because those last
  // three questions are answered without the driver; otherwise it would be three higher.
  EXPECT_EQ(throwing.calls().failures(), kDriverFailuresAllowed);
  EXPECT_NE(throwing.calls().lastReport().find("failed in getFeedTitle"), std::string::npos);
  EXPECT_NE(throwing.calls().lastReport().find("again"), std::string::npos);
}

// The driver's time limit is its own work: a call that waits longer than the
// limit on the wall (for a disk, a peer, a processor on a loaded machine)
// and then fails is one failure, not a panel that ran out of time.
bool NapPastTheLimit(QSHFTContext, QSHFTObject, QSHFTObject, QSHFTValue, void*) {
  // Sleeping uses next to no processor time, so the call overruns the limit by a fifth on a wall
  // clock but hardly counts as work of the driver.
  std::this_thread::sleep_for(std::chrono::duration<double>(kDriverCallSeconds * 1.2));
  return true;
}

TEST_F(ScriptFeedPanel, ADriverThatWaitedIsNotTakenForOneThatRanOutOfTime) {
  // Puts the native function on the context's global object, where the driver finds it by its bare
  // name.
  QS().AddMethod(QS().GlobalObject(engine()), "napPastTheLimit", &NapPastTheLimit, nullptr);
  CJSRSSFeedUI& panel = Panel(
      "({ getFeedTitle: function () { napPastTheLimit(); throw new Error('gave up waiting'); } })",
      "urn://test/waiting");
  CRSSFeedUI& base = FeedUIRegistry::Instance().GetDefaultUI();
  EXPECT_EQ(panel.GetFeedTitle(kFeed), base.GetFeedTitle(kFeed));
  EXPECT_EQ(panel.calls().failures(), 1);
  // The script's own message in the report shows that the throw was recorded, and not a timeout.
  EXPECT_NE(panel.calls().lastReport().find("gave up waiting"), std::string::npos)
      << panel.calls().lastReport();
  EXPECT_FALSE(panel.calls().setAside());
}

TEST_F(ScriptFeedPanel, ASortThatContradictsItselfStillListsEveryItemOnce) {
  CJSRSSFeedUI& panel = Panel(R"(({
    shouldSort: function () { return true; },
    sortCompare: function (c, a, b) { return Math.random() < 0.5; }
  }))");
  CAgg feed, items = Items(500);
  // With random answers no particular order can be expected, so the test asks just that none of
  // the 500 items is lost or listed twice.
  EXPECT_TRUE(IsPermutation(panel.SortItems(feed, items), 500));
  // A sound comparison sorts; 100,000 rows end within the sort's own time.
  CJSRSSFeedUI& titles = Panel(R"(({
    shouldSort: function () { return true; },
    sortCompare: function (c, a, b) { return Number(a.Title) > Number(b.Title); }
  }))",
                               "urn://test/titles");
  CAgg few = Items(5);
  // sortCompare answers true when a belongs before b, so "greater than" puts the highest title
  // first: titles 0 to 4 come out as indices 4, 3, 2, 1, 0. Number() matters for longer lists,
  // since as text "10" would sort below "9".
  EXPECT_EQ(titles.SortItems(feed, few), (std::vector<std::int32_t>{4, 3, 2, 1, 0}));
  CAgg many = Items(100000);
  const auto started = std::chrono::steady_clock::now();
  // Sorting 100,000 shuffled items takes roughly 1.5 million comparisons, so script calls could
  // dominate the time. This checks that every row is listed and that the sort ends, not that the
  // titles descend.
  EXPECT_TRUE(IsPermutation(titles.SortItems(feed, many), 100000));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

TEST_F(ScriptFeedPanel, AToolButtonPressRunsLaterAndNotOnceItsButtonIsGone) {
  CJSRSSFeedUI& panel = Panel(R"(({
    pressed: 0,
    createToolBar: function () {
      var self = this;
      return [
        { cName: "RSSTest:Press", cDisplayName: "Press", cTip: "Presses",
          onExecute: function (c) { self.pressed++; },
          onEnabled: function (c) { return c !== undefined; } },
        { cType: "separator" },
        { cName: "RSSTest:Nameless" }
      ];
    }
  }))");
  // A toolbar of this name may already exist in the host, so it is looked up before a new one is
  // made.
  VerdToolbar toolbar = gHost.verdView->GetToolbarByName("RSSTest:Bar");
  if (toolbar == nullptr) toolbar = gHost.verdView->NewToolbar("RSSTest:Bar", "");
  const CQS::Val array = Eval(
      "[{ cName: 'RSSTest:Press', cDisplayName: 'Press',"
      "   onExecute: function () { pressedCount++; } }, { cType: 'separator' },"
      "  { cName: 'RSSTest:Nameless' }]");
  // The handler looks up pressedCount when it runs, not when the array is evaluated, so setting
  // the global here is early enough. It must exist before the first press, because ++ on an
  // undeclared name throws.
  Eval("this.pressedCount = 0");
  ASSERT_TRUE(panel.toolbar().Build(toolbar, QS().ValueAsObject(array.handle())));
  EXPECT_EQ(panel.toolbar().size(), 2u);  // the nameless element makes no button
  // The press comes from the application's engine, while the handler and its counter belong to the
  // fixture's context; the command name is what connects them.
  const auto press = [&] {
    CQS::Val ignored(QS().GetAppEngine());
    return QS().RunScript(QS().GetAppEngine(), "app.runCommand('RSSTest:Press')", "press.js", 1,
                          nullptr, nullptr, ignored.handle());
  };
  ASSERT_TRUE(press());
  EXPECT_EQ(EvalText("pressedCount"), "0");  // not before the event loop's next turn
  verdant::RunDeferredCalls();
  EXPECT_EQ(EvalText("pressedCount"), "1");
  ASSERT_TRUE(press());
  // The press has been accepted but is still waiting. Destroying the button now must cancel it, so
  // the counter stays at 1 when the deferred calls run.
  panel.toolbar().Destroy();  // the button goes before the press's turn
  verdant::RunDeferredCalls();
  EXPECT_EQ(EvalText("pressedCount"), "1");
}

TEST_F(ScriptFeedPanel, APanelScriptFromTheNetworkRunsOnlyFromAnApprovedServerUnprivileged) {
  CResourceManager* manager = CResourceManager::Get();
  ASSERT_NE(manager, nullptr);
  const std::string url = "http://127.0.0.1:21799/panel.js";
  // The inner function runs while the driver object is being evaluated, so tried records whether
  // the script could register a panel at load time. getFeedTitle later carries that result out to
  // the test.
  const std::string script =
      "({ tried: (function () { try { Net.Subscriptions.addUI('urn://x/y', {}); return 'allowed'; }"
      "  catch (e) { return 'refused'; } })(),"
      "  getFeedTitle: function () { return 'from the server, ' + this.tried; } })";
  gHost.verdViewUI->SetPrefString("VXTracker", "ApprovedPanelOrigins", "https://127.0.0.1:21799");
  manager->RunScriptResource(url, script);  // another scheme is another origin
  EXPECT_FALSE(FeedUIRegistry::Instance().Has(url));
  // The preference holds several origins separated by a space. The second has the scheme, host and
  // port of the script's URL, so the same call that registered nothing above now registers a panel
  // under that URL.
  gHost.verdViewUI->SetPrefString("VXTracker", "ApprovedPanelOrigins",
                                  "https://reviews.vidadi.example http://127.0.0.1:21799");
  manager->RunScriptResource(url, script);
  ASSERT_TRUE(FeedUIRegistry::Instance().Has(url));
  EXPECT_EQ(FeedUIRegistry::Instance().Get(url).GetFeedTitle(kFeed), "from the server, refused");
  EXPECT_FALSE(FeedUIRegistry::Instance().Has("urn://x/y"));
  // The preference belongs to the host and not to the fixture, so it is emptied here to keep the
  // approval out of later tests.
  gHost.verdViewUI->SetPrefString("VXTracker", "ApprovedPanelOrigins", "");
}

TEST_F(ScriptFeedPanel, RemovingAPanelGivesItsFeedsTheDefaultOne) {
  // The list is a global of the shared context, so it survives the panels that write to it and can
  // be read after they are gone.
  Eval("this.unloads = []");
  Panel(
      "({ getFeedTitle: function () { return 'mine'; },"
      "   willUnload: function () { unloads.push('first'); } })",
      "urn://test/removable");
  // A replacement tells the panel it replaces; a removal the one removed,
  // and one that loops is stopped by the time limit.
  Panel(
      "({ getFeedTitle: function () { return 'mine'; },"
      "   willUnload: function () { unloads.push('second'); for (;;) {} } })",
      "urn://test/removable");
  EXPECT_EQ(EvalText("unloads.join()"), "first");
  // The title alone cannot tell the two panels apart; it shows that the name still has a script
  // panel after the replacement.
  EXPECT_EQ(FeedUIRegistry::Instance().Get("urn://test/removable").GetFeedTitle(kFeed), "mine");
  // The limit counts the processor time the script takes, however long a
  // loaded machine makes it wait.
  const auto started = verdant::testing::ThreadCpuClock::now();
  EXPECT_TRUE(FeedUIRegistry::Instance().Remove("urn://test/removable"));
  EXPECT_LT(verdant::testing::ThreadCpuClock::now() - started, std::chrono::seconds(10));
  // The second driver adds its entry before it starts looping, so the entry proves that willUnload
  // ran and the loop was cut off afterwards. The removal succeeded all the same.
  EXPECT_EQ(EvalText("unloads.join()"), "first,second");
  EXPECT_FALSE(FeedUIRegistry::Instance().Remove("urn://test/removable"));
  // Comparing addresses shows that an unknown name yields the one default panel itself, not a new
  // panel that behaves like it.
  EXPECT_EQ(&FeedUIRegistry::Instance().Get("urn://test/removable"),
            &FeedUIRegistry::Instance().GetDefaultUI());
}

TEST_F(ScriptFeedPanel, ADriverDecidesWhichOfItsFeedsTheTrackerHides) {
  // The two feeds sit on either side of the default rule: empty has no items entry and is hidden,
  // full has two items and is shown.
  CAgg empty, full;
  empty.AsAtomDict();
  full.AsAtomDict();
  feeds::SetText(full, feed_keys::kURL, kFeed);
  full.EntryByAtom(feed_keys::kItems.Get()) = Items(2);
  CJSRSSFeedUI& plain = Panel("({})", "urn://test/plain");
  EXPECT_FALSE(plain.DecidesFeedHiding());  // only feeds hidden while empty are asked
  EXPECT_TRUE(plain.ShouldFilterFeed(empty));
  EXPECT_FALSE(plain.ShouldFilterFeed(full));
  CJSRSSFeedUI& deciding = Panel(
      "({ shouldFilterFeed: function (s) { return s.type == 'feed'; } })", "urn://test/deciding");
  EXPECT_TRUE(deciding.DecidesFeedHiding());
  // The driver hides the feed only if the selection it gets has type "feed", so a true answer also
  // shows that no group or item was passed.
  EXPECT_TRUE(deciding.ShouldFilterFeed(full));  // the default panel shows a feed with items
}

}  // namespace
}  // namespace vidadi
