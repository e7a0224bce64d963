/*
 * Plays several people on one machine by giving each a home folder and switching this process's
 * environment to one of them before a program or a sync client starts. As runs a script on that
 * person's document and puts the saved result in its place; AsOnly also checks that the others'
 * files stayed as they were. WaitForUpload watches a feed on the server's side, and WaitForFeeds
 * compares a person's cached feeds with it. Saved reads documents through one more person, the
 * judge, who is not among the reviewers. As the environment belongs to the whole process, the
 * steps must run one after another.
 */
#include "tests/e2e/week/review_week.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "sync/wire/sync_folder.h"
#include "tests/synchronizer/synchronizer_process.h"

namespace verdant::e2e {

namespace fs = std::filesystem;
using vidadi::testing::SyncClient;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// Waits up to five seconds for a process that is not our child to end.
void WaitUntilGone(pid_t pid) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The state letter stands two characters after the parenthesis that closes the command name.
    // That name may hold a ')' itself, so the last one counts: in "77 (a) b) Z 1" the letter is Z.
    // Z is a process that has ended but was not yet reaped by its parent, and an unreadable file
    // means the process is gone; both end the wait.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

const Reviewer kJudge{"judge", "Judge", "judge@example.org"};

}  // namespace

// The scripts' helpers: how a reviewer's program signs, joins and publishes,
// and each comment's properties as one line.
const char* const ReviewWeekTest::kHelpers = R"JS(
  function add(doc, props) { props.author = doc.Collab.user; return doc.addAnnot(props); }
  function publish(doc) { console.log("published " + doc.Collab.sync("", true, true)); }
  function join(doc, id) {
    return Collab.registerReview({doc: doc, initiator: "ann@example.org", id: id,
                                  source: FOLDER, ui: false});
  }
  function when(v) { return v ? (v instanceof Date ? v.toISOString() : String(v)) : ""; }
  function box(r) { return r ? r.map(function (x) { return Math.round(x * 1000) / 1000; }) : null; }
  function line(a) {
    return JSON.stringify({name: a.name, page: a.page, type: a.type, rect: box(a.rect),
                           color: String(a.strokeColor), contents: a.contents || "",
                           author: a.author || "", created: when(a.creationDate),
                           modified: when(a.modDate), inReplyTo: a.inReplyTo || "",
                           state: a.state || "", stateModel: a.stateModel || ""});
  }
  function dump(doc) {
    var out = (doc.getVidadi() || []).map(line);
    out.sort(); console.log(out.join("\n"));
  }
)JS";

ReviewWeekTest::ReviewWeekTest(const std::string& tag, std::vector<Reviewer> people)
    : BatchFolderTest(tag, 300), people_(std::move(people)) {
  // Remembered before any Become replaces HOME, so that the destructor can put it back.
  if (const char* home = std::getenv("HOME")) home_ = home;
  setenv("KORVO_IDLE_SECONDS", "90", 1);
  // The judge joins the list only for this loop, to get the same folders and preferences as the
  // others. The pop_back below takes them out again, so that later loops over people_ see the
  // reviewers alone.
  people_.push_back(kJudge);
  for (const Reviewer& who : people_) {
    const fs::path home = HomeOf(who);
    for (const char* sub : {"config/verdant", "data", "runtime", "docs"})
      fs::create_directories(home / sub);
    // The XDG rules want a runtime folder that only its owner can enter.
    fs::permissions(home / "runtime", fs::perms::owner_all);
    // The values go between the quotes unescaped, so an id, name or e-mail address must hold no
    // double quote.
    std::ofstream(home / "config" / "verdant" / "preferences")
        << "verdant-cabinet 1\ncabinet \"Identity\" {\n"
        << "  string \"field0\" \"" << who.id << "\"\n"
        << "  string \"field1\" \"" << who.name << "\"\n"
        << "  string \"field3\" \"" << who.email << "\"\n}\n";
  }
  people_.pop_back();
}

ReviewWeekTest::~ReviewWeekTest() {
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) unsetenv(name);
  // An empty home_ means that HOME was not set when the test began.
  if (home_.empty())
    unsetenv("HOME");
  else
    setenv("HOME", home_.c_str(), 1);
}

// A synchronizer outlives the program run that started it, so each is ended here, before the
// keyrings go. The judge is not in people_ and needs a call of their own.
void ReviewWeekTest::TearDown() {
  for (const Reviewer& who : people_) EndSynchronizer(who);
  EndSynchronizer(kJudge);
  // Each keyring puts back the bus it found: the last made goes first.
  while (!keyrings_.empty()) keyrings_.pop_back();
}

// Maps each file's path to its bytes. The data folder is left out: a person's synchronizer keeps
// its log and lock there and may write while somebody else's program runs. A folder that cannot be
// opened adds nothing.
std::map<fs::path, std::string> ReviewWeekTest::FilesOf(const Reviewer& who) const {
  std::map<fs::path, std::string> files;
  for (const char* part : {"docs", "config"}) {
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(HomeOf(who) / part, error))
      if (entry.is_regular_file()) files[entry.path()] = ReadFile(entry.path());
  }
  return files;
}

ProgramRun ReviewWeekTest::AsOnly(const Reviewer& who, const std::string& doc,
                                  const std::string& script, bool save,
                                  std::vector<std::string> more) {
  std::map<std::string, std::map<fs::path, std::string>> others;
  for (const Reviewer& other : people_)
    if (std::string(other.id) != who.id) others[other.id] = FilesOf(other);
  ProgramRun run = As(who, doc, script, save, std::move(more));
  for (const Reviewer& other : people_) {
    if (std::string(other.id) == who.id) continue;
    // Comparing the whole maps catches a file added or removed as well as one whose bytes changed.
    // A difference is recorded without stopping, so the caller still gets the run.
    EXPECT_TRUE(FilesOf(other) == others[other.id])
        << who.id << "'s program wrote a file of " << other.id;
  }
  return run;
}

bool ReviewWeekTest::GiveKeyring(const Reviewer& who, std::string& why) {
  const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied into a string, because the pointer from getenv may not survive the change of the
  // variable that follows.
  const std::string kept = before == nullptr ? std::string() : before;
  auto keyring = verdant::testing::KeyringSession::Start(why);
  if (!keyring) return false;
  // Starting the keyring left its bus address in the environment. It is noted under the person's
  // id, where Become finds it.
  buses_[who.id] = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // The test's own bus stays as it was; the person's runs name theirs.
  if (kept.empty())
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  else
    setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
  // Held until TearDown, so that the bus lasts for all of the person's runs.
  keyrings_.push_back(std::move(keyring));
  return true;
}

void ReviewWeekTest::StoreLogin(const Reviewer& who, const std::string& url,
                                const std::string& account, const std::string& password) {
  // The child inherits the person's folders and bus from here, and the login travels to it in
  // three variables that KeptLogin.DISABLED_Store reads. The filter alone would not run that test:
  // GoogleTest skips names that begin with DISABLED_ unless told to run them too.
  Become(who);
  setenv("VIDADI_LOGIN_URL", url.c_str(), 1);
  setenv("VIDADI_LOGIN_ACCOUNT", account.c_str(), 1);
  setenv("VIDADI_LOGIN_PASSWORD", password.c_str(), 1);
  // This test program again, in the person's environment, as their program
  // keeps a login.
  const ProgramRun run =
      RunProgram(fs::read_symlink("/proc/self/exe"),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=KeptLogin.DISABLED_Store"});
  // Removed before the status is checked, so that later programs do not inherit the login even
  // when this step fails.
  for (const char* name : {"VIDADI_LOGIN_URL", "VIDADI_LOGIN_ACCOUNT", "VIDADI_LOGIN_PASSWORD"})
    unsetenv(name);
  ASSERT_EQ(run.status, 0) << who.id << "'s login was not kept:\n" << run.out << run.err;
}

// The id serves as the folder name, so ids must differ from one another and from "judge".
fs::path ReviewWeekTest::HomeOf(const Reviewer& who) const { return folder_ / who.id; }

void ReviewWeekTest::Hand(const std::string& name) {
  // qpdf gives every file it writes an identifier of its own.
  const std::string made = Path(name);
  // One file is made and then copied, so everybody starts from the same bytes and the same
  // identifier. Separate qpdf runs would give each person a different document.
  const std::string command = "qpdf " + Path("loose.pdf") + " " + made + " 2>/dev/null";
  const int status = std::system(command.c_str());
  // qpdf ends with 2 on errors and with 3 when it only had warnings but still wrote the file, so 3
  // passes.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "qpdf made no " << name;
  for (const Reviewer& who : people_)
    fs::copy_file(made, DocOf(who, name), fs::copy_options::overwrite_existing);
}

fs::path ReviewWeekTest::DocOf(const Reviewer& who, const std::string& name) const {
  return HomeOf(who) / "docs" / name;
}

// The change stays in force after the return: whatever starts or connects next acts for this
// person, until another Become. The bus address is set only for people whom GiveKeyring served.
void ReviewWeekTest::Become(const Reviewer& who) const {
  const fs::path home = HomeOf(who);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  if (const auto bus = buses_.find(who.id); bus != buses_.end())
    setenv("DBUS_SESSION_BUS_ADDRESS", bus->second.c_str(), 1);
}

ProgramRun ReviewWeekTest::As(const Reviewer& who, const std::string& doc,
                              const std::string& script, bool save, std::vector<std::string> more) {
  Become(who);
  const fs::path home = HomeOf(who);
  const fs::path file = home / "script.js";
  // The variables come first, then the helpers, then the script, which may use both; join, for
  // one, reads FOLDER.
  std::ofstream(file) << vars_ << "\n" << kHelpers << script;
  const fs::path input = DocOf(who, doc);
  // The program saves beside the document under another name, such as saving-plan.pdf for
  // plan.pdf. Only a run that succeeds has its result renamed over the input, so a failed run
  // leaves the document as it was.
  const fs::path saved = home / "docs" / ("saving-" + doc);
  std::vector<std::string> args{"--batch", file.string(), input.string()};
  if (save) {
    args.push_back("-o");
    args.push_back(saved.string());
  }
  args.insert(args.end(), more.begin(), more.end());
  ProgramRun run = RunProgram(VerdantProgram(), args);
  if (save && run.status == 0 && fs::exists(saved)) fs::rename(saved, input);
  return run;
}

// Writes to the preferences files, so it has to come before the runs that are to send mail.
void ReviewWeekTest::MailThrough(int port) {
  for (const Reviewer& who : people_)
    AddPreferences(who, "cabinet \"Mail\" {\n  string \"Server\" \"127.0.0.1\"\n  int \"Port\" " +
                            std::to_string(port) +
                            "\n  int \"Security\" 0\n  string \"Sender\" \"" + who.email +
                            "\"\n  int \"TimeoutSeconds\" 5\n}\n");
}

// Appends, which keeps the cabinets already there; the text must be a complete cabinet ending in a
// line break.
void ReviewWeekTest::AddPreferences(const Reviewer& who, const std::string& cabinetText) {
  std::ofstream(HomeOf(who) / "config" / "verdant" / "preferences", std::ios::app) << cabinetText;
}

std::string ReviewWeekTest::Saved(const fs::path& file) {
  // The judge opens a copy, so reading a document never touches the reviewer's own file.
  const fs::path copy = HomeOf(kJudge) / "docs" / "read.pdf";
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
  // The test's script variables are set aside for this run, since dump needs none, and put back
  // afterwards for the next step.
  const std::string before = vars_;
  vars_.clear();
  const ProgramRun run = As(kJudge, "read.pdf", "dump(this);", false);
  vars_ = before;
  EXPECT_EQ(run.status, 0) << file << ": " << run.err;
  return run.out;
}

std::string ReviewWeekTest::ByAuthor(const std::string& dump, const Reviewer& author) {
  const std::string key = "\"author\":\"";
  const std::string signatures[] = {key + author.id + "\"", key + author.name + "\"",
                                    key + author.name + " <" + author.email + ">\""};
  std::istringstream lines(dump);
  std::string out;
  for (std::string line; std::getline(lines, line);)
    for (const std::string& signature : signatures)
      if (line.find(signature) != std::string::npos) {
        out += line + "\n";
        // One match is enough; going on could add the same line twice.
        break;
      }
  return out;
}

int ReviewWeekTest::CountBy(const std::string& dump, const Reviewer& author) {
  const std::string lines = ByAuthor(dump, author);
  // ByAuthor ends each line it keeps with a line break, so the breaks count the comments.
  return static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
}

std::string ReviewWeekTest::ReviewName(const Reviewer& who) {
  return std::string(who.name) + " <" + who.email + ">";
}

// Accepts just the one form given, unlike CountBy, which takes all three. Equal results from the
// two show that a person signed in no other form.
int ReviewWeekTest::CountSignedAs(const std::string& dump, const std::string& author) {
  const std::string signature = "\"author\":\"" + author + "\"";
  int count = 0;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);)
    count += line.find(signature) != std::string::npos;
  return count;
}

// A share mounted through gvfs is addressed by its path under the mount folder, not by its smb
// address. The entry is found by the "share=reviews" in its name and becomes a file address. It
// ends in a slash because callers append a feed name to it. Without such an entry the place's own
// address is used.
std::string ReviewWeekTest::SyncURLOf(const ReviewPlace& place) {
  if (!place.url.starts_with("smb://") || place.fuseRoot.empty()) return place.url;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(place.fuseRoot, error))
    if (entry.path().filename().string().find("share=reviews") != std::string::npos)
      return "file://" + entry.path().string() + "/";
  return place.url;
}

std::string ReviewWeekTest::FeedName(const Reviewer& who) {
  std::string name;
  for (const char* c = who.email; *c != 0; ++c)
    name += *c == '@' ? std::string(".at.") : std::string(1, *c);
  return name + ".xml";
}

std::string ReviewWeekTest::ServerFeed(const ReviewPlace& place, const Reviewer& who) const {
  // Read straight from the server's disk, past any protocol or cache; a feed that does not exist
  // yet reads as empty.
  return ReadFile(place.serverSide / FeedName(who));
}

void ReviewWeekTest::WaitForUpload(const ReviewPlace& place, const Reviewer& who,
                                   const std::string& containing, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    // A plain search in the text, so the wanted string must not also occur in something published
    // earlier.
    if (ServerFeed(place, who).find(containing) != std::string::npos) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const std::string log = ReadFile(HomeOf(who) / "data" / "verdant" / "Synchronizer" / "log");
  std::string facts;
  // From here on the method only gathers facts for the failure message. An exception becomes part
  // of that message, so a synchronizer that cannot be reached does not hide the feed and the log.
  try {
    Become(who);
    SyncClient client;
    const std::string rid =
        client.Command("GetId", {{"url", SyncURLOf(place) + FeedName(who)}}).Raw("id");
    const auto info = client.Command("GetResourceInfo", {{"id", rid}});
    facts = "resource " + rid + " status " + info.Raw("synchStatusCode") + " flags " +
            info.Raw("flags") + " url " + info.Raw("url");
  } catch (const std::exception& e) {
    facts = e.what();
  }
  // At most the last 3000 bytes of the log are shown: one of 5000 bytes is cut at 2000, a shorter
  // one appears whole.
  FAIL() << who.email << "'s feed never held " << containing << ":\n"
         << ServerFeed(place, who) << "\nThe synchronizer has " << facts << "\nThe end of "
         << who.id << "'s synchronizer log:\n"
         << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
}

void ReviewWeekTest::WaitForFeeds(const Reviewer& who, const ReviewPlace& place,
                                  const std::vector<const Reviewer*>& of, const std::string& doc) {
  // A run of the person's program starts their synchronizer again.
  const ProgramRun opened = As(who, doc, "", false);
  ASSERT_EQ(opened.status, 0) << opened.err;
  // Names the stage reached, so that the handler at the end can say where an exception struck.
  std::string step = "connecting";
  try {
    SyncClient client;
    step = "finding the folder";
    const std::string folder = client.Command("GetId", {{"url", SyncURLOf(place)}}).Raw("id");
    ASSERT_FALSE(folder.empty()) << "the review folder is not known to " << who.id;
    // One limit of 40 seconds covers all the feeds together. It is checked at the start of each
    // round, so a round already begun may run past it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    for (const Reviewer* other : of) {
      const std::string url = SyncURLOf(place) + FeedName(*other);
      // Read once per feed, before the waiting starts. The others' uploads must be finished by
      // then, as WaitForUpload ensures, because a feed that changes later no longer equals this
      // text.
      const std::string wanted = ServerFeed(place, *other);
      step = "waiting for " + url;
      bool fetched = false;
      client.Command("SyncResource", {{"id", folder}, {"dependencies", "1"}});
      while (!fetched && std::chrono::steady_clock::now() < deadline) {
        const std::string rid = client.Command("GetId", {{"url", url}}).Raw("id");
        // An empty id or -1 means that the synchronizer does not know the feed yet. The round then
        // skips to the pause, syncs the folder again and asks once more.
        if (!rid.empty() && rid != "-1") {
          client.Command("SyncResource", {{"id", rid}});
          try {
            // An exception from this wait is no failure, because the comparison of the bytes
            // decides; the cached copy may already be current.
            client.ChangeOf(std::stoi(rid), 5000);
          } catch (const std::exception&) {
          }
          // Fetched when the cached copy is the server's.
          fetched = ReadFile(vidadi::ResourceContentPath(std::stoi(rid))) == wanted;
        }
        if (!fetched) {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          client.Command("SyncResource", {{"id", folder}});
        }
      }
      ASSERT_TRUE(fetched) << who.id << " never fetched " << url;
    }
  } catch (const std::exception& e) {
    FAIL() << who.id << ": " << step << ": " << e.what();
  }
}

// Asks for one sync of the address and returns without waiting for its result. The run before it
// starts the person's synchronizer and leaves the environment theirs, so the client connects as
// that person.
void ReviewWeekTest::Kick(const Reviewer& who, const std::string& url, const std::string& doc) {
  const ProgramRun opened = As(who, doc, "", false);
  ASSERT_EQ(opened.status, 0) << opened.err;
  try {
    SyncClient client;
    const std::string rid = client.Command("GetId", {{"url", url}}).Raw("id");
    ASSERT_FALSE(rid.empty() || rid == "-1") << url << " is not known to " << who.id;
    client.Command("SyncResource", {{"id", rid}});
  } catch (const std::exception& e) {
    FAIL() << who.id << ": " << e.what();
  }
}

pid_t ReviewWeekTest::SynchronizerOf(const Reviewer& who) const {
  pid_t pid = -1;
  std::ifstream(HomeOf(who) / "data" / "verdant" / "Synchronizer" / "lock") >> pid;
  // Signal 0 sends nothing and only tests whether the process can be reached. The sign is tested
  // first, because kill takes zero and negative numbers as process groups; a missing or unreadable
  // lock file ends there too.
  if (pid <= 0 || ::kill(pid, 0) != 0) return -1;
  return pid;
}

void ReviewWeekTest::EndSynchronizer(const Reviewer& who) const {
  const pid_t pid = SynchronizerOf(who);
  // Waiting keeps the synchronizer from still writing in its folders while the test cleans up. No
  // stronger signal follows if it outlasts the five seconds.
  if (pid > 0 && ::kill(pid, SIGTERM) == 0) WaitUntilGone(pid);
}

ReviewWeekTest::FeedFacts ReviewWeekTest::FactsOf(const Reviewer& who,
                                                  const std::string& url) const {
  Become(who);
  FeedFacts facts;
  try {
    SyncClient client;
    const std::string rid = client.Command("GetId", {{"url", url}}).Raw("id");
    // An unknown feed is no failure here: the caller gets the facts with their initial values.
    if (rid.empty() || rid == "-1") return facts;
    const auto info = client.Command("GetResourceInfo", {{"id", rid}});
    facts.unread = std::atoi(info.Raw("unreadItemCount").c_str());
    const std::string content = ReadFile(vidadi::ResourceContentPath(std::stoi(rid)));
    facts.items = 0;
    // Counts the opening item tags in the cached copy; each search resumes 5 characters on, the
    // length of "<item".
    for (auto at = content.find("<item"); at != std::string::npos;
         at = content.find("<item", at + 5))
      ++facts.items;
  } catch (const std::exception& e) {
    // FAIL returns without a value and so cannot stand in a method that returns one; ADD_FAILURE
    // records the failure and lets the facts gathered so far go back.
    ADD_FAILURE() << who.id << ": " << e.what();
  }
  return facts;
}

}  // namespace verdant::e2e
