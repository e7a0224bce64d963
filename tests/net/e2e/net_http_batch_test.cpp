// Scripts in batch runs send any HTTP verb through Net.HTTP to a real
// Apache (with WebDAV and basic authentication); handlers are called once.
#include <fstream>
#include <iterator>

#include "tests/e2e/batch_folder_test.h"
#include "tests/support/apache_server.h"
#include "tests/support/without_warnings.h"

namespace verdant::e2e {
namespace {

using verdant::testing::ApacheServer;

// Sets up the Apache for scripts that send requests through Net.HTTP in batch runs: a WebDAV
// folder open to all and a place behind a basic login. Each test starts its own server, fills it,
// and binds its base to URL in front of the script. Handlers run after the call that named them
// has returned, so they print what they get and the tests read the output once the run is over.
// One test also gives the run a script that answers the Log In dialog.
constexpr const char* kConfig = R"(
Alias /dav "@ROOT@/dav"
<Directory "@ROOT@/dav">
  Dav On
  Require all granted
</Directory>
<Location "/basic">
  AuthType Basic
  AuthName "Reviews"
  AuthBasicProvider file
  AuthUserFile "@ROOT@/basic.users"
  Require valid-user
</Location>
)";

class NetHTTPBatch : public BatchFolderTest {
 protected:
  NetHTTPBatch() : BatchFolderTest("nethttp", 200) {}
  void SetUp() override {
    apache_ = ApacheServer::Start(kConfig, why_);
    if (!apache_) VIDADI_PEER_MISSING(why_);
    std::filesystem::create_directories(apache_->root() / "dav");
    // Apache may run as another user than the test, and a script's PUT has to create a file here.
    std::filesystem::permissions(apache_->root() / "dav", std::filesystem::perms::all);
    // Put on the disk directly, not through WebDAV, so that PROPFIND has a child to list whatever
    // else works.
    std::ofstream(apache_->root() / "dav" / "review.txt") << "a review";
    apache_->WriteFile("basic/secret.txt", "basic secret");
    // Apache reads this file when a login comes in, so it can be written after the server has
    // started.
    apache_->WriteBasicUsers("ann", "pass word");
  }

  /// Runs the script with `URL` bound to the server's base.
  ProgramRun Run(const std::string& body, std::vector<std::string> more = {}) {
    return Batch("var URL = \"" + apache_->Url("") + "\";\n" + body, "in.pdf", std::move(more));
  }

  std::unique_ptr<ApacheServer> apache_;
  std::string why_;
};

TEST_F(NetHTTPBatch, PropfindCallsTheHandlerOnceWithTheReply) {
  // Depth 1 asks for the folder and its direct children, which is why review.txt must appear in
  // the reply. The script counts the calls itself, so a handler called again would print "call 2".
  const ProgramRun run = Run(R"(
    var calls = 0;
    Net.HTTP.request({cVerb: "PROPFIND", cURL: URL + "/dav/",
      aHeaders: [{name: "Depth", value: "1"}],
      oHandler: {response: function(reply, text, error, header) {
        calls++;
        if (error && error.type) console.log("error " + JSON.stringify(error));
        var body = SOAP.stringFromStream(reply);
        console.log("call " + calls + " multistatus=" + (body.indexOf("multistatus") >= 0) +
                    " review=" + (body.indexOf("review.txt") >= 0));
      }}});
    console.log("returned first");
    // Any letter case is taken, and sent as written: this server knows
    // only the standard spelling.
    Net.HTTP.request({cVerb: "propfind", cURL: URL + "/dav/", oHandler: {response:
      function(reply, text, error) { console.log("lower case: " + error.error); }}});
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  // The call returns before any handler runs; the two replies may come in either order.
  EXPECT_TRUE(run.out.starts_with("returned first\n")) << run.out;
  EXPECT_NE(run.out.find("call 1 multistatus=true review=true"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("call 2"), std::string::npos) << run.out;
  // The status of the reply reaches the handler as error.error.
  EXPECT_NE(run.out.find("lower case: 501"), std::string::npos) << run.out;
}

TEST_F(NetHTTPBatch, CredentialsAndFailuresReachTheHandler) {
  // The PUT has no handler, so its outcome is judged by the file it leaves. The last two requests
  // have a verb and a scheme that are not accepted; they throw at the call itself and so need no
  // handler either.
  const ProgramRun run = Run(R"(
    function show(tag) {
      return {response: function(reply, text, error, header) {
        var body = reply && reply.read ? SOAP.stringFromStream(reply) : "";
        console.log(tag + ": " + body + " " + (error && error.type ? error.type + " " + error.error
                                                                    : "ok"));
      }};
    }
    Net.HTTP.request({cVerb: "GET", cURL: URL + "/basic/secret.txt",
                      oAuthenticate: {Username: "ann", Password: "pass word"}, oHandler: show("login")});
    Net.HTTP.request({cVerb: "GET", cURL: URL + "/missing.txt", oHandler: show("missing")});
    Net.HTTP.request({cVerb: "GET", cURL: "http://127.0.0.1:1/", oHandler: show("refused")});
    Net.HTTP.request({cVerb: "PUT", cURL: URL + "/dav/new.txt",
                      oRequest: SOAP.streamFromString("put by a script")});
    for (var bad of [["FETCH", URL], ["GET", "ftp://127.0.0.1/"]]) {
      try { Net.HTTP.request({cVerb: bad[0], cURL: bad[1]}); }
      catch (e) { console.log(bad[0] + " refused " + e.number); }
    }
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("login: basic secret ok"), std::string::npos) << run.out;
  // The two spaces are right: the body printed between the tag and the error type is empty.
  EXPECT_NE(run.out.find("missing:  NetworkError 404"), std::string::npos) << run.out;
  // Nothing is expected to listen on port 1, so the connection itself fails and the number is a
  // negative one instead of an HTTP status.
  EXPECT_NE(run.out.find("refused:  NetworkError -8"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("FETCH refused 5"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("GET refused 5"), std::string::npos) << run.out;
  // The run is over by now, and it must have waited for the PUT although no handler was waiting
  // for it.
  std::ifstream put(apache_->root() / "dav" / "new.txt");
  std::string written((std::istreambuf_iterator<char>(put)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "put by a script");
}

// A request refused before anything is sent still answers through its
// handler, after the call returned, though no read keeps the run going.
TEST_F(NetHTTPBatch, ARequestRefusedBeforeItIsSentStillCallsItsHandler) {
  // Each request carries a line break where it would start a header of its own, once in a header
  // value and once in the cookies. Both calls are asynchronous, so the failure must come through
  // the handler and not as an exception.
  const ProgramRun run = Run(R"(
    function show(tag) {
      return {response: function(reply, text, error) {
        console.log(tag + ": " + error.type + " " + error.text);
      }};
    }
    Net.HTTP.request({cVerb: "GET", cURL: URL + "/dav/review.txt",
                      aHeaders: [{name: "X-Note", value: "a\r\nX-Evil: 1"}], oHandler: show("header")});
    SOAP.request({cURL: URL + "/soap", oRequest: {echo: {text: "hi"}}, oAsync: show("cookie"),
                  oAuthenticate: {Cookies: "a=1\r\nX-Evil: 1"}});
    console.log("returned first");
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("returned first\n")) << run.out;
  // The order of the two answers is left open, so each tag is searched for on its own, and the
  // wording is looked for from that tag onwards.
  for (const char* tag : {"header: NetworkError", "cookie: NetworkError"}) {
    const auto at = run.out.find(tag);
    ASSERT_NE(at, std::string::npos) << tag << "\n" << run.out;
    EXPECT_NE(run.out.find("was not sent", at), std::string::npos) << run.out;
  }
}

TEST_F(NetHTTPBatch, AServerThatAsksGetsTheUsersAnswerToTheLogInDialog) {
  // The answers say what each Log In dialog showed, then type a password:
  // a wrong one first, then the right one; the third run cancels.
  const auto answers = [&](const std::string& name, const std::string& body) {
    // Builds the option and the script file that answers the dialogs. The counter stands outside
    // the function, so it goes on from one dialog to the next within a run. Each dialog is printed
    // before the given body fills it in, so the output shows what the user would have seen.
    return std::vector<std::string>{
        "--dialogs", Write(name,
                           "var shown = 0;\nfunction answerDialog(d) {\n  ++shown;\n"
                           "  console.log('login ' + shown + ' ' + d.value('srvr') + ' ' + "
                           "d.value('rsrc') + ' refused=' + (d.ids.indexOf('rfsd') >= 0) + "
                           "' user=' + d.value('name'));\n" +
                               body + "}\n")};
  };
  // Sends no credentials, so it is the server's demand for a login that brings up the dialog.
  const std::string script = R"(
    Net.HTTP.request({cVerb: "GET", cURL: URL + "/basic/secret.txt", oHandler: {response:
      function(reply, text, error) {
        console.log("got: " + (reply && reply.read ? SOAP.stringFromStream(reply) : "") + " " +
                    (error && error.type ? error.type + " " + error.error : "ok"));
      }}});
  )";
  // The first dialog gets a password that is not the right one, and the server's refusal must
  // bring up a second, where shown is 2 and the right password is typed.
  ProgramRun run = Run(script, answers("typed.js",
                                       "  d.set('name', 'ann');\n"
                                       "  d.set('pwrd', shown == 1 ? 'not it' : 'pass word');\n"
                                       "  d.press('ok');\n"));
  ASSERT_EQ(run.status, 0) << run.err;
  // The realm is the AuthName from the server's configuration, so the user sees which login is
  // wanted.
  const std::string server = "The server 127.0.0.1:" + std::to_string(apache_->port()) +
                             " asks for a user name and password. Realm: Reviews";
  // A machine without a keyring says in a warning that the login was not kept.
  EXPECT_EQ(verdant::testing::WithoutWarnings(run.out),
            "login 1 " + server + " refused=false user=\nlogin 2 " + server +
                " refused=true user=ann\ngot: basic secret ok\n")
      << run.err;
  // The password typed into the dialog must appear in neither output, not even among the warnings
  // that were filtered out above.
  EXPECT_EQ(run.out.find("pass word"), std::string::npos);
  EXPECT_EQ(run.err.find("pass word"), std::string::npos);

  // Cancelling ends the request with the server's own 401 and an empty body, after one dialog, and
  // the run itself still succeeds.
  run = Run(script, answers("cancel.js", "  d.press('cancel');\n"));
  ASSERT_EQ(run.status, 0) << run.err;
  // No login is accepted here, so there is none to keep and the output is compared without
  // filtering warnings.
  EXPECT_EQ(run.out, "login 1 " + server + " refused=false user=\ngot:  NetworkError 401\n")
      << run.err;
}

}  // namespace
}  // namespace verdant::e2e
