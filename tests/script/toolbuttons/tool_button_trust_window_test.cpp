// In the window: a script tool button's dialog is as trusted as the script
// that made it, whether it is clicked or pressed with app.runCommand, and a
// document's button never opens a trusted dialog; the warning of an
// untrusted one fits the dialog, which needs no scroll bar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/console/console_dock.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_window.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::PumpUntil;
using testing::ViewerDriver;

constexpr const char* kAsk =
    "app.execDialog({ description: { name: 'Mine', elements: [{ type: 'ok' }] } })";

class ToolButtonTrust : public ::testing::Test {
 protected:
  void Type(const std::string& line) {
    viewer_.TypeInto(console_->input(), QString::fromStdString(line));
    QTest::keyClick(console_->input(), Qt::Key_Return);
  }
  /// Answers the next dialog with OK and gives its title, and whether it
  /// shows a scroll bar (it is sized to its contents, warning included).
  void AnswerNext(QString& title, bool& scrolls) {
    viewer_.AnswerDialog([&title, &scrolls](QDialog* dialog) {
      title = dialog->windowTitle();
      scrolls = false;
      for (QScrollArea* area : dialog->findChildren<QScrollArea*>())
        scrolls = scrolls || area->verticalScrollBar()->isVisible() ||
                  area->horizontalScrollBar()->isVisible();
      for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->text().remove('&') == "OK") return button->click();
      dialog->reject();
    });
  }
  /// Clicks the window's toolbar button of that label (only looks with
  /// `press` false); false when none shows.
  bool Click(ViewerWindow& window, const QString& label, bool press = true) {
    for (QToolBar* bar : window.findChildren<QToolBar*>())
      for (QAction* action : bar->actions())
        if (action->isVisible() && action->isEnabled() && action->text().remove('&') == label) {
          if (press) action->trigger();
          return true;
        }
    return false;
  }
  /// A one-page review copy whose own script (the one an approval copy
  /// carries) adds the button "docs".
  static void WriteCopy(const std::filesystem::path& copy) {
    const std::filesystem::path raw = copy.string() + ".raw";
    std::ofstream(raw) << "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /Names << /JavaScript "
                          "<< /Names [(Review.verdant.Approval.Register) 4 0 R] >> >> >> endobj\n"
                          "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                          "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                          "4 0 obj << /S /JavaScript /JS (app.addToolButton\\({ cName: 'docs', "
                          "cLabel: 'Docs', cExec: \"console.log\\('docs ' + "
                       << kAsk << "\\)\" }\\);) >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
    std::system(("qpdf " + raw.string() + " " + copy.string() + " 2>/dev/null").c_str());
    std::filesystem::remove(raw);
  }
  bool Shows(const std::string& text) {
    return PumpUntil([&] { return console_->output().contains(QString::fromStdString(text)); }, 20);
  }

  ViewerDriver viewer_;
  ConsoleDock* console_ = nullptr;
};

TEST_F(ToolButtonTrust, FollowsTheScriptThatMadeTheButtonWhateverPressesIt) {
  const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                     ("vidadi-trust-" + std::to_string(::getpid()) + ".pdf");
  WriteCopy(copy);
  ViewerWindow* opened = viewer_.app().OpenWindow(copy.string(), false);
  ASSERT_NE(opened, nullptr);
  ViewerWindow& window = *opened;
  window.show();
  window.command("ShowConsole")->trigger();
  console_ = window.console();
  ASSERT_NE(console_, nullptr);
  Type(std::string("app.addToolButton({ cName: 'ask', cLabel: 'Ask', cExec: \"console.log('ask ' "
                   "+ ") +
       kAsk + ")\" })");
  // A document's own script adds a button: the script a review copy carries,
  // which runs once the window shows the copy.
  ASSERT_TRUE(PumpUntil([&] { return Click(window, "Docs", false); }, 20))
      << "the copy's script made no button";
  struct Press {
    const char* button;
    const char* label;
    bool byScript;
    const char* title;
  };
  const Press presses[] = {{"docs", "Docs", false, "Document Script Dialog"},
                           {"docs", "Docs", true, "Document Script Dialog"},
                           {"ask", "Ask", false, "Mine"},
                           {"ask", "Ask", true, "Mine"}};
  for (const Press& press : presses) {
    SCOPED_TRACE(std::string(press.button) + (press.byScript ? " by app.runCommand" : " clicked"));
    QString title;
    bool scrolls = true;
    AnswerNext(title, scrolls);
    if (press.byScript)
      Type(std::string("app.runCommand('") + press.button + "')");
    else
      ASSERT_TRUE(Click(window, press.label));
    ASSERT_TRUE(PumpUntil([&] { return !title.isEmpty(); }, 20));
    EXPECT_EQ(title.toStdString(), press.title);
    EXPECT_FALSE(scrolls);
    EXPECT_TRUE(Shows(std::string(press.button) + " ok"));
  }
  std::filesystem::remove(copy);
}

}  // namespace
}  // namespace verdant
