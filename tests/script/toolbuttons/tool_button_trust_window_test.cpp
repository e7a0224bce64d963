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

#include <filesystem>
#include <fstream>
#include <string>

#include "host/console/console_dock.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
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
  /// Clicks the window's toolbar button of that label; false when none shows.
  bool Click(ViewerWindow& window, const QString& label) {
    for (QToolBar* bar : window.findChildren<QToolBar*>())
      for (QAction* action : bar->actions())
        if (action->isVisible() && action->text().remove('&') == label) {
          action->trigger();
          return true;
        }
    return false;
  }
  bool Shows(const std::string& text) {
    return PumpUntil([&] { return console_->output().contains(QString::fromStdString(text)); }, 20);
  }

  testing::SamplePdfs files_;
  ViewerDriver viewer_;
  ConsoleDock* console_ = nullptr;
};

TEST_F(ToolButtonTrust, FollowsTheScriptThatMadeTheButtonWhateverPressesIt) {
  ViewerWindow& window = viewer_.Open(files_.WithPages(1));
  viewer_.Keys(QKeySequence(Qt::CTRL | Qt::Key_J));
  console_ = window.console();
  ASSERT_NE(console_, nullptr);
  // A document's script (an FDF file's, run as it comes in) adds a button.
  const std::string fdf = (std::filesystem::temp_directory_path() /
                           ("vidadi-trust-" + std::to_string(::getpid()) + ".fdf"))
                              .string();
  std::ofstream(fdf) << "%FDF-1.2\n1 0 obj\n<< /FDF << /Annots [] /JavaScript <<\n"
                     << "/After (app.addToolButton\\({ cName: 'docs', cLabel: 'Docs', cExec: "
                        "\"console.log\\('docs ' + "
                     << kAsk
                     << "\\)\" }\\);)\n>> >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
  Type(std::string("app.addToolButton({ cName: 'ask', cLabel: 'Ask', cExec: \"console.log('ask ' "
                   "+ ") +
       kAsk + ")\" })");
  Type("console.log('imported ' + this.importComments('" + fdf + "').imported)");
  ASSERT_TRUE(Shows("imported 0")) << console_->output().toStdString();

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
  std::filesystem::remove(fdf);
}

}  // namespace
}  // namespace verdant
