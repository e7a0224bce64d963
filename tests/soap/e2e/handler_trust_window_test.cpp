// In the window, the handler of a document's own request answers as that
// document's script even when the reply comes while a trusted script's
// dialog is open (its modal loop runs the handler): its dialog carries the
// warning, whatever runs beneath it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/console/console_dock.h"
#include "host/window/viewer_window.h"
#include "tests/support/recording_server.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;
using testing::PumpUntil;
using testing::RecordingServer;
using testing::ViewerDriver;

/// A one-page PDF whose document-level script asks the server for a late
/// reply and, when it comes, opens a dialog of its own.
void WriteAskingPdf(const fs::path& file, const std::string& url) {
  const fs::path raw = file.string() + ".raw";
  std::ofstream(raw) << "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /Names << /JavaScript "
                        "<< /Names [(ask) 4 0 R] >> >> >> endobj\n"
                        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                        "4 0 obj << /S /JavaScript /JS (Net.HTTP.request\\({cVerb: 'GET', cURL: '"
                     << url
                     << "', oHandler: {response: function \\(\\) { app.execDialog\\({ "
                        "description: { name: 'Mine', elements: [{ type: 'ok' }] } }\\); }}}\\);) "
                        ">> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n";
  std::system(("qpdf " + raw.string() + " " + file.string() + " 2>/dev/null").c_str());
  fs::remove(raw);
}

/// Closes a dialog as its OK button would.
void PressOk(QDialog* dialog) {
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (button->text().remove('&') == "OK") return button->click();
  dialog->reject();
}

TEST(SoapHandlerTrustWindow, AReplyThatComesDuringATrustedDialogLendsItsHandlerNothing) {
  std::string why;
  const auto server = RecordingServer::Start(why);
  if (!server) VIDADI_PEER_MISSING(why);
  const fs::path pdf =
      fs::temp_directory_path() / ("vidadi-handler-" + std::to_string(::getpid()) + ".pdf");
  WriteAskingPdf(pdf, server->Url("/late?s=2"));
  ASSERT_TRUE(fs::exists(pdf));

  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(pdf.string());
  window.command("ShowConsole")->trigger();
  ConsoleDock* console = window.console();
  ASSERT_NE(console, nullptr);
  // The console's dialog stays open until the handler's has come and gone.
  std::vector<std::string> titles;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    const std::string title = dialog->windowTitle().toStdString();
    if (titles.empty() || titles.back() != title) titles.push_back(title);
    if (title != "Console" || titles.size() > 1) PressOk(dialog);
  });
  watcher.start(50);
  viewer.TypeInto(console->input(),
                  "app.execDialog({ description: { name: 'Console', elements: [{ type: 'ok' }] "
                  "} }); console.log('closed')");
  QTest::keyClick(console->input(), Qt::Key_Return);
  ASSERT_TRUE(PumpUntil([&] { return console->output().contains("closed"); }, 30))
      << console->output().toStdString();
  ASSERT_GE(titles.size(), 2u);  // the console's dialog shows again once the other goes
  EXPECT_EQ(titles[0], "Console");
  EXPECT_EQ(titles[1], "Document Script Dialog");
  fs::remove(pdf);
}

}  // namespace
}  // namespace verdant
