// In the window, a document's own script that waits on a server which sends
// a byte now and then ends at the script's time limit: the request fails with
// the time-out code and says that the limit ran out, and the window shows the
// document rather than hanging inside the request.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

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

/// A one-page PDF whose document-level script asks the server's trickling
/// path for a reply and keeps how the request ended on the document.
void WriteWaitingPdf(const fs::path& file, const std::string& url) {
  const fs::path raw = file.string() + ".raw";
  std::ofstream(raw) << "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R /Names << /JavaScript "
                        "<< /Names [(wait) 4 0 R] >> >> >> endobj\n"
                        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                        "4 0 obj << /S /JavaScript /JS (this.ended = 'no error'; "
                        "try { SOAP.request\\({cURL: '"
                     << url
                     << "', oRequest: {echo: {}}}\\); } catch \\(e\\) { this.ended = e.name + "
                        "' ' + e.statusCode + ' ' + e.message; }) >> endobj\n"
                        "trailer << /Root 1 0 R >>\n%%EOF\n";
  std::system(("qpdf " + raw.string() + " " + file.string() + " 2>/dev/null").c_str());
  fs::remove(raw);
}

TEST(SoapDeadlineWindow, ADocumentsRequestToATricklingServerEndsAtItsTimeLimit) {
  std::string why;
  const auto server = RecordingServer::Start(why);
  if (!server) VIDADI_PEER_MISSING(why);
  const fs::path pdf =
      fs::temp_directory_path() / ("vidadi-deadline-" + std::to_string(::getpid()) + ".pdf");
  WriteWaitingPdf(pdf, server->Url("/trickle"));
  ASSERT_TRUE(fs::exists(pdf));

  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(pdf.string());
  EXPECT_TRUE(window.isVisible());
  ASSERT_NE(window.document(), nullptr);
  window.command("ShowConsole")->trigger();
  ConsoleDock* console = window.console();
  ASSERT_NE(console, nullptr);
  viewer.TypeInto(console->input(), "console.log('ended: ' + this.ended)");
  QTest::keyClick(console->input(), Qt::Key_Return);
  ASSERT_TRUE(PumpUntil([&] { return console->output().contains("ended: "); }, 20));
  const std::string output = console->output().toStdString();
  EXPECT_NE(output.find("ended: NetworkError -5"), std::string::npos) << output;
  EXPECT_NE(output.find("time limit of 10 seconds ran out"), std::string::npos) << output;
  fs::remove(pdf);
}

}  // namespace
}  // namespace verdant
