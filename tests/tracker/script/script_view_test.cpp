// A feed panel's own view, built from its driver's description inside a
// window's pane as script dialogs are built: values in and out, the user's
// changes, row choices and double-clicks reaching the description, a table
// list's headings, date column, sorting and remembered sort column, an HTML
// item's page and links, a text button of the panel's toolbar, and the
// description told when the views go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTreeWidget>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_object_ref.h"
#include "core/script/qs_val.h"
#include "host/runtime/core/event_loop.h"
#include "script/views/script_list_table.h"
#include "script/views/script_view.h"
#include "tests/support/live_host.h"
#include "tracker/feedui/feed_ui_registry.h"
#include "tracker/script/script_feed_ui.h"
#include "ui/views/view_suites.h"

namespace vidadi {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "script_view_test";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static auto* app = new QApplication(argc, argv);  // Qt's statics go first
  return *app;
}

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr const char* kFeed = "http://127.0.0.1:1/reviews.xml";

constexpr const char* kDriver = R"(this.drv = {
  finds: [],
  createToolBar: function () {
    var driver = this;
    return [{ cType: "textbutton", cName: "View:Find", cDisplayName: "Find",
              getEntries: function (s) { return ["Ana", "Jonas"]; },
              onExecute: function (s, text) { driver.finds.push(text); } }];
  },
  createContext: function () {
    this.ctx = {
      log: [],
      description: { elements: [
        { type: "edit_text", item_id: "filt", width: 200 },
        { type: "mclv", item_id: "tabl", width: 400, height: 200 },
        { type: "popup", item_id: "kind", width: 100 },
        { type: "check_box", item_id: "done", name: "Done" },
        { type: "button", item_id: "go  ", name: "Go" },
        { type: "image", item_id: "pict", width: 2, height: 2 },
        { type: "edit_text", item_id: "comb", PopupEdit: true, width: 100 },
        { type: "html_view", item_id: "page", width: 300, height: 100 }
      ] },
      initialize: function (v) {
        this.view = v;
        this.log.push("initialize");
        v.load({ tabl: { vHeadings: ["key", "Name", ["When", "Date"]], bHideFirst: true,
                         vItems: [["k1", "Beta", "D:20260101120000Z"], ["k2", "Alpha", "D:20251231"],
                                  ["k3", "Gamma", "not a date"]],
                         nSortColumn: 1, cSortColumnKey: "scriptViewTest" },
                 kind: { b: 0, a: 1, c: 2 }, filt: "draft", done: true,
                 comb: { x: 0, y: 1 } });
      },
      handleLink: function (v, url) { this.log.push("link:" + url); },
      tabl: function (v, e) { this.log.push(e.cClickType + ":" + e.cRowData); },
      filt: function (v) { this.log.push("filter"); },
      onSelectionChanged: function (v) { this.log.push("selection:" + v.isItemSelection()); },
      commit: function () { this.log.push("commit"); },
      destroy: function () { this.log.push("destroy"); }
    };
    return this.ctx;
  }
}, this.drv)";

class ScriptView : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    verdant::testing::LiveHost();
    ASSERT_EQ(CatchHostError([&] { context_.emplace(QSObjectRef::NewContext()); }), 0);
    gHost.verdViewUI->SetPrefInt(kSortColumnSection, "scriptViewTest", 0);  // by the name
  }
  void TearDown() override { FeedUIRegistry::Instance().Clear(); }

  CQS::Val Eval(const std::string& text) {
    CQS::Val result(context_->engine());
    EXPECT_TRUE(QS().RunScript(context_->engine(), text.c_str(), "view.js", 1, nullptr, nullptr,
                               result.handle()))
        << text;
    return result;
  }
  std::string Log() { return Eval("drv.ctx.log.join(',')").GetStdString(); }

  std::optional<QSObjectRef> context_;
};

template <typename T>
T* Named(const char* name) {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName() == name)
      if (auto* found = qobject_cast<T*>(widget)) return found;
  return nullptr;
}

QTreeWidget* Table() { return Named<QTreeWidget>("tabl"); }

std::string Column(QTreeWidget& table, int column) {
  std::string text;
  for (int i = 0; i < table.topLevelItemCount(); ++i)
    text += (i ? "," : "") + table.topLevelItem(i)->text(column).toStdString();
  return text;
}

TEST_F(ScriptView, TheDriversViewCarriesValuesEventsAndATableList) {
  const CQS::Val driver = Eval(kDriver);
  auto made = std::make_unique<CJSRSSFeedUI>("urn://test/view", context_->engine(),
                                             QS().ValueAsObject(driver.handle()), false);
  CJSRSSFeedUI& panel = *made;
  FeedUIRegistry::Instance().Register("urn://test/view", std::move(made));
  const VXWindowSuite* windows = GetWindowSuite();
  ASSERT_NE(windows, nullptr);
  VXWindow window = windows->NewWindow("tracker");
  ASSERT_TRUE(panel.Attach(windows->ContentView(window)));
  ASSERT_NE(panel.contextView(), nullptr);
  EXPECT_EQ(Log(), "initialize");

  QTreeWidget* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->columnCount(), 2);  // the key column is hidden
  EXPECT_EQ(table->headerItem()->text(1).toStdString(), "When");
  EXPECT_EQ(Column(*table, 0), "Alpha,Beta,Gamma");            // sorted by the name
  EXPECT_EQ(Column(*table, 1).find("D:"), std::string::npos);  // dates as the viewer shows them
  EXPECT_NE(Column(*table, 1).find("not a date"), std::string::npos);  // shown as it is

  // A pop-up keeps its entries in key order with the last positive one
  // chosen, and stores that entry's title; a combo box stores its text.
  QComboBox* kind = Named<QComboBox>("kind");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->count(), 3);
  EXPECT_EQ(kind->itemText(0).toStdString(), "a");
  EXPECT_EQ(Eval("var v = drv.ctx.view.store(); JSON.stringify([v.kind, v.comb])").GetStdString(),
            R"(["c","y"])");

  // A row the user picks reaches the description with its key.
  QTreeWidgetItem* alpha = table->topLevelItem(0);
  table->clearSelection();
  alpha->setSelected(true);
  Q_EMIT table->itemClicked(alpha, 0);
  EXPECT_EQ(Log(), "initialize,select:k2");

  // Values out: the table's selection and sort column, the other items'.
  const std::string stored =
      Eval("var s = drv.ctx.view.store(); JSON.stringify([s.tabl, s.filt, s.done])").GetStdString();
  EXPECT_EQ(stored, R"([{"nSortColumn":0,"vItems":["k2"]},"draft",true])");
  EXPECT_EQ(gHost.verdView->GetPrefInt(kSortColumnSection, "scriptViewTest", -5), 0);

  // The user sorts by the date, which goes by the dates and not by the
  // texts shown; a reload keeps that and the remembered row.
  table->header()->setSortIndicator(1, Qt::AscendingOrder);  // as a click on the heading
  Eval(
      "drv.ctx.view.load({ tabl: { vHeadings: ['ignored'], bHideFirst: true,"
      " vItems: [['k4', 'Delta', 'D:20240101'],"
      " ['k5', 'Eps', 'D:20231231'], ['k6', 'Zeta', 'D:20220902']] } })");
  EXPECT_EQ(table->columnCount(), 2);  // headings come from the first load only
  EXPECT_EQ(Column(*table, 0), "Zeta,Eps,Delta");
  EXPECT_EQ(Eval("JSON.stringify(drv.ctx.view.store().tabl)").GetStdString(),
            R"({"nSortColumn":1,"vItems":["k5"]})");  // index 1 of the load, as before
  EXPECT_EQ(gHost.verdView->GetPrefInt(kSortColumnSection, "scriptViewTest", -5), 1);

  // A double-click reports the row, and a later load selects it again.
  QTreeWidgetItem* delta = table->topLevelItem(2);
  Q_EMIT table->itemActivated(delta, 0);
  EXPECT_NE(Log().find("doubleClick:k4"), std::string::npos) << Log();
  Eval(
      "drv.ctx.view.load({ tabl: { vHeadings: [], vItems: [['k7', 'A', ''], ['k8', 'B', ''],"
      " ['k9', 'C', '']] } })");
  EXPECT_EQ(Eval("drv.ctx.view.store().tabl.vItems[0]").GetStdString(), "k7");  // Delta's place

  // An HTML item shows its page; an internal link reaches handleLink once
  // the click is over, a link it may not follow opens nothing.
  auto* page = Named<QTextBrowser>("page");
  ASSERT_NE(page, nullptr);
  Eval("drv.ctx.view.load({ page: \"<p>Two <b>new</b> reviews</p>\" })");
  EXPECT_EQ(page->toPlainText().toStdString(), "Two new reviews");
  if (Eval("typeof SOAP").GetStdString() == "object") {
    Eval("drv.ctx.view.load({ page: SOAP.streamFromString('<p>From a stream</p>') })");
    EXPECT_EQ(page->toPlainText().toStdString(), "From a stream");
  }
  Q_EMIT page->anchorClicked(QUrl("verdant:internal?show=new"));
  Q_EMIT page->anchorClicked(QUrl("../../etc/passwd"));
  EXPECT_EQ(Log().find("link:"), std::string::npos);
  verdant::RunDeferredCalls();
  EXPECT_NE(Log().find("link:verdant:internal?show=new"), std::string::npos) << Log();

  // The text button on the panel's toolbar gives the driver the text
  // entered (a window's toolbar shows it as a field and a push button).
  ASSERT_EQ(panel.toolbar().size(), 1u);
  panel.toolbar().RunTextButton(0, "Ana");
  panel.toolbar().RunTextButton(0, "");
  EXPECT_EQ(Eval("drv.finds.join('|')").GetStdString(), "Ana|");

  // Selections of the tracker reach the view; the view asks the panel.
  panel.OnSelectItem(0, kFeed, 2, true);
  EXPECT_NE(Log().find("selection:true"), std::string::npos);
  EXPECT_EQ(Eval("drv.ctx.view.isGroupSelection()").GetStdString(), "false");
  EXPECT_FALSE(Eval("try { drv.ctx.view.getSelection('Group'); 'no error' } catch (e) { e.number }")
                   .GetStdString()
                   .empty());

  // Bad values leave the view working: an icon whose size lies, a
  // table of 100,000 rows.
  EXPECT_EQ(Eval("drv.ctx.view.load({ pict: { width: 100000, height: 100000,"
                 " read: function () { return 'ff0000ff'; } } }); 'loaded'")
                .GetStdString(),
            "loaded");
  const auto started = std::chrono::steady_clock::now();
  Eval(
      "var rows = []; for (var i = 0; i < 100000; i++) rows.push(['r' + i, 'Row ' + i, '']);"
      "drv.ctx.view.load({ tabl: { vHeadings: [], bHideFirst: true, vItems: rows } })");
  EXPECT_EQ(table->topLevelItemCount(), 100000);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
  EXPECT_EQ(Eval("drv.ctx.view.store().filt").GetStdString(), "draft");

  // The views go with the window: the description hears it once, and a
  // link still waiting then reaches nothing.
  Q_EMIT page->anchorClicked(QUrl("verdant:internal?late"));
  windows->Destroy(window);
  panel.Detach();
  EXPECT_NE(Log().find("commit,destroy"), std::string::npos) << Log();
  EXPECT_EQ(Eval("try { drv.ctx.view.getSelection() } catch (e) { 'gone' }").GetStdString(),
            "gone");
  verdant::RunDeferredCalls();
  EXPECT_EQ(Log().find("link:verdant:internal?late"), std::string::npos);
}

TEST_F(ScriptView, AFieldWithAListTellsEachTextTheUserGivesOnce) {
  const VXWindowSuite* windows = GetWindowSuite();
  const VXComboBoxViewSuite* combos = GetComboBoxViewSuite();
  ASSERT_NE(windows, nullptr);
  ASSERT_NE(combos, nullptr);
  VXWindow window = windows->NewWindow("field");
  constexpr std::int32_t kFind = ('f' << 24) | ('i' << 16) | ('n' << 8) | 'd';
  const VXView field = combos->Create(windows->ContentView(window), kFind, 10);
  std::vector<std::u16string> given;
  combos->SetCommitProc(
      field,
      [](VXView, const char16_t* text, void* data) {
        static_cast<std::vector<std::u16string>*>(data)->push_back(text);
      },
      &given);
  combos->AppendItem(field, u"Ana");
  combos->AppendItem(field, u"Jonas");
  QComboBox* combo = Named<QComboBox>("find");
  ASSERT_NE(combo, nullptr);
  // Enter on a listed text, on a new one, on nothing; then a choice.
  for (const char* typed : {"Ana", "Mei", ""}) {
    combo->setEditText(typed);
    Q_EMIT combo->lineEdit()->returnPressed();
  }
  Q_EMIT combo->activated(1);
  QApplication::processEvents();  // a choice is told once its event is over
  EXPECT_EQ(given, (std::vector<std::u16string>{u"Ana", u"Mei", u"", u"Jonas"}));
  combo->setEditText("half typed");
  combos->RemoveAllItems(field);
  EXPECT_EQ(combos->GetItemCount(field), 0);
  EXPECT_EQ(combo->currentText().toStdString(), "half typed");
  windows->Destroy(window);
}

}  // namespace
}  // namespace vidadi
