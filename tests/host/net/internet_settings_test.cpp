// The user's Internet settings and the host operations that follow them:
// which servers scripts may reach, how long a silent server is waited for,
// the language asked of servers, the URLs of open files, and pages opened
// in the browser.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/net/internet_settings.h"
#include "host/net/web_link_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/files/open_file_path.h"
#include "host/runtime/identity/ui_language.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/tables/served_tables.h"
#include "tests/support/recording_server.h"

namespace {

using namespace verdant;
namespace fs = std::filesystem;

// Follows the Internet settings from plain values to their effect on a live request, then covers
// language tags, file URLs and links handed to the browser. Settings are stored in a preference
// file and read back before a request runs under them. Several tests change state of the whole
// process, such as the preference file in use, the locale variables and PATH. Files go to a
// scratch folder made at the start of a test and removed at its end.
const ConduitTable& Conduit() { return ConduitServed().table; }
const VerdSupportTable& Support() { return VerdSupportServed().table; }

// The tag keeps tests apart and the process id keeps simultaneous runs apart. An old folder is
// removed first, since ids are reused and a run that stopped early leaves its files behind.
fs::path ScratchFolder(const std::string& tag) {
  const fs::path folder =
      fs::temp_directory_path() / ("vidadi-internet-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(InternetSettings, ScriptsReachOnlyTheServersTheUserAllows) {
  InternetSettings any;
  InternetSettings listed;
  listed.access = ScriptAccess::kListedServers;
  // Commas and line breaks both separate entries, blanks around them go, and names are lowered so
  // that matching can ignore case. The leading dot is kept, as it marks a whole domain rather than
  // one server.
  listed.servers = ParseServerList("Reviews.Example.org, .corp.example\n127.0.0.1");
  EXPECT_EQ(listed.servers,
            (std::vector<std::string>{"reviews.example.org", ".corp.example", "127.0.0.1"}));
  InternetSettings none;
  none.access = ScriptAccess::kNoServer;
  // The cases hold references to the settings above, which therefore have to outlive this table.
  const struct {
    const InternetSettings& settings;
    const char* url;
    bool allowed;
  } cases[] = {
      {any, "https://anywhere.example.net/soap", true},
      {any, "ftp://files.example.net/", false},  // not a web address
      {any, "no url at all", false},
      {listed, "http://REVIEWS.example.org:8080/x", true},
      {listed, "http://other.example.org/", false},
      {listed, "https://a.b.corp.example/", true},  // under a listed domain
      {listed, "https://corp.example/", true},
      {listed, "https://notcorp.example/", false},  // a suffix is not a domain
      {listed, "http://127.0.0.1:21200/", true},
      {none, "http://reviews.example.org/", false},
  };
  for (const auto& c : cases) {
    // An empty answer means the server may be reached; otherwise the text is the reason.
    const std::string why = WhyScriptMayNotReach(c.settings, c.url);
    EXPECT_EQ(why.empty(), c.allowed) << c.url << ": " << why;
  }
  EXPECT_NE(WhyScriptMayNotReach(listed, "http://other.example.org/").find("other.example.org"),
            std::string::npos);
}

TEST(InternetSettings, StoredSettingsComeBackAndShortenTheSilenceAllowed) {
  const fs::path folder = ScratchFolder("prefs");
  UsePreferenceFile(folder / "preferences");
  // The scratch folder is new and holds no such file yet, so this reads the defaults.
  EXPECT_EQ(ReadInternetSettings().access, ScriptAccess::kAnyServer);  // nothing stored
  InternetSettings settings;
  settings.access = ScriptAccess::kListedServers;
  settings.servers = {"reviews.example.org", ".example.com"};
  settings.silenceSeconds = 2;
  WriteInternetSettings(settings);
  UsePreferenceFile(folder / "preferences");  // read again from the file
  const InternetSettings read = ReadInternetSettings();
  EXPECT_EQ(read.access, ScriptAccess::kListedServers);
  EXPECT_EQ(read.servers, settings.servers);
  EXPECT_EQ(read.silenceSeconds, 2);
  // The shorter limit wins: 2 s against 300000 ms gives 2000.
  EXPECT_EQ(SilenceLimitMs(read, 300000), 2000u);
  EXPECT_EQ(SilenceLimitMs(read, 1000), 1000u);  // a connection's shorter limit stands
  // A connection limit of 0 counts as none set, so the user's 2000 applies instead of the smaller
  // number.
  EXPECT_EQ(SilenceLimitMs(read, 0), 2000u);
  // Default settings add no limit of their own and leave the connection's in force.
  EXPECT_EQ(SilenceLimitMs(InternetSettings{}, 300000), 300000u);

  // A request on a connection of five minutes gives up after the user's
  // two seconds of silence.
  std::string why;
  auto server = verdant::testing::RecordingServer::Start(why);
  if (!server) VIDADI_PEER_MISSING(why);
  const StHostFrame frame;
  Conduit().Initialize();
  const std::int32_t connection = Conduit().OpenConnection("verdant-test", nullptr, 0);
  const ConduitTimeouts timeouts{sizeof(ConduitTimeouts), 300000, 300000};
  Conduit().SetTimeouts(connection, &timeouts);
  const std::string url = server->Url("/silent");
  const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), url.c_str(), "GET", 0};
  SXPath path =
      Support().MakePath(Conduit().InternetFileSystem(), InternAtom("EFSOpenData"), &spec, nullptr);
  SXFile file = nullptr;
  ASSERT_EQ(Support().OpenFile(Conduit().InternetFileSystem(), path, 1, &file), 0);
  Support().ReleasePath(Conduit().InternetFileSystem(), path);
  Conduit().SetRequestConnection(file, connection, nullptr);
  const auto started = std::chrono::steady_clock::now();
  // Asking for the status sends the request and waits. With no reply it returns 0 rather than
  // throwing, unlike a read.
  EXPECT_EQ(Conduit().RequestStatus(file), 0);
  EXPECT_EQ(Conduit().RequestNetworkError(file), kNetErrTimeout);
  // Ten seconds leaves room for a slow machine, yet is far below the connection's 300 s, so
  // passing shows that the user's limit was applied.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  Support().CloseFile(file);
  Conduit().CloseConnection(connection);
  fs::remove_all(folder);
}

TEST(LanguageTags, FollowTheLocaleOfMessages) {
  // The encoding after the dot and the modifier after the at sign are dropped, the underscore
  // becomes a hyphen and the region is put in capitals: "en_us" gives "en-US". C and POSIX name no
  // language, and "x1" is refused for its digit, while a numeric region such as 419 is fine.
  const struct {
    const char* locale;
    const char* tag;
  } cases[] = {{"ja_JP.UTF-8", "ja-JP"},
               {"de", "de"},
               {"sr_RS@latin", "sr-RS"},
               {"es_419.UTF-8", "es-419"},
               {"C", ""},
               {"POSIX", ""},
               {"C.UTF-8", ""},
               {"en_us", "en-US"},
               {"x1_YY", ""}};
  for (const auto& c : cases) EXPECT_EQ(LanguageTagForLocale(c.locale), c.tag) << c.locale;

  const std::string saved = std::getenv("LANG") ? std::getenv("LANG") : "";
  // LC_ALL overrides LC_MESSAGES, so it has to be gone for the next line to have an effect.
  unsetenv("LC_ALL");
  setenv("LC_MESSAGES", "fr_CA.UTF-8", 1);
  VerdLanguageInfo info;
  EXPECT_TRUE(VerdViewServed().table.GetLanguageInfo(&info));
  EXPECT_STREQ(info.text, "fr-CA");
  setenv("LC_MESSAGES", "C", 1);
  EXPECT_FALSE(VerdViewServed().table.GetLanguageInfo(&info));
  unsetenv("LC_MESSAGES");
  // The kind is read by the call, and a value it does not know is an error rather than a plain
  // false.
  info.kind = 7;
  EXPECT_THROW(VerdViewServed().table.GetLanguageInfo(&info), HostError);
  setenv("LANG", saved.c_str(), 1);
}

TEST(OpenFiles, AnswerTheirURLs) {
  const fs::path folder = ScratchFolder("urls");
  // The space and the number sign both need escaping; a bare "#" would end the path and start a
  // fragment.
  const fs::path file = folder / "a review #1.pdf";
  std::ofstream(file) << "x";
  EXPECT_EQ(FileURLOfPath("/tmp/a review #1.pdf"), "file:///tmp/a%20review%20%231.pdf");
  const StHostFrame frame;
  SXPath path = Support().MakePath(Support().DefaultFileSystem(), InternAtom("Cstring"),
                                   file.c_str(), nullptr);
  SXFile opened = nullptr;
  ASSERT_EQ(Support().OpenFile(Support().DefaultFileSystem(), path, 1, &opened), 0);
  // The URL is returned in a block that the caller frees.
  char* url = Support().URLOfFile(opened);
  EXPECT_EQ(std::string(url), FileURLOfPath(file.string()));
  FreeBlock(url);
  Support().CloseFile(opened);
  Support().ReleasePath(Support().DefaultFileSystem(), path);

  Conduit().Initialize();
  const char* web = "http://127.0.0.1:21200/reviews/a.pdf";
  const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), web, "GET", 0};
  SXPath request =
      Support().MakePath(Conduit().InternetFileSystem(), InternAtom("EFSOpenData"), &spec, nullptr);
  ASSERT_EQ(Support().OpenFile(Conduit().InternetFileSystem(), request, 1, &opened), 0);
  url = Support().URLOfFile(opened);
  // A web request answers with the address it was made from, before anything has been sent.
  EXPECT_STREQ(url, web);
  FreeBlock(url);
  Support().ReleasePath(Conduit().InternetFileSystem(), request);
  // Never read, so never sent: closing it sends it and lets it fail alone.
  Support().CloseFile(opened);
  fs::remove_all(folder);
}

TEST(WebLinks, OnlyWebAndFileAddressesReachTheBrowser) {
  // The desktop's opener, as found on the PATH: here one that notes its arguments.
  const fs::path folder = ScratchFolder("opener");
  const fs::path noted = folder / "noted.txt";
  {
    // The inner scope closes the stream before the script is run, since Linux refuses to execute a
    // file that is still open for writing.
    std::ofstream opener(folder / "xdg-open");
    // Each argument is noted with a bar after it, so extra or split arguments would be visible.
    opener << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << noted.string() << "'\n";
  }
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  // Copied into a string because a later setenv may invalidate the pointer getenv returns.
  const std::string path = std::getenv("PATH");
  // Putting the folder first makes this opener win over one installed on the system.
  setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
  const WebLinkTable& links = WebLinkServed().table;
  const WebLinkOpenOptions options{sizeof(WebLinkOpenOptions), "_blank"};
  links.OpenURL(nullptr, "https://reviews.example.org/page?a=1", 0, &options);
  // "-h" would look like an option to the opener; the others are empty or carry a scheme that is
  // neither web nor file.
  for (const char* refused : {"-h", "javascript:alert(1)", "ftp://x/", "", "mailto:a@b"})
    EXPECT_THROW(links.OpenURL(nullptr, refused, 0, &options), HostError) << refused;
  std::string seen;
  // The opener runs as a process of its own, so its note is waited for, up to about 2 s.
  for (int i = 0; i < 100 && seen.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(noted);
    std::getline(in, seen);
  }
  EXPECT_EQ(seen, "https://reviews.example.org/page?a=1|");
  // Without an opener the failure says so.
  fs::remove(folder / "xdg-open");
  // PATH now holds just the folder the opener was removed from, so a system one cannot be found
  // either.
  setenv("PATH", folder.c_str(), 1);
  try {
    links.OpenURL(nullptr, "http://example.org/", 0, nullptr);
    ADD_FAILURE() << "opened without an opener";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), kErrGeneral);
    EXPECT_NE(error.detail().find("xdg-open"), std::string::npos) << error.detail();
  }
  setenv("PATH", path.c_str(), 1);
  fs::remove_all(folder);
}

}  // namespace
