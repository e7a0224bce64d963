// In the window, a dialog's idle call-back, which the program's idle work
// calls while the dialog waits, runs as the script that opened the dialog:
// what the console's dialog measures there is as trusted as the console.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "host/console/console_dock.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::PumpUntil;
using testing::ViewerDriver;

constexpr int kGiveUpMs = 20000;  // a dialog whose idle call-back never came

TEST(DialogIdleWindow, TheIdleCallBackRunsAsTheScriptThatOpenedTheDialog) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(1));
  window.command("ShowConsole")->trigger();
  ConsoleDock* console = window.console();
  ASSERT_NE(console, nullptr);
  QTimer::singleShot(kGiveUpMs, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  // An untrusted dialog measures larger: it carries the warning. The first
  // idle call comes inside the console's own call, the later ones from the
  // program's idle work; the dialog ends itself.
  viewer.TypeInto(console->input(),
                  "var probe = { description: { name: 'Probe', elements: [{ type: 'ok' }] } };"
                  "var own = String(app.measureDialog(probe)), calls = 0, alike = 0;"
                  "app.execDialog({ idle: function (d) {"
                  "  if (String(app.measureDialog(probe)) == own) ++alike;"
                  "  if (++calls == 8) d.end('ok'); },"
                  "  description: { name: 'Console', elements: [{ type: 'ok' }] } });"
                  "console.log('idle calls ' + calls + ', as trusted ' + alike)");
  QTest::keyClick(console->input(), Qt::Key_Return);
  ASSERT_TRUE(PumpUntil([&] { return console->output().contains("idle calls"); }, 30))
      << console->output().toStdString();
  EXPECT_TRUE(console->output().contains("idle calls 8, as trusted 8"))
      << console->output().toStdString();
}

}  // namespace
}  // namespace verdant
