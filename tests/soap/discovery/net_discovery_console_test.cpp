// Net.Discovery typed into the window's script console: a service that
// avahi-publish announces is found, then resolved to its address and port;
// the unicast query goes to dnsmasq. The handlers answer as the console.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "host/console/console_dock.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/soap/discovery/discovery_peers.h"
#include "tests/support/peer_required.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

class DiscoveryConsole : public ::testing::Test {
 protected:
  void Type(ViewerDriver& viewer, ConsoleDock& console, const std::string& line) {
    viewer.TypeInto(console.input(), QString::fromStdString(line));
    QTest::keyClick(console.input(), Qt::Key_Return);
  }
  bool Shows(ConsoleDock& console, const char* text) {
    return QTest::qWaitFor([&] { return console.output().contains(QString::fromUtf8(text)); },
                           20000);
  }
};

TEST_F(DiscoveryConsole, FindsAndResolvesAPublishedServiceAndAsksTheNameServer) {
  std::string why;
  auto mdns = vidadi::testing::MdnsPeer::Start(why);
  if (!mdns) VIDADI_PEER_MISSING(why);
  auto shelf = mdns->Publish("Review Shelf", "vidadi", 21612, {"path=/reviews"}, why);
  ASSERT_NE(shelf, nullptr) << why;
  auto dns = vidadi::testing::DnsPeer::Start(
      "vidadi.test",
      {"--ptr-record=_vidadi._tcp.vidadi.test,desk._vidadi._tcp.vidadi.test",
       "--srv-host=desk._vidadi._tcp.vidadi.test,desk.vidadi.test,21613,0,0"},
      why);
  if (!dns) VIDADI_PEER_MISSING(why);

  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(1));
  viewer.Keys(QKeySequence(Qt::CTRL | Qt::Key_J));
  ConsoleDock& console = *window.console();
  Type(viewer, console,
       "var q = Net.Discovery.queryServices({cType: 'vidadi', aDomains: ['local.', ''], "
       "oAsync: {addServices: function(s) { for (var n in s) console.log('found ' + n + ' in ' + "
       "s[n].domain); }}})");
  EXPECT_TRUE(Shows(console, "found Review Shelf in local.")) << console.output().toStdString();
  // Unicast names its instances as multicast does, without type and domain.
  EXPECT_TRUE(Shows(console, "found desk in vidadi.test")) << console.output().toStdString();
  Type(viewer, console, "q.stop()");
  Type(viewer, console,
       "var r = Net.Discovery.resolveService({cType: 'vidadi', cDomain: 'local.', "
       "cService: 'Review Shelf', oResult: {resolve: function(n, r) { "
       "console.log('resolved ' + n + ' at ' + r.target + ':' + r.port + r.path + ' ' + "
       "typeof r.port); }}})");
  EXPECT_TRUE(Shows(console, (std::string("resolved Review Shelf at ") +
                              vidadi::testing::MdnsPeer::kAddress + ":21612/reviews number")
                                 .c_str()))
      << console.output().toStdString();
  // The name a browse gave, in its domain, resolves by unicast.
  Type(
      viewer, console,
      "Net.Discovery.resolveService({cType: 'vidadi', cDomain: 'vidadi.test', cService: 'desk', "
      "oResult: {resolve: function(n, r) { "
      "console.log('unicast ' + n + ' at ' + r.target + ':' + r.port + ' ' + typeof r.port); }}})");
  EXPECT_TRUE(Shows(console, "unicast desk at desk.vidadi.test.:21613 number"))
      << console.output().toStdString();
  // A handler answers as the script that asked (here the console), not as
  // whatever runs when the answer comes: it may discover, as the console may.
  Type(viewer, console,
       "var again = Net.Discovery.queryServices({cType: 'vidadi', oAsync: {addServices: "
       "function(s) { again.stop(); var said = 'the handler may'; try { "
       "Net.Discovery.queryServices({cType: 'none', oAsync: {}}).stop(); } catch (e) { "
       "said += ' not (' + e.number + ')'; } console.log(said + ' discover'); }}})");
  EXPECT_TRUE(Shows(console, "the handler may discover")) << console.output().toStdString();
  Type(viewer, console, "SOAP.queryServices({cType: 'vidadi', oAsync: {}, aDomains: {a: 1}})");
  EXPECT_TRUE(Shows(console, "aDomains must be an array")) << console.output().toStdString();
}

}  // namespace
}  // namespace verdant
