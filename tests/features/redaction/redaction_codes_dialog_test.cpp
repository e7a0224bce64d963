// The redaction-code dialog as a person reaches it: the Redaction
// toolbar's properties button opens the tool's tab, whose edit button opens
// the dialog. Sets and codes are added, renamed, removed, exported and
// imported there; only OK stores them, in the user's folder for the
// language, which started as a copy of the application's defaults.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/host/host_tables.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::ViewerDriver;

// Goes from a toolbar button to the XML files on disk and back: opens the Properties window, finds
// the tab that holds the edit button, works through the dialog inside a callback, then compares
// the stored files and the tab's own list. The free functions reach widgets by short item codes
// and report a missing one as a test failure; the fixture supplies the viewer, a one-page sample
// and the user's folder. That folder lies under a temporary configuration root which has to be in
// the environment before the viewer opens. What is on disk is looked at before OK, after OK and
// after Cancel, since only the difference shows when a change is stored.
constexpr const char* kFileStart = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A missing list comes back as one row that names the code, such as "no list slst", so the
// caller's comparison fails with the reason in its message and nothing dereferences null.
QStringList Rows(QWidget* within, const char* code) {
  QStringList rows;
  auto* list = qobject_cast<QListWidget*>(ViewerDriver::Item(within, code));
  if (list == nullptr) return {QStringLiteral("no list ") + QString::fromLatin1(code)};
  for (int row = 0; row < list->count(); ++row) rows << list->item(row)->text();
  return rows;
}

// The assertions end only this helper, not the calling test, which goes on with the row unclicked.
// The click goes to the viewport because visualItemRect gives viewport coordinates.
void ClickRow(QWidget* within, const char* code, int row) {
  auto* list = qobject_cast<QListWidget*>(ViewerDriver::Item(within, code));
  ASSERT_NE(list, nullptr) << code;
  ASSERT_LT(row, list->count()) << code;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

// The new name reaches the list only through the button; setting the field's text alone stores
// nothing. It applies to whichever set or code is current in the dialog.
void Rename(QWidget* within, const char* field, const char* button, const QString& name) {
  auto* edit = qobject_cast<QLineEdit*>(ViewerDriver::Item(within, field));
  ASSERT_NE(edit, nullptr) << field;
  edit->setText(name);
  ViewerDriver::ClickItem(within, button);
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so the names are sorted before they are compared with
  // a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

class RedactionCodesDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = verdant::testing::ProcessTempFolder("redaction-dialog-");
    fs::create_directories(root_);
    // The suite's setup runs before the first fixture object is built, so the viewer member
    // already starts under the temporary configuration root.
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  void SetUp() override { viewer.Open(samples.WithPages(1)); }
  // Closes the Properties window while the viewer still exists, as members are destroyed only
  // after TearDown; the event round then lets the closing finish.
  void TearDown() override {
    if (QWidget* shown = Window()) shown->close();
    QApplication::processEvents();
  }

  // The last part of the path is the host's language code, asked for on each call. The buffer
  // starts filled with zeros, so the code ends properly if it is shorter than eight characters.
  static fs::path Folder() {
    std::array<char, 8> code{};
    gHost.verdView->GetLanguageCode(code.data(), code.size());
    return root_ / "config" / "verdant" / "Redaction" / code.data();
  }
  // Looked up again on each call, so no test holds a pointer to a window that has closed. Null
  // means that no Properties window is visible.
  QWidget* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QStringLiteral("properties") && widget->isVisible())
        return widget;
    return nullptr;
  }
  /// The visible tab that holds the item.
  QWidget* TabWith(const char* code) {
    // Needs an open Properties window, which the test asserts first. Hidden tabs are passed over
    // because an item with the same code may sit on a tab that does not apply to the present
    // selection.
    auto* tabs = Window()->findChild<QTabWidget*>(QStringLiteral("propertyTabs"));
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i) && ViewerDriver::Item(tabs->widget(i), code) != nullptr)
        return tabs->widget(i);
    return nullptr;
  }

  static fs::path root_;
  // Declared before the viewer and therefore destroyed after it, so the sample's folder outlasts
  // the window that shows it.
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
};

fs::path RedactionCodesDialogTest::root_;

TEST_F(RedactionCodesDialogTest, TheToolsTabEditsTheSetsAndOnlyOKStoresThem) {
  QAction* button =
      viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:RedactToolProps"));
  ASSERT_NE(button, nullptr) << "the properties button is on the Redaction toolbar";
  button->trigger();
  QApplication::processEvents();
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("Redaction Tool")))
      << Window()->windowTitle().toStdString();
  QWidget* tab = TabWith("codb");
  ASSERT_NE(tab, nullptr) << "the tool's tab is the redaction marks' one";
  ViewerDriver::ClickItem(tab, "otcb");
  ViewerDriver::ClickItem(tab, "rad3");

  // The defaults of the application came along into the user's folder.
  const QStringList defaults = Rows(tab, "glst");
  // Asserted rather than expected, because front() on an empty list is undefined.
  ASSERT_EQ(defaults.size(), 1);
  EXPECT_EQ(defaults.front(), QStringLiteral("Grounds for Redaction"));
  EXPECT_EQ(NamesIn(Folder()), std::vector<std::string>{"grounds.xml"});

  const fs::path exported = root_ / "exported.xml";
  const fs::path imported = root_ / "imported.xml";
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // the dialog imports it. Set B has no codes, to show that an empty set is imported too.
  std::ofstream(imported) << "<RedactSpec><RedactionSet Name=\"A\"><RedactionCode Name=\"a1\"/>"
                             "</RedactionSet><RedactionSet Name=\"B\"/></RedactSpec>";
  // The expectations inside the callback count only if it runs; without this flag a dialog that
  // never opened would let them pass unnoticed.
  bool ran = false;
  viewer.AnswerDialog([&](QDialog* dialog) {
    ran = true;
    EXPECT_EQ(Rows(dialog, "slst"), QStringList{QStringLiteral("Grounds for Redaction")});
    ViewerDriver::ClickItem(dialog, "adsb");
    // value(1) gives an empty string when there is no second row, so a failed add shows up as a
    // mismatch. The default name carries a 2 because one set is there already.
    EXPECT_EQ(Rows(dialog, "slst").value(1), QStringLiteral("New Code Set 2"));
    // No row is clicked first: the set just added is the current one, and the rename and the codes
    // added below go to it.
    Rename(dialog, "rnst", "rnsb", QStringLiteral("Privacy"));
    Rename(dialog, "rnst", "rnsb", QString());  // an empty name changes nothing
    EXPECT_EQ(Rows(dialog, "slst").value(1), QStringLiteral("Privacy"));

    ViewerDriver::ClickItem(dialog, "adcb");
    ViewerDriver::ClickItem(dialog, "adcb");
    EXPECT_EQ(Rows(dialog, "clst"),
              (QStringList{QStringLiteral("New Code 1"), QStringLiteral("New Code 2")}));
    // Chooses the first of the two codes for the rename. The angle brackets in its new name must
    // come out escaped in the export.
    ClickRow(dialog, "clst", 0);
    Rename(dialog, "rnct", "rncb", QStringLiteral("Home <address>"));
    ClickRow(dialog, "clst", 1);
    ViewerDriver::ClickItem(dialog, "rmcb");
    EXPECT_EQ(Rows(dialog, "clst"), QStringList{QStringLiteral("Home <address>")});

    // The answer for the file dialog has to be ready before the click that opens it.
    viewer.AnswerFileDialog(exported.string());
    ViewerDriver::ClickItem(dialog, "expb");
    // The export holds the current set alone, as it stands in the dialog and without a wrapper
    // element, although nothing of it has been stored yet.
    EXPECT_EQ(Contents(exported), std::string(kFileStart) +
                                      "<RedactionSet Name=\"Privacy\" >\n"
                                      "<RedactionCode Name=\"Home &lt;address&gt;\" />\n"
                                      "</RedactionSet>\n");

    // The file's two sets are added behind the existing ones in file order, so the list grows from
    // two to four; the wrapper around them is no set.
    viewer.AnswerFileDialog(imported.string());
    ViewerDriver::ClickItem(dialog, "impb");
    EXPECT_EQ(Rows(dialog, "slst"),
              (QStringList{QStringLiteral("Grounds for Redaction"), QStringLiteral("Privacy"),
                           QStringLiteral("A"), QStringLiteral("B")}));

    ClickRow(dialog, "slst", 0);
    ViewerDriver::ClickItem(dialog, "rmsb");
    EXPECT_EQ(Rows(dialog, "slst").size(), 3);
    EXPECT_EQ(NamesIn(Folder()), std::vector<std::string>{"grounds.xml"}) << "nothing stored yet";
    ViewerDriver::ClickItem(dialog, "okay");
  });
  ViewerDriver::ClickItem(tab, "codb");
  ASSERT_TRUE(ran) << "the code dialog showed";

  // The removed default's file went; each new set has a file of its own.
  EXPECT_EQ(NamesIn(Folder()),
            (std::vector<std::string>{"redaction_set_1.xml", "redaction_set_2.xml",
                                      "redaction_set_3.xml"}));
  // Files are numbered in list order: Privacy is 1, A is 2 and B is 3, so the second file must
  // hold A with its code a1.
  EXPECT_EQ(Contents(Folder() / "redaction_set_2.xml"),
            std::string(kFileStart) +
                "<RedactionSet Name=\"A\" >\n"
                "<RedactionCode Name=\"a1\" />\n</RedactionSet>\n");
  EXPECT_EQ(Rows(tab, "glst"),
            (QStringList{QStringLiteral("Privacy"), QStringLiteral("A"), QStringLiteral("B")}));

  // Cancel keeps the files as they are.
  viewer.AnswerDialog([&](QDialog* dialog) {
    // Leaves a change pending for Cancel to drop: a stored set would make four files and four rows
    // instead of three.
    ViewerDriver::ClickItem(dialog, "adsb");
    ViewerDriver::ClickItem(dialog, "cncl");
  });
  ViewerDriver::ClickItem(tab, "codb");
  EXPECT_EQ(NamesIn(Folder()).size(), 3u);
  EXPECT_EQ(Rows(tab, "glst").size(), 3);
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
}

}  // namespace
}  // namespace vidadi
