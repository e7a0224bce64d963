// A comment belongs to the feed that carries it. Three people review on
// Apache's WebDAV, each a program run of their own; one of them writes by
// hand into their own feed items that name the others' comments in every
// field that can (name, page, author, guid, title), with later and earlier
// dates, states in a third reviewer's name and deletions. Nothing of the
// honest reviewers changes, their next publish carries only their own
// comments, and the log names what was left out. Then a reviewer's items
// that another program cannot read, or that are for pages the document
// lacks, keep the comments as they were and are named. A fourth reviewer
// who joins after the forgery meets both claims of a name at once and
// keeps both: nothing honest goes missing for them either.
#include "tests/review/shared/shared_review_batch.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace verdant::e2e {
namespace {

const User& kAnn = kUsers[0];
const User& kBob = kUsers[1];
const User& kCy = kUsers[2];
const User kDan = {"Dan Otto", "dan@example.org"};

/// "Full Name <address>" as an XML text.
std::string Label(const User& user) {
  return std::string(user.name) + " &lt;" + user.email + "&gt;";
}

/// One comment item as a reviewer's program writes it. `attributes` are
/// the XFDF element's own (name, page, date, state, ...).
std::string Item(const char* element, const std::string& author, const std::string& attributes,
                 const std::string& text, const std::string& guid = "forged") {
  return "<item><title>comment</title><guid>" + guid + "</guid><author>" + author +
         "</author><description>&lt;?xml version=&quot;1.0&quot;?&gt;&lt;body "
         "xmlns=&quot;http://www.w3.org/1999/xhtml&quot;&gt;&lt;p&gt;" +
         text + "&lt;/p&gt;&lt;/body&gt;</description><m:" + element + " " + attributes +
         " rect=\"20,20,40,40\" title=\"" + author +
         "\" xmlns:m=\"http://ns.adobe.com/xfdf/\"/></item>\n";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// What a shown comment says whatever it is named: author, state, text.
std::multiset<std::string> Said(const std::vector<std::string>& shown) {
  std::multiset<std::string> said;
  for (const std::string& line : shown) {
    const std::size_t from = line.find('='), text = line.find(':', from);
    std::string who = line.substr(from + 1, text - from - 1);
    who = who.substr(0, who.find('^'));
    said.insert(who + line.substr(text));
  }
  return said;
}

class FeedOwnership : public SharedReviewBatch {
 protected:
  /// Apache with an open WebDAV folder, "reviews", as the review's folder.
  std::unique_ptr<ApacheServer> DavServer(std::string& why) {
    auto apache = ApacheServer::StartDavFolder("reviews", why);
    if (!apache) return nullptr;
    serverFolder_ = apache->root() / "htdocs" / "reviews";
    folderURL_ = apache->Url("/reviews/");
    return apache;
  }

  /// Every comment the user's program shows, one a line, sorted:
  /// name=author's first name, /state, ^parent, :text.
  std::vector<std::string> Shown(const std::string& who) {
    const ProgramRun run = As(who, R"JS(
      (this.getVidadi() || []).map(function (a) {
        return a.name + "=" + String(a.author).split(" ")[0] + (a.state ? "/" + a.state : "") +
               (a.inReplyTo ? "^" + a.inReplyTo : "") + ":" + (a.contents || "");
      }).sort().forEach(function (line) { console.log(line); });
    )JS");
    EXPECT_EQ(run.status, 0) << run.err;
    return Lines(run.out);
  }

  /// Replaces the user's feed on the server by `bytes` (the reviewer wrote
  /// it by hand: WebDAV lets each reviewer write their own file).
  void WriteFeed(const User& user, const std::string& bytes) {
    const fs::path file = serverFolder_ / FeedName(user);
    { std::ofstream(file.string() + ".new", std::ios::binary) << bytes; }
    fs::rename(file.string() + ".new", file);
  }

  /// The user's feed on the server with `items` before its end.
  std::string FeedWith(const User& user, const std::string& items) {
    std::string feed = ServerFeed(user);
    return feed.insert(feed.rfind("</channel>"), items);
  }

  void Run(const std::string& who, const std::string& script) {
    const ProgramRun run = As(who, script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.find("published false"), std::string::npos) << run.out << run.err;
  }
};

TEST_F(FeedOwnership, AReviewersFeedChangesNoOneElsesCommentsWhateverItsItemsClaim) {
  std::string why;
  const auto apache = DavServer(why);
  if (!apache) VIDADI_PEER_MISSING(why);

  // The review as honest people make it: comments, a reply, a state.
  Run(kAnn.name, R"JS(
    console.log(ANSendForSharedReview(this, FOLDER, "R-1"));
    add(this, {type: "Text", page: 0, name: "ann-1", contents: "From Ann", rect: [20, 20, 40, 40]});
    add(this, {type: "Square", page: 1, name: "ann-2", contents: "Ann's square",
               rect: [10, 10, 90, 60]});
    publish(this);
  )JS");
  WaitForUpload(kAnn, "ann-2");
  Run(kBob.name, "join(this);");
  WaitForFeeds(kBob.name, {&kAnn});
  Run(kBob.name, R"JS(
    add(this, {type: "Text", page: 0, name: "bob-1", contents: "Agreed", inReplyTo: "ann-1",
               rect: [20, 20, 40, 40]});
    publish(this);
  )JS");
  WaitForUpload(kBob, "bob-1");
  Run(kCy.name, "join(this);");
  WaitForFeeds(kCy.name, {&kAnn, &kBob});
  Run(kCy.name, R"JS(
    add(this, {type: "Text", page: 0, name: "cy-1", contents: "From Cy", rect: [50, 50, 70, 70]});
    add(this, {type: "Text", page: 0, name: "cy-2", inReplyTo: "ann-1", state: "Accepted",
               stateModel: "Review", rect: [20, 20, 40, 40]});
    publish(this);
  )JS");
  WaitForUpload(kCy, "cy-2");
  WaitForFeeds(kAnn.name, {&kBob, &kCy});
  WaitForFeeds(kCy.name, {&kAnn, &kBob});
  const std::vector<std::string> annBefore = Shown(kAnn.name);
  const std::vector<std::string> cyBefore = Shown(kCy.name);
  ASSERT_EQ(annBefore, cyBefore);
  ASSERT_EQ(annBefore.size(), 5u) << ::testing::PrintToString(annBefore);
  const std::string honestBob = ServerFeed(kBob);

  // Bob's feed now claims the others' comments in every way it can.
  const std::string later = "date=\"D:20310101000000Z\"", earlier = "date=\"D:20010101000000Z\"";
  WriteFeed(
      kBob,
      FeedWith(
          kBob,
          // Ann's note, in Ann's name, later and earlier, by guid and title too.
          Item("text", Label(kAnn), "name=\"ann-1\" page=\"0\" " + later, "Forged later", "ann-1") +
              Item("text", Label(kAnn), "name=\"ann-1\" page=\"0\" " + earlier, "Forged earlier") +
              // Ann's square taken over in Bob's own name.
              Item("square", Label(kBob), "name=\"ann-2\" page=\"1\" " + earlier, "Bob took it") +
              // Cy's note and Cy's state changed.
              Item("text", Label(kCy), "name=\"cy-1\" page=\"0\" " + later, "Forged Cy") +
              Item("text", Label(kBob),
                   "name=\"cy-2\" page=\"0\" inreplyto=\"ann-1\" state=\"Rejected\" "
                   "statemodel=\"Review\" " +
                       later,
                   "") +
              // New comments and states in the others' names.
              Item("text", Label(kCy),
                   "name=\"bob-x\" page=\"0\" inreplyto=\"ann-1\" state=\"Rejected\" "
                   "statemodel=\"Review\" " +
                       later,
                   "Rejected, says Cy") +
              Item("text", Label(kAnn), "name=\"ann-9\" page=\"0\" " + later,
                   "Ann never said this") +
              // Bob's own state on Ann's note: his, and it counts.
              Item("text", Label(kBob),
                   "name=\"bob-2\" page=\"0\" inreplyto=\"ann-1\" state=\"Rejected\" "
                   "statemodel=\"Review\" " +
                       later,
                   "Rejected by Bob")));

  std::vector<std::string> expected = annBefore;
  expected.push_back("bob-2=Bob/Rejected^ann-1:Rejected by Bob");
  std::sort(expected.begin(), expected.end());
  for (const User* honest : {&kAnn, &kCy}) {
    WaitForFeeds(honest->name, {&kBob});
    EXPECT_EQ(Shown(honest->name), expected) << honest->name;
    const std::string log = WarningLog(honest->name);
    for (const char* named : {"\"ann-1\" on page 1", "\"ann-2\" on page 2", "\"cy-1\" on page 1",
                              "\"cy-2\" on page 1", "\"bob-x\" on page 1", "\"ann-9\" on page 1"})
      EXPECT_NE(log.find(std::string("comment ") + named + " of " + folderURL_ + FeedName(kBob)),
                std::string::npos)
          << honest->name << " was not told of " << named << ":\n"
          << log;
    EXPECT_EQ(log.find("\"bob-2\""), std::string::npos) << log;
  }

  // Dan joins now. Ann's feed and Bob's each carry "ann-1" and "ann-2"
  // signed by their own reviewer, whichever Dan's program reads first: he
  // cannot know which came first, and keeps both, one under a local name.
  {
    const fs::path config = folder_ / "dan" / "config" / "verdant";
    fs::create_directories(config);
    std::ofstream(config / "preferences")
        << "verdant-cabinet 1\ncabinet \"Identity\" {\n  string \"field0\" \"dan\"\n"
        << "  string \"field1\" \"" << kDan.name << "\"\n  string \"field3\" \"" << kDan.email
        << "\"\n}\n";
  }
  // Dan's synchronizer ends with the test, as the others' do in TearDown.
  const struct AtEnd {
    std::function<void()> run;
    ~AtEnd() { run(); }
  } stopDans{[this] {
    Become(kDan.name);
    std::ifstream lock(vidadi::SynchronizerLockPath());
    pid_t pid = -1;
    if (lock >> pid && pid > 0 && kill(pid, SIGTERM) == 0) WaitUntilGone(pid);
  }};
  Run(kDan.name, "join(this);");
  WaitForFeeds(kDan.name, {&kAnn, &kBob, &kCy});
  const std::vector<std::string> dan = Shown(kDan.name);
  const std::multiset<std::string> danSaid = Said(dan);
  for (const std::string& honest : Said(expected))
    EXPECT_EQ(danSaid.count(honest), Said(expected).count(honest))
        << "Dan lacks " << honest << ":\n"
        << ::testing::PrintToString(dan);
  // What Bob signed himself is his, under a name of Dan's own where it
  // clashes; what he put in the others' names stays out.
  EXPECT_EQ(danSaid.count("Bob:Bob took it"), 1u) << ::testing::PrintToString(dan);
  for (const char* forged : {"Forged", "Ann never said", "says Cy"})
    for (const std::string& line : dan) EXPECT_EQ(line.find(forged), std::string::npos) << line;
  const std::string danLog = WarningLog(kDan.name);
  EXPECT_NE(danLog.find("it is kept under the name \"ann-"), std::string::npos) << danLog;
  // Whichever feed his program read first, the initiator keeps her name, as she does for
  // every other joiner; Bob's square goes by a name of its feed.
  EXPECT_NE(std::find(dan.begin(), dan.end(), "ann-2=Ann:Ann's square"), dan.end())
      << ::testing::PrintToString(dan);
  EXPECT_NE(std::find(dan.begin(), dan.end(),
                      "ann-2@" + FeedName(kBob).substr(0, FeedName(kBob).size() - 4) +
                          "=Bob:Bob took it"),
            dan.end())
      << ::testing::PrintToString(dan);
  // The names he took stay his in a later run.
  EXPECT_EQ(Shown(kDan.name), dan);
  // Their next publish carries their own comments, as they made them.
  Run(kAnn.name, R"JS(
    add(this, {type: "Text", page: 1, name: "ann-3", contents: "More", rect: [5, 5, 25, 25]});
    publish(this);
  )JS");
  Run(kCy.name, R"JS(
    add(this, {type: "Text", page: 1, name: "cy-3", contents: "More", rect: [5, 5, 25, 25]});
    publish(this);
  )JS");
  WaitForUpload(kAnn, "ann-3");
  WaitForUpload(kCy, "cy-3");
  for (const User* honest : {&kAnn, &kCy}) {
    const std::string feed = ServerFeed(*honest);
    for (const char* forged : {"Forged", "Bob took it", "Rejected", "never said", "bob-"})
      EXPECT_EQ(feed.find(forged), std::string::npos) << honest->email << ": " << forged;
  }
  EXPECT_NE(ServerFeed(kAnn).find("From Ann"), std::string::npos);
  EXPECT_NE(ServerFeed(kCy).find("Accepted"), std::string::npos);

  // Bob's feed drops the forged items and his own reply: only his reply
  // goes; what he claimed of the others stays theirs.
  WriteFeed(kBob, honestBob);
  WaitForFeeds(kBob.name, {&kBob});
  Run(kBob.name, R"JS(
    this.getAnnot(0, "bob-1").destroy();
    publish(this);
  )JS");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (ServerFeed(kBob).find("bob-1") != std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(ServerFeed(kBob).find("bob-1"), std::string::npos) << ServerFeed(kBob);
  for (const User* honest : {&kAnn, &kCy}) {
    WaitForFeeds(honest->name, {&kAnn, &kBob, &kCy});
    std::vector<std::string> want;
    for (const std::string& line : annBefore)
      if (line != "bob-1=Bob^ann-1:Agreed") want.push_back(line);
    for (const char* mine : {"ann-3=Ann:More", "cy-3=Cy:More"}) want.push_back(mine);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Shown(honest->name), want) << honest->name;
  }
}

TEST_F(FeedOwnership, ItemsAReaderCannotTakeKeepTheCommentsAsTheyWereAndAreNamed) {
  std::string why;
  const auto apache = DavServer(why);
  if (!apache) VIDADI_PEER_MISSING(why);
  Run(kAnn.name, R"JS(
    console.log(ANSendForSharedReview(this, FOLDER, "R-1"));
    add(this, {type: "Text", page: 0, name: "ann-1", contents: "Shape", rect: [20, 20, 40, 40]});
    add(this, {type: "Text", page: 0, name: "ann-2", contents: "Damaged", rect: [50, 50, 70, 70]});
    add(this, {type: "Text", page: 1, name: "ann-3", contents: "Plain", rect: [5, 5, 25, 25]});
    publish(this);
  )JS");
  WaitForUpload(kAnn, "ann-3");
  // Bob keeps his document: the comments he has are there when he opens it.
  keepsDocument_.insert("bob");
  Run(kBob.name, "join(this);");
  WaitForFeeds(kBob.name, {&kAnn});
  Run(kBob.name, "publish(this);");
  // Ann publishes again later: her feed is dated after her first comments.
  std::this_thread::sleep_for(std::chrono::seconds(1));  // a feed's date has whole seconds
  Run(kAnn.name, R"JS(
    add(this, {type: "Text", page: 1, name: "ann-4", contents: "Later", rect: [5, 5, 25, 25]});
    publish(this);
  )JS");
  WaitForUpload(kAnn, "ann-4");
  WaitForFeeds(kBob.name, {&kAnn});
  Run(kBob.name, "publish(this);");
  const std::vector<std::string> before = Shown(kBob.name);
  ASSERT_EQ(before.size(), 4u) << ::testing::PrintToString(before);

  // A later version of Ann's program writes ann-1 in a shape this one does
  // not know and ann-2 with a text it cannot read, and adds comments for
  // pages the document lacks.
  std::string feed = ServerFeed(kAnn);
  const auto element = [&](const std::string& name) {
    const auto at = feed.find("name=\"" + name + "\"");
    EXPECT_NE(at, std::string::npos) << name << " not in\n" << feed;
    return feed.rfind("<", at);
  };
  const auto shape = element("ann-1");
  ASSERT_EQ(feed.compare(shape, 7, "<m:text"), 0) << feed.substr(shape, 40);
  feed.replace(shape, 7, "<m:projection");
  const auto closing = feed.find("</m:text>", shape);
  if (closing != std::string::npos && closing < feed.find("</item>", shape))
    feed.replace(closing, 9, "</m:projection>");
  // ann-2 without the page it is on: no comment this program can place.
  const auto damaged = feed.find("page=\"0\"", element("ann-2"));
  feed.erase(damaged, 9);
  feed.insert(feed.rfind("</channel>"),
              Item("text", Label(kAnn), "name=\"far\" page=\"99999\"", "Far") +
                  Item("text", Label(kAnn), "name=\"before\" page=\"-1\"", "Before"));
  WriteFeed(kAnn, feed);
  WaitForFeeds(kBob.name, {&kAnn});
  // His next check and publish keeps what he had of Ann's.
  Run(kBob.name, "publish(this);");
  EXPECT_EQ(Shown(kBob.name), before);
  const std::string log = WarningLog(kBob.name);
  for (const char* named : {"comment \"ann-1\" on page 1", "comment \"far\" on page 100000",
                            "comment \"before\" on page 0"})
    EXPECT_NE(log.find(std::string(named) + " of " + folderURL_ + FeedName(kAnn)),
              std::string::npos)
        << named << " is not named:\n"
        << log;
  EXPECT_NE(log.find("is not one this program knows"), std::string::npos) << log;
  EXPECT_NE(log.find("it cannot be read: it gives no page"), std::string::npos) << log;
  EXPECT_NE(log.find("has no page 100000"), std::string::npos) << log;
  // Bob's publish leaves Ann's comments to Ann.
  Run(kBob.name, R"JS(
    add(this, {type: "Text", page: 0, name: "bob-1", contents: "Seen", rect: [5, 5, 25, 25]});
    publish(this);
  )JS");
  WaitForUpload(kBob, "bob-1");
  EXPECT_EQ(ServerFeed(kBob).find("ann-"), std::string::npos) << ServerFeed(kBob);
}

}  // namespace
}  // namespace verdant::e2e
