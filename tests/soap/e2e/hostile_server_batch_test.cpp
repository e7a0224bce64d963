// Batch runs whose scripts meet servers that try to exhaust the program: replies of a
// thousand mebibytes, element bombs, entities that multiply, servers that trickle, stay
// silent or answer late. Each run ends with the error that names the limit it broke, in
// bounded memory, and leaves the user's document as it was.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/e2e/batch_folder_test.h"
#include "tests/support/recording_server.h"

namespace verdant::e2e {
namespace {

namespace fs = std::filesystem;
using verdant::testing::RecordingServer;

// The program holds about 100 MiB before it reads a byte. Far below what the replies
// would take if they were read whole (1 GiB and more).
#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the program starts far larger and every allocation carries its
// shadow and quarantine; a reply read whole would still take gigabytes.
constexpr long kMostPeakKiB = 1200 * 1024;
#else
constexpr long kMostPeakKiB = 600 * 1024;
#endif

/// What reading a reply (its tree, or a raw reply's bytes) may add to the program's own
/// memory: 3 times the bytes it reads of the reply. Under AddressSanitizer each allocation carries
/// as much again in its shadow and red zones, and freed memory waits in its quarantine (256 MiB).
constexpr long MostAddedKiB(long readMiB) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer puts a red zone around each of a parse's many small blocks and keeps freed
  // ones in quarantine (256 MiB).
  return 4 * 3 * readMiB * 1024 + 256 * 1024;
#else
  return 3 * readMiB * 1024;
#endif
}

class HostileServers : public BatchFolderTest {
 protected:
  HostileServers() : BatchFolderTest("hostile", 200) {
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
  }
  ~HostileServers() override {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("VERDANT_SCRIPT_TIME_LIMIT");
  }

  void SetUp() override {
    server_ = RecordingServer::Start(why_);
    if (!server_) VIDADI_PEER_MISSING(why_);
  }

  /// The "Internet" preferences the next runs read.
  void Internet(const std::string& entries) {
    fs::create_directories(folder_ / "config" / "verdant");
    std::ofstream(folder_ / "config" / "verdant" / "preferences")
        << "verdant-cabinet 1\ncabinet \"Internet\" {\n"
        << entries << "}\n";
  }

  ProgramRun Run(const std::string& body, const std::string& input = "in.pdf") {
    return Batch("var URL = \"" + server_->Url("") + "\";\n" + body, input);
  }

  std::unique_ptr<RecordingServer> server_;
  std::string why_;
};

/// A script line that tells what a synchronous SOAP request to the path ended with.
std::string Request(const std::string& tag, const std::string& path) {
  return "try { SOAP.request({cURL: URL + \"" + path +
         "\", oRequest: {echo: {}}}); console.log(\"" + tag +
         ": no error\"); } catch (e) { console.log(\"" + tag +
         ": \" + e.name + \" \" + e.statusCode + \" \" + e.message); }\n";
}

/// A one-page PDF whose document-level script is `script`.
void WriteScriptedPdf(const fs::path& file, const std::string& script) {
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R /Names << /JavaScript 4 0 R >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
      "<< /Names [(opening) 5 0 R] >>",
      "<< /S /JavaScript /JS (" + script + ") >>",
  };
  std::string pdf = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  std::ofstream(file, std::ios::binary) << pdf;
}

TEST_F(HostileServers, HugeRepliesEndWithTheLimitTheyBrokeInBoundedMemory) {
  struct Case {
    const char* path;
    const char* error;
    long readMiB;  // what the program reads of the reply: all of it, or up to the limit
  };
  const Case cases[] = {
      {"/huge?mb=1024&shape=text", "larger than the 64 MiB a reply may have", 64},
      {"/huge?mb=1100&shape=text&chunked=1", "larger than the 64 MiB a reply may have", 64},
      {"/huge?mb=16&shape=bomb", "3 times its size", 16},
      {"/huge?mb=24&shape=items&chunked=1", "3 times its size", 24},
  };
  // The program's own memory, with a small reply read.
  const ProgramRun baseline = Run(Request("small", "/xml"));
  ASSERT_EQ(baseline.status, 0) << baseline.err;
  std::printf("a small reply: peak %ld MiB\n", baseline.peakKiB / 1024);
  const std::string before = Read("in.pdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto started = std::chrono::steady_clock::now();
    // The same reply to an asynchronous request ends its handler; one request after the
    // other, so the run's peak is the larger reading's.
    const ProgramRun run = Run(Request("sync", c.path) + R"(
      SOAP.request({cURL: URL + ")" +
                               c.path + R"(", oRequest: {echo: {}},
        oAsync: {response: function(r, t, e) { console.log("async: " + (e ? e.type : "none")); }}});
    )");
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %.1f s, peak %ld MiB, %ld MiB above the small reply's\n", c.path, seconds,
                run.peakKiB / 1024, (run.peakKiB - baseline.peakKiB) / 1024);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("sync: SOAPError"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.error), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("async: SOAPError"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("no error"), std::string::npos) << run.out;
    EXPECT_LT(run.peakKiB - baseline.peakKiB, MostAddedKiB(c.readMiB));

    // A raw request keeps the reply's bytes, not a tree: it is read whole up to the limit,
    // and within the same bound.
    started = std::chrono::steady_clock::now();
    const ProgramRun raw = Run(R"(
      Net.HTTP.request({cVerb: "GET", cURL: URL + ")" +
                               std::string(c.path) + R"(",
        oHandler: {response: function(r, t, e) { console.log("raw: " + (e ? e.type : "none")); }}});
    )");
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s raw: %.1f s, peak %ld MiB, %ld MiB above the small reply's\n", c.path, seconds,
                raw.peakKiB / 1024, (raw.peakKiB - baseline.peakKiB) / 1024);
    ASSERT_EQ(raw.status, 0) << raw.err;
    EXPECT_NE(raw.out.find("raw: "), std::string::npos) << raw.out;
    EXPECT_LT(raw.peakKiB - baseline.peakKiB, MostAddedKiB(c.readMiB));
    EXPECT_EQ(Read("in.pdf"), before);
  }
}

TEST_F(HostileServers, LargeRepliesOfHonestShapesAreReadWhole) {
  // Megabytes of orders of a few fields, and of a service description's types: their trees fit
  // in 3 times their size, so each is read whole, as values and as XML text.
  struct Case {
    const char* path;
    const char* member;  // the repeated element of the reply's one member
    const char* first;   // the first of its members, by name
    const char* count;   // how many the server sends
  };
  const Case cases[] = {
      {"/huge?mb=5&shape=records", "order", "customer", "40640"},
      {"/huge?mb=2&shape=wsdl&chunked=1", "complexType", "sequence", "7680"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string request =
        "{cURL: URL + \"" + std::string(c.path) + "\", oRequest: {echo: {}}";
    const ProgramRun run = Run("try { var r = SOAP.request(" + request +
                               "});\n"
                               // The repeated element makes its parent's value a list.
                               "  var list = r[Object.keys(r)[0]];\n"
                               "  console.log(\"values: \" + list.length + \" \" + "
                               "Object.keys(list[0])[0]);\n"
                               "  var xml = SOAP.stringFromStream(SOAP.request(" +
                               request +
                               ", bEncoded: false, cResponseStyle: \"XML\"}));\n"
                               "  console.log(\"xml: \" + xml.split(\"<" +
                               c.member +
                               "\").length);\n"
                               // The encoded style, the default, gives the same text.
                               "  var encoded = SOAP.stringFromStream(SOAP.request(" +
                               request +
                               ", cResponseStyle: \"XML\"}));\n"
                               "  console.log(\"encoded xml: \" + (encoded == xml) + \" \" + "
                               "encoded.split(\"<" +
                               c.member +
                               "\").length);\n"
                               "} catch (e) { console.log(\"failed: \" + e.name + \" \" + "
                               "e.message); }\n");
    std::printf("%s: peak %ld MiB\n", c.path, run.peakKiB / 1024);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("failed"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("values: " + std::string(c.count) + " urn:vidadi:test:" + c.first),
              std::string::npos)
        << run.out;
    // The text split at each start tag: one piece more than there are elements.
    EXPECT_NE(run.out.find("xml: " + std::to_string(std::stoi(c.count) + 1)), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("encoded xml: true " + std::to_string(std::stoi(c.count) + 1)),
              std::string::npos)
        << run.out;
  }
}

TEST_F(HostileServers, EntitiesThatMultiplyAreRefusedAsSuch) {
  // A reply of a few hundred bytes whose entities expand to 3 GB.
  const ProgramRun run = Run(Request("sync", "/laughs"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("sync: SOAPError"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("such entities are refused"), std::string::npos) << run.out;
  EXPECT_LT(run.peakKiB, kMostPeakKiB);
}

TEST_F(HostileServers, ScriptTimeLimitsHoldWhileARequestWaits) {
  // A server that sends a byte a second is never silent; one that says nothing is, but
  // the user allows it five minutes. The script's limit ends both waits.
  setenv("VERDANT_SCRIPT_TIME_LIMIT", "4", 1);
  for (const char* path : {"/trickle", "/silent"}) {
    SCOPED_TRACE(path);
    const ProgramRun run = Run(Request("batch", path));
    EXPECT_NE(run.out.find("batch: NetworkError -5"), std::string::npos) << run.out << run.err;
  }
  unsetenv("VERDANT_SCRIPT_TIME_LIMIT");

  // A document's own script has ten seconds, also when it waits on a server.
  WriteScriptedPdf(folder_ / "scripted.pdf",
                   "try { SOAP.request\\({cURL: '" + server_->Url("/trickle") +
                       "', oRequest: {echo: {}}}\\); } catch \\(e\\) { console.log\\('doc: ' + "
                       "e.name + ' ' + e.statusCode + ' ' + e.message\\); }");
  const ProgramRun run = Run("console.log('the batch script ran');", "scripted.pdf");
  EXPECT_NE(run.out.find("doc: NetworkError -5"), std::string::npos) << run.out << run.err;
  EXPECT_NE(run.out.find("the batch script ran"), std::string::npos) << run.out;
}

TEST_F(HostileServers, ASynchronousRequestEndsAtTheSilenceTheUserAllows) {
  // The server answers after 8 s; the user waits 2 s for a silent server.
  Internet("  int \"SilenceSeconds\" 2\n");
  const auto started = std::chrono::steady_clock::now();
  const ProgramRun run = Run(Request("late", "/late?s=8"));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("a late server: the request ended after %.1f s\n", seconds);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("late: NetworkError -5"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace verdant::e2e
