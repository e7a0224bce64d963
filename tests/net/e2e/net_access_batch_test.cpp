// Batch runs whose scripts meet the rules and the failures of the network:
// the user's Internet preferences (which servers, how long to wait), the
// document's own security settings, and peers that stall, lie or vanish.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/e2e/batch_folder_test.h"
#include "tests/support/recording_server.h"

namespace verdant::e2e {
namespace {

namespace fs = std::filesystem;
using verdant::testing::RecordingServer;

// Runs scripts in batch against a recording server, so the tests can check both what a script is
// told and which requests really arrived. Preferences live in a configuration folder of the test's
// own: the constructor points the environment at it, and Internet() must write them before the run
// that is meant to read them. Run puts the server's base in front of the script as URL. Refusals
// are checked twice, by the error the script catches and by a request count that has not moved.
class NetAccessBatch : public BatchFolderTest {
 protected:
  NetAccessBatch() : BatchFolderTest("netaccess", 200) {
    // Keeps the preferences of whoever runs the tests out of the results.
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
  }
  ~NetAccessBatch() override { unsetenv("XDG_CONFIG_HOME"); }

  void SetUp() override {
    server_ = RecordingServer::Start(why_);
    if (!server_) VIDADI_PEER_MISSING(why_);
  }

  /// The "Internet" preferences the next runs read.
  void Internet(const std::string& entries) {
    fs::create_directories(folder_ / "config" / "verdant");
    // Opening truncates the file, so each call replaces all earlier entries instead of adding to
    // them. The stream is a temporary and is closed before the next run starts.
    std::ofstream(folder_ / "config" / "verdant" / "preferences")
        << "verdant-cabinet 1\ncabinet \"Internet\" {\n"
        << entries << "}\n";
  }

  /// Runs the script with `URL` bound to the recording server's base.
  ProgramRun Run(const std::string& body, const std::string& input = "in.pdf",
                 std::vector<std::string> more = {}) {
    return Batch("var URL = \"" + server_->Url("") + "\";\n" + body, input, std::move(more));
  }

  std::unique_ptr<RecordingServer> server_;
  std::string why_;
};

// Counts matches that do not overlap, since the search goes on behind each whole match: "aa" is
// found twice in "aaaa". The part must not be empty, because the position would then never
// advance.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
    ++count;
  return count;
}

// Tells what reached a handler, one line per request.
constexpr const char* kShow = R"(
  function show(tag) {
    return {response: function(reply, text, error) {
      console.log(tag + ": " + (error && error.type ? error.type + " " + error.error : "ok"));
    }};
  }
)";

TEST_F(NetAccessBatch, PeersThatStallLieOrVanishEndInClearErrorsAndNothingHangs) {
  Internet("  int \"SilenceSeconds\" 1\n");
  // A steady clock is not moved by changes to the system time, so the bound at the end measures
  // real waiting.
  const auto started = std::chrono::steady_clock::now();
  // Five requests answer through handlers, each printing under its own path as the tag. The SOAP
  // call has no handler, so its failure must come as an exception that the script catches.
  const ProgramRun run = Run(std::string(kShow) + R"(
    for (var path of ["silent", "stall", "cut", "vanish", "xml"])
      Net.HTTP.request({cVerb: "GET", cURL: URL + "/" + path, oHandler: show(path)});
    try {
      SOAP.request({cURL: URL + "/silent", oRequest: {echo: {text: "hello"}}});
      console.log("no error");
    } catch (e) {
      console.log("sync: " + e.name + " " + e.message);
    }
  )");
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("silent: NetworkError -5"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("stall: NetworkError -5"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("cut: NetworkError -1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("vanish: NetworkError -1"), std::string::npos) << run.out;
  // A peer that answers properly still gets through, although it is asked last, after four that
  // fail.
  EXPECT_NE(run.out.find("xml: ok"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("sync: NetworkError"), std::string::npos) << run.out;
  // Printed only if the synchronous call to the silent server had returned normally.
  EXPECT_EQ(run.out.find("no error"), std::string::npos) << run.out;
  // Each wait is the second of silence the user allows, not the five minutes
  // the scripts' connections allow.
  EXPECT_LT(took, std::chrono::seconds(20));
}

TEST_F(NetAccessBatch, ServerErrorsAndRefusedHeadersSayWhatHappened) {
  // In a C++ raw string the escapes stay as written, so it is the script that turns them into real
  // line breaks. The calls are synchronous and run in order, which fixes the number of each
  // request at the server.
  const ProgramRun run = Run(R"(
    function tell(tag, call) {
      try { call(); console.log(tag + ": no error"); }
      catch (e) { console.log(tag + ": " + e.name + " " + e.statusCode + " " + e.message); }
    }
    tell("empty", function () { SOAP.request({cURL: URL + "/empty/500", oRequest: {op: {}}}); });
    tell("action", function () {
      SOAP.request({cURL: URL + "/xml", cAction: "urn:act\nX-Evil: 1", oRequest: {op: {}}});
    });
    tell("cookie", function () {
      SOAP.request({cURL: URL + "/xml", oRequest: {op: {}},
                    oAuthenticate: {Cookies: "a=1\r\nX-Evil: 1"}});
    });
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("empty: NetworkError 500 "), std::string::npos) << run.out;
  // The action's line feed is taken out and the action sent as one value.
  const std::string action = server_->Request(2);
  // Request 2 is the action call, as "empty" was request 1. Without its line feed,
  // "urn:act\nX-Evil: 1" becomes "urn:actX-Evil: 1", harmless text inside the quotes of one
  // header.
  EXPECT_NE(action.find("SOAPAction: \"urn:actX-Evil: 1\"\r\n"), std::string::npos) << action;
  // No header line of its own may start with the text that followed the line feed.
  EXPECT_EQ(action.find("\r\nX-Evil"), std::string::npos) << action;
  // The action's reply is no envelope: a SOAPError, not a refusal.
  EXPECT_NE(run.out.find("action: SOAPError"), std::string::npos) << run.out;
  // A cookie that would add a header is refused whole, and nothing is sent.
  EXPECT_NE(run.out.find("cookie: NetworkError 0 "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("the Cookie value holds a line break; the request was not sent"),
            std::string::npos)
      << run.out;
  // The "empty" and "action" calls make two; the cookie call must not add a third.
  EXPECT_EQ(server_->RequestCount(), 2);
}

TEST_F(NetAccessBatch, TheInternetPreferencesDecideWhichServersScriptsReach) {
  // Three ways to the server, each in its own try, so that one refusal does not keep the next call
  // from being made. A count of 3 therefore means that every one of them was refused.
  const std::string script = std::string(kShow) + R"(
    for (var call of [
        function() { Net.HTTP.request({cVerb: "GET", cURL: URL + "/a", oHandler: show("http")}); },
        function() { SOAP.request({cURL: URL + "/xml", oRequest: {echo: {}}}); console.log("soap: ok"); },
        function() { SOAP.connect(URL + "/wsdl"); }]) {
      try { call(); } catch (e) { console.log("refused " + e.number); }
    }
  )";
  // The list names another host than the recording server, so each call raises a question to the
  // user, which a plain batch run declines.
  Internet("  int \"ScriptAccess\" 1\n  string \"ScriptServers\" \"reviews.example.org\"\n");
  ProgramRun run = Run(script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Count(run.out, "refused 11"), 3) << run.out;
  EXPECT_NE(run.out.find("may not reach " + server_->Url("/a")), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("127.0.0.1 is not one of them"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("Declined"), std::string::npos) << "the user is asked: " << run.err;
  EXPECT_EQ(server_->RequestCount(), 0);

  // Accepting every question (--yes) answers the question with "Allow".
  run = Run(script, "in.pdf", {"--yes"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("http: ok"), std::string::npos) << run.out;

  // Servers are separated by a space, and the address alone is enough, without the port.
  Internet(
      "  int \"ScriptAccess\" 1\n  string \"ScriptServers\" \"reviews.example.org 127.0.0.1\"\n");
  // Runs without --yes, so the calls pass because the server is listed and not because a question
  // was accepted.
  run = Run(script);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("http: ok"), std::string::npos) << run.out;
  // Only number 11 is ruled out here; any other error of a call would not be a refusal by the
  // preferences.
  EXPECT_EQ(run.out.find("refused 11"), std::string::npos) << run.out;

  // With 2, neither the listing of the server nor --yes opens the way.
  Internet("  int \"ScriptAccess\" 2\n  string \"ScriptServers\" \"127.0.0.1\"\n");
  // The earlier runs have already reached the server, so the count is compared with its value now
  // and not with 0.
  const int before = server_->RequestCount();
  run = Run(script, "in.pdf", {"--yes"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Count(run.out, "refused 11"), 3) << run.out;
  EXPECT_EQ(server_->RequestCount(), before) << "no server, not even a listed one, is asked";
}

TEST_F(NetAccessBatch, ADocumentThatForbidsCopyingKeepsItsScriptsOffTheNetwork) {
  // The empty user password lets the batch run open the file without asking, and --extract=n
  // withdraws the right to copy its contents. The single quotes keep paths with spaces whole in
  // the shell.
  const std::string command = "qpdf --encrypt '' owner-secret 256 --extract=n -- '" +
                              Path("in.pdf") + "' '" + Path("locked.pdf") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string script = R"(
    try { SOAP.request({cURL: URL + "/xml", oRequest: {echo: {}}}); console.log("sent"); }
    catch (e) { console.log("soap " + e.number + " " + e.message); }
    try { Net.HTTP.request({cVerb: "GET", cURL: URL + "/a"}); console.log("sent"); }
    catch (e) { console.log("http " + e.number); }
  )";
  ProgramRun run = Run(script, "locked.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("soap 11"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("security settings"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("http 11"), std::string::npos) << run.out;
  EXPECT_EQ(server_->RequestCount(), 0);
  // The same script on the unlocked original must not meet error 11, which shows that the
  // document's settings caused the refusal and not the preferences.
  run = Run(script, "in.pdf");
  EXPECT_EQ(run.out.find(" 11"), std::string::npos) << run.out;
}

TEST_F(NetAccessBatch, ARawPostGoesOnlyToTheServerTheDocumentCameFrom) {
  // The style is checked in both functions, so the same call is made through each and the message
  // is expected twice.
  const ProgramRun run = Run(R"(
    for (var f of [SOAP.request, SOAP.response]) {
      try { f({cURL: URL + "/xml", oRequest: SOAP.streamFromString("raw"), cRequestStyle: "RawPost"}); }
      catch (e) { console.log(e.number + " " + e.message); }
    }
  )");
  ASSERT_EQ(run.status, 0) << run.err;
  // A document opened from a file has no server.
  EXPECT_EQ(Count(run.out, "cRequestStyle needs a document opened from the server of " +
                               server_->Url("/xml")),
            2)
      << run.out;
  // The first call is SOAP.request: its error number is 5 and its message opens with the name of
  // the function.
  EXPECT_TRUE(run.out.starts_with("5 request: ")) << run.out;
  EXPECT_EQ(server_->RequestCount(), 0);
}

}  // namespace
}  // namespace verdant::e2e
