// The plug-in's dialog bases on the host's toolkit, in the real window's
// application: dialogs from layouts of a resource folder of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/resource_context.h"
#include "host/runtime/core/resource_files.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"
#include "ui/toolkit/base_zdm_item.h"
#include "ui/toolkit/font_name_widget.h"
#include "ui/toolkit/qit_item.h"
#include "ui/toolkit/verd_zdm_dialog.h"
#include "ui/toolkit/zdm_item_text.h"

namespace {

using verdant::testing::ViewerDriver;
using namespace vidadi;

// LayoutFile writes this number as the file name, dialogs/900.json, and RunProbe asks for the
// dialog by the same number.
constexpr std::int32_t kProbeLayout = 900;
// An upper bound only: the waits return as soon as their condition holds, so a high value costs
// time just when a test is about to fail.
constexpr int kActivationWaitMs = 60000;

// A rect is left, top, width and height: the Cancel button reaches 210 + 80 = 290 in a dialog 300
// wide. The tests depend on the codes, on three entries in both lists and on chek lying below
// expl.
const char* const kProbe = R"({"title": "Probe", "size": [300, 220], "items": [
  {"kind": "text", "code": "expl", "rect": [10, 10, 280, 20], "text": "One line"},
  {"kind": "check", "code": "chek", "rect": [10, 40, 280, 20], "text": "Check"},
  {"kind": "list", "code": "lstb", "rect": [10, 70, 130, 60], "entries": ["a", "b", "c"]},
  {"kind": "list", "code": "lstm", "multiple": true, "rect": [150, 70, 130, 60], "entries": ["a", "b", "c"]},
  {"kind": "text", "code": "pinn", "rect": [10, 140, 280, 10], "text": ""},
  {"kind": "tree", "code": "tree", "rect": [10, 150, 100, 28]},
  {"kind": "popup", "code": "fnts", "rect": [120, 150, 100, 24]},
  {"kind": "group", "code": "grup", "rect": [200, 10, 90, 30], "items": [
    {"kind": "picture", "code": "pict", "rect": [0, 0, 24, 24]}]},
  {"kind": "button", "number": 1, "code": "OKAY", "rect": [120, 180, 80, 28], "text": "OK"},
  {"kind": "button", "number": 2, "code": "CNCL", "rect": [210, 180, 80, 28], "text": "Cancel"}]})";

/// The folders LayoutFile made, removed as each test ends.
std::vector<std::filesystem::path>& LayoutFolders() {
  // Shared by the whole process, because LayoutFile adds to it and the fixture's destructor
  // empties it.
  static std::vector<std::filesystem::path> folders;
  return folders;
}

/// A resource folder with layouts, opened as a resource file. The folder is
/// new: a name that an earlier program used could hold its layouts.
std::int16_t LayoutFile(const std::map<int, std::string>& layouts) {
  const auto folder = verdant::testing::MakeFreshTempFolder("toolkit_layouts_");
  LayoutFolders().push_back(folder);
  std::filesystem::create_directories(folder / "dialogs");
  for (const auto& [number, text] : layouts) {
    std::ofstream out(folder / "dialogs" / (std::to_string(number) + ".json"));
    out << text;
    // Writes are buffered, so an error may show only at the flush. A file that failed to open is
    // caught here as well, since its stream is already in a failed state.
    if (!out.flush()) throw std::runtime_error("cannot write the layout " + std::to_string(number));
  }
  return verdant::OpenResourceMap(verdant::MakeBundle(folder, folder));
}

// Lets a test steer a dialog and watch it from outside. Validate refuses until the test sets
// valid, the counters record Apply and OnClose, and setup runs in place of a subclass's own
// SetupItems.
class ProbeDialog : public CVerdZDMDialog {
 public:
  bool valid = false;
  int applied = 0;
  int closed = 0;
  std::function<void(ProbeDialog&)> setup;

  void SetupItems() override {
    if (setup) setup(*this);
  }
  bool Validate() override { return valid; }
  void Apply() override { ++applied; }
  void OnClose() override { ++closed; }
  // The array of five is four characters and the terminating zero, so a literal of another length
  // does not compile.
  IZDMItem Code(const char (&code)[5]) const { return ItemByCode(VerdFourCC(code)); }
};

/// Counts the user's changes of an item.
class CountingItem : public BaseZDMItem {
 public:
  // The count belongs to the caller and must outlive this object, which the toolkit deletes.
  CountingItem(ZDMItem item, int* count) : BaseZDMItem(item, nullptr), count_(count) {}
  // Other notifications pass uncounted, and all of them go on to the base class so that the item
  // keeps working as usual.
  void Notify(IZDMNotifier notifier) override {
    if (notifier.IsNotifierType(kZDMUserChangedNotifier)) ++*count_;
    BaseZDMItem::Notify(notifier);
  }

 private:
  int* count_;
};

// The layout number is looked up in the current resource file, so the context has to stay in place
// until the call returns. That happens only when the dialog has ended, so a test sets up its
// answer beforehand.
std::int32_t RunProbe(ProbeDialog& dialog, std::int16_t file) {
  const StVerdResourceContext resources(file);
  return CreateZDMDialog(&dialog, false, kProbeLayout);
}

// Members are made in the order written and destroyed in reverse, so the user folders are in place
// before the driver starts and stay until it is gone.
class ZDMDialogTest : public ::testing::Test {
 protected:
  // Nothing of the user's that tests beside these write.
  verdant::testing::OwnUserFolders folders_;
  ViewerDriver driver_;
  std::int16_t file_ = LayoutFile({{kProbeLayout, kProbe}});

  ~ZDMDialogTest() override {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do. A folder that cannot be removed is left behind without failing the test.
    std::error_code ignored;
    for (const auto& folder : LayoutFolders()) std::filesystem::remove_all(folder, ignored);
    LayoutFolders().clear();
  }
};

TEST_F(ZDMDialogTest, OKClosesOnlyWhenValidateAgrees) {
  ProbeDialog probe;
  bool stayedOpen = false;
  // The first click finds valid still false, so the dialog has to stay. The second comes after
  // valid is set and closes it.
  driver_.AnswerDialog([&](QDialog* dialog) {
    ViewerDriver::ClickItem(dialog, "OKAY");
    // Noted while the dialog is open, because afterwards neither its visibility nor the earlier
    // count could be seen.
    stayedOpen = dialog->isVisible() && probe.applied == 0;
    probe.valid = true;
    ViewerDriver::ClickItem(dialog, "OKAY");
  });
  EXPECT_EQ(RunProbe(probe, file_), kZDMOKItem);
  EXPECT_TRUE(stayedOpen);
  // Exactly one, so the refused click did not apply anything.
  EXPECT_EQ(probe.applied, 1);
  EXPECT_EQ(probe.closed, 1);
  EXPECT_EQ(probe.handle(), nullptr);  // the caller's object outlives its dialog unbound
}

TEST_F(ZDMDialogTest, TheCloseBoxCancelsWithoutApplying) {
  ProbeDialog probe;
  // Validate would agree, so a count of 0 below is due to the close box and not to a refusal.
  probe.valid = true;
  driver_.RejectDialog();
  EXPECT_EQ(RunProbe(probe, file_), kZDMCancelItem);
  EXPECT_EQ(probe.applied, 0);
  EXPECT_EQ(probe.closed, 1);
}

TEST_F(ZDMDialogTest, OnlyTheUsersChangesNotify) {
  ProbeDialog probe;
  int changes = 0;
  CountingItem* counter = nullptr;
  probe.setup = [&](ProbeDialog& dialog) {
    // Attached before the two changes made by code, so that either of them would be counted if it
    // notified.
    counter = new CountingItem(dialog.Code("chek").handle(), &changes);  // the toolkit deletes it
    dialog.Code("chek").SetIntValue(1);
    dialog.Code("chek").SetText(u"Set by code");
  };
  // Neither starting value is the expected one, so the test also fails if the answer below never
  // runs.
  int beforeClick = -1;
  bool checked = true;
  driver_.AnswerDialog([&](QDialog* dialog) {
    beforeClick = changes;
    ViewerDriver::ClickItem(dialog, "chek");
    // The setup ticked the box, so the user's click has to untick it.
    checked = probe.Code("chek").GetIntValue() != 0;
    dialog->reject();
  });
  RunProbe(probe, file_);
  EXPECT_NE(counter, nullptr);
  EXPECT_EQ(beforeClick, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(checked);
}

TEST_F(ZDMDialogTest, AHostErrorInSetupEndsTheDialogUnshown) {
  // Nothing answers the dialog here: one that showed would never end.
  ProbeDialog probe;
  // The error is thrown inside SetupItems. It must not leave CreateZDMDialog, which reports it as
  // a cancelled dialog.
  probe.setup = [](ProbeDialog&) { RaiseHostError(kErrBadParameter, "raised by the test"); };
  EXPECT_EQ(RunProbe(probe, file_), kZDMCancelItem);
  EXPECT_EQ(probe.applied, 0);
}

TEST_F(ZDMDialogTest, LaidOutTextMovesWhatLiesBelow) {
  ProbeDialog probe;
  std::map<std::string, ZDMRect> seen;
  probe.setup = [&](ProbeDialog& dialog) {
    const IZDMItem text = dialog.Code("expl");
    const ZDMRect text0 = text.GetBoundsRect();
    const ZDMRect check0 = dialog.Code("chek").GetBoundsRect();
    const ZDMRect dialog0 = dialog.GetBoundsRect();
    // kZDMFixedEdge in place of a bottom marks an edge that is not to move. It must come through
    // the shift below unchanged, not with the growth added to it.
    ZDMRect pinned = dialog.Code("pinn").GetBoundsRect();
    pinned.bottom = kZDMFixedEdge;
    dialog.Code("pinn").SetBoundsRect(pinned);
    LayoutZDMItemText(text, std::u16string(400, u'w') + u" ends here");
    // Growth is measured at the bottom edge, and what lies below moves by the same amount: a text
    // that grew by 100 would take chek from 40 to 140 and the dialog's bottom down by 100.
    const int grew = text.GetBoundsRect().bottom - text0.bottom;
    EXPECT_GT(grew, 0);
    EXPECT_EQ(dialog.Code("chek").GetBoundsRect().top, check0.top + grew);
    EXPECT_EQ(dialog.GetBoundsRect().bottom, dialog0.bottom + grew);
    EXPECT_EQ(dialog.Code("pinn").GetBoundsRect().bottom, kZDMFixedEdge);
    EXPECT_EQ(text.GetText(), std::u16string(400, u'w') + u" ends here");

    // The gap below the text goes along with it. By the layout's numbers chek moves from 40 to 10,
    // and the dialog ends 30 higher than it began, not merely back at its first height.
    LayoutZDMItemText(text, u"");  // gone: the next item comes up to where the text began
    EXPECT_FALSE(text.IsVisible());
    EXPECT_EQ(dialog.Code("chek").GetBoundsRect().top, text0.top);
    EXPECT_EQ(dialog.GetBoundsRect().bottom, dialog0.bottom - (check0.top - text0.top));

    // Taken after the collapse, so the two calls have to leave chek where it is now and not bring
    // it back to its first place.
    const ZDMRect before = dialog.Code("chek").GetBoundsRect();
    LayoutZDMItemText(text, u"short", false);  // no shrinking: only the text changes
    LayoutZDMItemText(text, u"", false);
    EXPECT_EQ(dialog.Code("chek").GetBoundsRect().top, before.top);
  };
  driver_.RejectDialog();
  RunProbe(probe, file_);
}

TEST_F(ZDMDialogTest, ListsSelectAsTheirStyleAllows) {
  ProbeDialog probe;
  probe.setup = [&](ProbeDialog& dialog) {
    const IZDMItem single = dialog.Code("lstb");
    const IZDMItem multiple = dialog.Code("lstm");
    EXPECT_EQ(GetZDMListKind(single), ZDMListKind::kListBox);
    // Both lists get the same two selections, entry 0 and then entry 2. The single one keeps only
    // the second, the multiple one keeps both.
    for (const IZDMItem& list : {single, multiple}) {
      SelectZDMListEntry(list, 0);
      SelectZDMEntry(list.GetList().IndexEntry(2), true);
    }
    EXPECT_EQ(single.GetList().NumberOfSelectedEntries(), 1);
    EXPECT_EQ(GetCurrentZDMEntry(single).GetText(), u"c");
    EXPECT_EQ(multiple.GetList().NumberOfSelectedEntries(), 2);

    std::int32_t index = -1;
    EXPECT_FALSE(FindZDMListEntryByText(single, u"zz", &index));
    // A search without a match sets the index to the number of entries, here 3, and leaves the
    // selection alone. A match selects what it found, as the search for "b" shows.
    EXPECT_EQ(index, 3);
    EXPECT_EQ(GetCurrentZDMEntry(single).GetText(), u"c");
    EXPECT_TRUE(FindZDMListEntryByText(single, u"b", &index));
    EXPECT_EQ(GetCurrentZDMEntry(single).GetText(), u"b");

    AddZDMListEntry(single, u"d", true);
    EXPECT_EQ(GetCurrentZDMEntry(single).GetText(), u"d");
    ClearZDMListItem(single);
    EXPECT_EQ(single.GetList().NumberOfEntries(), 0);
  };
  driver_.RejectDialog();
  RunProbe(probe, file_);
}

TEST_F(ZDMDialogTest, TwoLevelListsSelectChildrenLikeEntriesAndDropThemWithTheirParent) {
  ProbeDialog probe;
  probe.setup = [&](ProbeDialog& dialog) {
    const IZDMItem tree = dialog.Code("tree");
    EXPECT_EQ(GetZDMListKind(tree), ZDMListKind::kListBox);
    const IZDMEntry first = AddZDMListEntry(tree, u"first", false);
    const IZDMEntry second = AddZDMListEntry(tree, u"second", true);
    // An index of -1 appends and 0 inserts in front, so the children end up as zero, one, two.
    for (const char16_t* text : {u"one", u"two"}) first.InsertChild(-1).SetText(text);
    first.InsertChild(0).SetText(u"zero");
    first.SetExpanded(true);
    EXPECT_TRUE(first.IsExpanded());
    EXPECT_FALSE(second.IsExpanded());
    ASSERT_EQ(first.NumberOfChildren(), 3);

    const IZDMEntry two = first.IndexChild(2);
    EXPECT_EQ(two.GetText(), u"two");
    EXPECT_EQ(two.GetIndex(), 2);
    EXPECT_EQ(two.GetParent().handle(), first.handle());
    // An entry at the top level has no parent and gets an empty wrapper, which tests false.
    EXPECT_FALSE(first.GetParent());
    SelectZDMEntry(two, true);  // single selection: "second" lets go
    ASSERT_EQ(tree.GetList().NumberOfSelectedEntries(), 1);
    EXPECT_EQ(GetCurrentZDMEntry(tree).handle(), two.handle());

    first.RemoveChild(0);
    // The wrapper still stands for the same entry after a sibling before it is removed, and its
    // index drops from 2 to 1.
    EXPECT_EQ(two.GetIndex(), 1);
    // Removes "first" together with its children. The selected entry was one of them, so nothing
    // is selected afterwards, and neither first nor two may be used from here on.
    tree.GetList().RemoveEntry(0);
    EXPECT_EQ(tree.GetList().NumberOfEntries(), 1);
    EXPECT_EQ(tree.GetList().NumberOfSelectedEntries(), 0);
  };
  // The widget has to agree with the entries: of the two top rows only "second" is left.
  driver_.AnswerDialog([&](QDialog* dialog) {
    auto* tree = qobject_cast<QTreeWidget*>(ViewerDriver::Item(dialog, "tree"));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("second"));
    dialog->reject();
  });
  RunProbe(probe, file_);
}

TEST_F(ZDMDialogTest, ListsTellTheArrowKeysAsTheyTellClicks) {
  ProbeDialog probe;
  std::map<std::string, int> changes;
  probe.setup = [&](ProbeDialog& dialog) {
    // "first" is left collapsed, so the Down key goes from it to "second" and not into its child.
    const IZDMEntry first = AddZDMListEntry(dialog.Code("tree"), u"first", true);
    AddZDMListEntry(dialog.Code("tree"), u"second", false);
    AddZDMListEntry(dialog.Code("tree"), u"third", false);
    first.InsertChild(-1).SetText(u"child");
    SelectZDMListEntry(dialog.Code("lstb"), 0);
    // Both counters are attached after the selections made by code. The addresses handed out stay
    // valid because a std::map does not move its elements when another key is added.
    new CountingItem(dialog.Code("lstb").handle(), &changes["lstb"]);  // the toolkit deletes them
    new CountingItem(dialog.Code("tree").handle(), &changes["tree"]);
  };
  std::map<std::string, std::vector<int>> seen;
  driver_.AnswerDialog([&](QDialog* dialog) {
    dialog->activateWindow();  // keys reach the list with the focus
    // A loaded machine can take long to make the dialog active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, kActivationWaitMs));
    for (const char* code : {"lstb", "tree"}) {
      SCOPED_TRACE(code);
      auto* view = qobject_cast<QAbstractItemView*>(ViewerDriver::Item(dialog, code));
      ASSERT_NE(view, nullptr);
      view->setFocus();
      // The list tells a key's move only while it has the focus.
      ASSERT_TRUE(QTest::qWaitFor([view] { return view->hasFocus(); }, kActivationWaitMs));
      QTest::keyClick(view, Qt::Key_Down);  // onto the second row
      seen[code].push_back(changes[code]);
      // A click tells once, on release, though the row becomes current on the press.
      const QModelIndex third = view->model()->index(2, 0);
      // visualRect() is in the viewport's coordinates, so the row has to be scrolled into view or
      // the click would land outside the list. The click goes to the viewport for the same reason.
      view->scrollTo(third);
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(third).center());
      seen[code].push_back(changes[code]);
      // A row the code takes away moves the current row without telling.
      (std::string(code) == "lstb" ? probe.Code("lstb") : probe.Code("tree"))
          .GetList()
          .RemoveEntry(2);
      seen[code].push_back(changes[code]);
    }
    dialog->reject();
  });
  RunProbe(probe, file_);
  // Running totals: the key adds one, the click adds one, and removing the row by code adds
  // nothing.
  EXPECT_EQ(seen["lstb"], (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(seen["tree"], (std::vector<int>{1, 2, 2}));
}

/// The font list with its parts open to the test.
class FontList : public CZDMFontNameWidget {
 public:
  using CZDMFontNameWidget::CountEntries;
  using CZDMFontNameWidget::CZDMFontNameWidget;
  using CZDMFontNameWidget::EntryAt;
  using CZDMFontNameWidget::SelectedIndex;
};

TEST_F(ZDMDialogTest, TheFontListOffersEachPartSortedAndShowsNoFontItDoesNotList) {
  ProbeDialog probe;
  probe.setup = [&](ProbeDialog& dialog) {
    FontList fonts(dialog.Code("fnts"), kFontListStandard | kFontListSystem);
    // The standard fonts in their table's order, without the CJK ones.
    std::vector<std::string> standard;
    for (const FontNameEntry& entry : fonts.standardFonts())
      standard.push_back(gHost.core->AtomText(entry.font));
    ASSERT_EQ(standard.size(), 14u);
    EXPECT_EQ(standard.front(), "Courier");
    ASSERT_FALSE(fonts.hostFonts().empty());  // the host's stand-ins are installed with it
    for (const auto* part : {&fonts.hostFonts(), &fonts.systemFonts()}) {
      // In a sorted part equal names stand side by side, so comparing neighbours is enough to find
      // a font offered twice.
      for (std::size_t i = 1; i < part->size(); ++i)
        EXPECT_NE((*part)[i - 1].displayName, (*part)[i].displayName);
      // A font has to be in the part where it belongs: the check holds for the host's fonts and
      // fails for the system's, so neither part may contain the other's.
      for (const FontNameEntry& entry : *part)
        EXPECT_EQ(CFontNameWidget::IsHostInstalledFont(entry.font), part == &fonts.hostFonts());
    }
    // The standard fonts take 0 to 13, a separator 14, and the host's fonts start at 15. With 3
    // host fonts the second separator is at 18, and 5 system fonts would bring the count to 24.
    const std::size_t hostEnd = 14 + 1 + fonts.hostFonts().size();
    ASSERT_EQ(fonts.CountEntries(),
              static_cast<std::int32_t>(hostEnd + 1 + fonts.systemFonts().size()));
    EXPECT_EQ(fonts.EntryAt(14), nullptr);  // the separators
    EXPECT_EQ(fonts.EntryAt(static_cast<std::int32_t>(hostEnd)), nullptr);

    fonts.SelectFont(gHost.core->InternAtom("Times-Roman"));
    const std::int32_t times = fonts.SelectedIndex();
    ASSERT_GE(times, 0);
    EXPECT_STREQ(gHost.core->AtomText(fonts.FontAtIndex(times)), "Times-Roman");
    // Choosing a font that is not listed must also drop the earlier choice of Times-Roman. Index
    // -1 is then answered with the null atom.
    fonts.SelectFont(gHost.core->InternAtom("NoSuchFont-Regular"));
    EXPECT_EQ(fonts.SelectedIndex(), -1);
    EXPECT_EQ(fonts.FontAtIndex(fonts.SelectedIndex()), kNullAtom);
  };
  driver_.RejectDialog();
  RunProbe(probe, file_);
}

TEST_F(ZDMDialogTest, PictureItemsShowTheirIconInTheirTree) {
  ProbeDialog probe;
  const std::string icon =
      (verdant::testing::BuildFolder() / "share/vidadi/images/note.svg").string();
  bool drawn = false;
  probe.setup = [&](ProbeDialog& dialog) {
    const CQITItem picture(dialog.Code("pict"));
    // The picture sits inside the group, so the root of its tree is that group.
    EXPECT_EQ(FindRootQITItem(picture).GetZDMItem().GetCode(), VerdFourCC("grup"));
    const VerdIcon note = gHost.verdView->NewIconFromFile(icon.c_str());
    EXPECT_NE(note, nullptr);
    // This object is gone when the setup returns, before the dialog is answered. The pixmap found
    // on the label later must therefore not depend on it.
    CQITIconItem item;
    item.Setup(dialog.Code("pict"), note, false);
    EXPECT_EQ(item.icon(), note);
  };
  driver_.AnswerDialog([&](QDialog* dialog) {
    auto* label = qobject_cast<QLabel*>(ViewerDriver::Item(dialog, "pict"));
    EXPECT_NE(label, nullptr);
    drawn = label != nullptr && !label->pixmap().isNull();
    dialog->reject();
  });
  RunProbe(probe, file_);
  EXPECT_TRUE(drawn);
}

TEST_F(ZDMDialogTest, BadLayoutsAreRefusedNamingTheFile) {
  // There is no layout 900 in this file, so the loop's first round asks for one that is absent.
  // The others are broken JSON, an unknown kind, a code of more than four characters and a title
  // key without a text.
  const std::int16_t file = LayoutFile({
      {901, "{not json"},
      {902,
       R"({"title": "x", "size": [10, 10], "items": [{"kind": "dial", "rect": [0, 0, 1, 1]}]})"},
      {903,
       R"({"title": "x", "size": [10, 10], "items": [{"kind": "text", "code": "toolong", "rect": [0, 0, 1, 1]}]})"},
      {904, R"({"title": "IDS_NO_SUCH_KEY", "size": [10, 10], "items": []})"},
  });
  // A layout that loads after all would wait for the user: end it, and fail.
  QTimer unexpected;
  QObject::connect(&unexpected, &QTimer::timeout, [] {
    if (auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "a dialog came up: " << shown->windowTitle().toStdString();
      shown->reject();
    }
  });
  // The timer repeats, so it covers all five rounds. It fires only while an event loop runs, as it
  // would in a dialog that came up.
  unexpected.start(100);
  for (const std::int32_t layout : {900, 901, 902, 903, 904}) {
    ProbeDialog probe;
    const StVerdResourceContext resources(file);
    const std::int32_t code = CatchHostError([&] { CreateZDMDialog(&probe, true, layout); });
    EXPECT_EQ(code, kErrGeneral) << layout;
    // A layout that is refused never becomes a dialog, so there is none to close.
    EXPECT_EQ(probe.closed, 0) << layout;
  }
}

}  // namespace
