// A browser-based review from start to end among three people, each a run
// of the program of their own (their own config, data, cache and runtime
// folders), against a real Apache WebDAV server: the initiator starts the
// review through the wizard's steps (the copy uploaded with its script, her
// record), its comments kept in a WebDAV folder; one reviewer opens the address in the external
// window (a private copy), the other opens it in the window (a web document); each comments and
// publishes, the second answers the first's note and accepts it, and each sees the other's
// comments, replies and states, equal property by property as independent readers see them in
// saved copies. No one's program writes another's settings or caches. The initiator's tracker
// lists the review at its address.
//
// Each person is this test program run again as that person (the role
// test below), with the real host and plug-in, driven as a user drives
// them: the review's menu commands, its store, its windows.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/app/online_document.h"
#include "host/bars/menus/host_commands.h"
#include "host/desktop/window_mode.h"
#include "host/document/model/model_document.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "review/browser/browser_review_start.h"
#include "review/collab/collab_mgr.h"
#include "review/invite/browser_review_opening.h"
#include "review/store/fs_comment_store.h"
#include "review/tracker/review_sources.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/apache_server.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/peer_process.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::PumpUntil;

// What the parent hands a person's run.
constexpr const char* kRoleVar = "VIDADI_BBR_ROLE";
constexpr const char* kAddressVar = "VIDADI_BBR_ADDRESS";
constexpr const char* kStoreVar = "VIDADI_BBR_STORE";
constexpr const char* kOutVar = "VIDADI_BBR_OUT";
constexpr const char* kInitiatorMail = "ann@example.org";

struct Person {
  const char* role;
  const char* name;
  const char* email;
};
constexpr Person kAnn{"initiator", "Ann", kInitiatorMail};
constexpr Person kBob{"external", "Bob", "bob@example.org"};
constexpr Person kCat{"window", "Cat", "cat@example.org"};

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// ---- what a person's run does ----

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

/// A note as the person places it; the program signs it with the name the
/// review knows the person by.
void AddNote(PDDoc doc, const std::string& name, const std::string& author, double x) {
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Text"));
  props.EntryByAtom(A("page")) = CAgg(0);
  props.EntryByAtom(A("name")) = CAgg(CHostText(name.c_str(), HostTextForm::kPDFText));
  CVXCollabMgr::Get()->ApplyAuthorDefault(doc, props);  // as the note tool signs it
  const std::string text = author + " thinks the plan holds.";
  props.EntryByAtom(A("contents")) = CAgg(CHostText(text.c_str(), HostTextForm::kPDFText));
  CAgg rect;
  for (const double v : {x, 600.0, x + 20, 620.0}) rect.AsArray().PushBack(CAgg(v));
  props.EntryByAtom(A("rect")) = rect;
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp), nullptr);
}

void SaveCopyOf(PDDoc doc, const fs::path& target) {
  const PDDocSaveParams params{sizeof(PDDocSaveParams), kPDSaveCopy, target.c_str()};
  gHost.pdModel->SaveDocWithParams(doc, &params);
}

/// A reply to `parent` as the person types it in the note's thread, or with
/// `state`, the person's review state of it.
void AddReply(PDDoc doc, const std::string& name, const std::string& parent,
              const std::string& contents, const std::string& state) {
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Text"));
  props.EntryByAtom(A("page")) = CAgg(0);
  props.EntryByAtom(A("name")) = CAgg(CHostText(name.c_str(), HostTextForm::kPDFText));
  props.EntryByAtom(A("inReplyTo")) = CAgg(CHostText(parent.c_str(), HostTextForm::kPDFText));
  CVXCollabMgr::Get()->ApplyAuthorDefault(doc, props);
  props.EntryByAtom(A("contents")) = CAgg(CHostText(contents.c_str(), HostTextForm::kPDFText));
  if (!state.empty()) {
    props.EntryByAtom(A("state")) = CAgg(CHostText(state.c_str(), HostTextForm::kPDFText));
    props.EntryByAtom(A("stateModel")) = CAgg(CHostText("Review", HostTextForm::kPDFText));
  }
  CAgg rect;
  for (const double v : {300.0, 600.0, 320.0, 620.0}) rect.AsArray().PushBack(CAgg(v));
  props.EntryByAtom(A("rect")) = rect;
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp), nullptr);
}

bool HasNote(PDDoc doc, const std::string& name) {
  return gHost.pdModel->FindAnnotByName(doc, 0, name.c_str(), name.size()) != nullptr;
}

/// A reviewer's run: the address opened (in the external window or the
/// window), the review recorded there with its store, the others'
/// comments in, one note of the reviewer's own published; then a saved
/// copy of what the reviewer sees.
void ActAsReviewer(verdant::testing::ViewerDriver& viewer, const std::string& role,
                   const std::string& author) {
  const std::string address = Env(kAddressVar);
  const fs::path out = Env(kOutVar);
  std::optional<verdant::OnlineDocument> online;
  PDDoc doc = nullptr;
  if (role == kBob.role) {
    // As `verdant --external-window URL` shows it: a private copy.
    verdant::SetWindowMode(verdant::WindowMode::kExternalWindow);
    online.emplace(address);
    ASSERT_TRUE(online->failure().empty()) << online->failure();
    doc = viewer.Open(online->path()).document()->doc();
  } else {
    doc = viewer.Open(address).document()->doc();  // File ▸ Open of the address
  }
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  ASSERT_TRUE(PumpUntil([&] { return registry.FindWorkflowInfo(doc, false) != nullptr; }, 30))
      << author << ": the copy recorded no review";
  const CWorkflowInfo& record = *registry.FindWorkflowInfo(doc, false);
  EXPECT_EQ(record.GetWorkflowType(), WorkflowType::kBrowser);
  EXPECT_EQ(record.GetString("remoteURL").value_or(""), address);
  EXPECT_EQ(record.GetString("from").value_or(""), kInitiatorMail);
  ASSERT_TRUE(PumpUntil([&] { return CVXCollabMgr::Get()->HasStoreForDoc(doc); }, 30))
      << author << ": no store";
  // The store reads its folder in the background, the window going on.
  const auto exchanged = [&] { return !FSVidadItore::WorkUnderWay(doc); };
  ASSERT_TRUE(PumpUntil(exchanged, 30)) << author << ": the store's first reading never ended";
  // What came in with the store: the notes published before this run.
  std::string seen;
  for (const Person* other : {&kBob, &kCat})
    if (HasNote(doc, std::string(other->role) + "-note")) seen += std::string(other->role) + " ";
  std::ofstream(out / (role + ".seen")) << seen;
  bool added = false;
  if (!HasNote(doc, role + "-note")) {
    AddNote(doc, role + "-note", author, role == kBob.role ? 100 : 200);
    added = true;
  }
  // Cat answers Bob's note and accepts it.
  if (role == kCat.role && HasNote(doc, "external-note") && !HasNote(doc, "window-reply")) {
    AddReply(doc, "window-reply", "external-note", "Cat agrees.", "");
    AddReply(doc, "window-state", "external-note", "", "Accepted");
    added = true;
  }
  if (added) {
    ASSERT_EQ(verdant::RunNamedCommand("Vidadi:TextEditMenu:SendComments"),
              verdant::CommandOutcome::kRan);
    ASSERT_TRUE(PumpUntil(exchanged, 30)) << author << ": sending never ended";
  }
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:TextEditMenu:GetLatestComments"),
            verdant::CommandOutcome::kRan);
  ASSERT_TRUE(PumpUntil(exchanged, 30)) << author << ": getting the latest never ended";
  SaveCopyOf(doc, out / (role + ".pdf"));
}

/// The initiator's runs: first the review started through the steps the
/// Browser-Based Review wizard takes (the copy uploaded with its script,
/// her record of the review); at the end, the review as her tracker lists it.
void ActAsInitiator(verdant::testing::ViewerDriver& viewer) {
  const fs::path out = Env(kOutVar);
  if (!fs::exists(out / "address.txt")) {
    verdant::testing::SamplePdfs samples;
    const fs::path plan = out / "plan.pdf";
    fs::copy_file(samples.WithPages(1), plan);
    const PDDoc doc = viewer.Open(plan.string()).document()->doc();
    const BrowserReviewStore store{"DAVFDF", Env(kStoreVar)};
    const BrowserReviewInvitees invitees{std::string(kBob.email) + ";" + kCat.email, ""};
    BeginBrowserReviewStart();
    const std::string address = UploadBrowserReviewCopy(doc, Env(kAddressVar), store, invitees);
    RecordInitiatorReview(doc, address, store, invitees);
    EndBrowserReviewStart();
    // Her document is as she left it: closing it asks nothing.
    EXPECT_EQ(gHost.pdModel->DocFlags(doc) & kPDDocNeedsSave, 0U) << "the start marked it changed";
    std::ofstream(out / "address.txt") << address;
    return;
  }
  // Her tracker's reviews: the browser review, at its address.
  std::string listed;
  CWorkflowMgr::GetInstance().EnumWorkflows([&](CWorkflowInfo& record) {
    if (record.GetWorkflowType() == WorkflowType::kBrowser)
      listed += record.GetString("remoteURL").value_or("") + " " +
                std::to_string(record.GetDirection()) + "\n";
    return true;
  });
  std::ofstream(out / "tracker.txt") << listed;
}

TEST(BrowserReviewPerson, DISABLED_Acts) {
  const std::string role = Env(kRoleVar);
  ASSERT_FALSE(role.empty()) << "run by BrowserReview.ThreePeople only";
  verdant::testing::ViewerDriver viewer;
  const Person& who = role == kAnn.role ? kAnn : role == kBob.role ? kBob : kCat;
  // Each person's own login name, which names their file in the comment folder.
  gHost.verdView->SetIdentityField(0, CHostText(who.role, HostTextForm::kPDFText).get());
  gHost.verdView->SetIdentityField(1, CHostText(who.name, HostTextForm::kPDFText).get());
  gHost.verdView->SetIdentityField(3, CHostText(who.email, HostTextForm::kPDFText).get());
  // Questions before an upload are answered yes; what the person was told
  // is kept for the test to read.
  const fs::path told = fs::path(Env(kOutVar)) / (role + ".told");
  verdant::SetAlertPresenter([&told](verdant::AlertRequest& request) {
    std::ofstream(told, std::ios::app) << request.message << "\n";
    return request.buttons.front().first;
  });
  if (role == kAnn.role)
    ActAsInitiator(viewer);
  else
    ActAsReviewer(viewer, role, who.name);
  verdant::SetAlertPresenter(nullptr);
}

// ---- the three people, as the test runs them ----

/// The comments of a saved file by their name (/NM): each one's
/// properties as qpdf reads them, without what ties it to its file.
std::map<std::string, std::map<std::string, std::string>> CommentsOf(const fs::path& file) {
  std::map<std::string, std::map<std::string, std::string>> comments;
  QPDF pdf;
  pdf.processFile(file.c_str());
  for (QPDFObjectHandle page : pdf.getAllPages()) {
    QPDFObjectHandle annots = page.getKey("/Annots");
    if (!annots.isArray()) continue;
    std::set<QPDFObjGen> onPage;
    for (QPDFObjectHandle annot : annots.aitems()) onPage.insert(annot.getObjGen());
    for (QPDFObjectHandle annot : annots.aitems()) {
      if (!annot.getKey("/NM").isString()) continue;
      std::map<std::string, std::string>& props = comments[annot.getKey("/NM").getUTF8Value()];
      for (const std::string& key : annot.getKeys()) {
        if (key == "/P" || key == "/Popup" || key == "/Parent" || key == "/AP") continue;
        // A reply answers a comment of its page, which has a name of its own.
        QPDFObjectHandle value = annot.getKey(key);
        props[key] = key == "/IRT" && value.getKey("/NM").isString()
                         ? "reply to " + value.getKey("/NM").getUTF8Value() +
                               (onPage.contains(value.getObjGen()) ? "" : ", which is on no page")
                         : value.unparseResolved();
      }
    }
  }
  return comments;
}

class BrowserReview : public ::testing::Test {
 protected:
  void SetUp() override { root_ = verdant::testing::MakeFreshTempFolder("vidadi-bbr-"); }
  void TearDown() override {
    verdant::testing::StopSynchronizersIn(root_);
    fs::remove_all(root_);
  }

  /// The files of everyone's settings and caches but `who`'s, with their bytes.
  std::map<fs::path, std::string> OthersFiles(const Person& who) const {
    std::map<fs::path, std::string> files;
    for (const Person* other : {&kAnn, &kBob, &kCat}) {
      if (other == &who) continue;
      for (const char* part : {"config", "cache"}) {
        std::error_code none;
        for (const auto& entry : fs::recursive_directory_iterator(root_ / other->role / part, none))
          if (entry.is_regular_file()) files[entry.path()] = FileBytes(entry.path());
      }
    }
    return files;
  }

  /// One run of the program as `who`, in that person's own folders; no
  /// one else's settings or caches change meanwhile.
  void RunAs(const Person& who, const std::string& address, const std::string& store) {
    const auto before = OthersFiles(who);
    RunOnlyAs(who, address, store);
    EXPECT_TRUE(OthersFiles(who) == before) << who.role << "'s program wrote another's file";
  }

  void RunOnlyAs(const Person& who, const std::string& address, const std::string& store) {
    const fs::path home = root_ / who.role;
    for (const char* sub : {"config", "data", "cache", "run"}) fs::create_directories(home / sub);
    fs::permissions(home / "run", fs::perms::owner_all);
    fs::create_directories(root_ / "out");
    const std::vector<std::pair<const char*, std::string>> vars{
        {"XDG_CONFIG_HOME", (home / "config").string()},
        {"XDG_DATA_HOME", (home / "data").string()},
        {"XDG_CACHE_HOME", (home / "cache").string()},
        {"XDG_RUNTIME_DIR", (home / "run").string()},
        {"HOME", home.string()},
        {"QT_QPA_PLATFORM", "offscreen"},
        {kRoleVar, who.role},
        {kAddressVar, address},
        {kStoreVar, store},
        {kOutVar, (root_ / "out").string()}};
    std::map<std::string, std::optional<std::string>> saved;
    for (const auto& [name, value] : vars) {
      const char* old = std::getenv(name);
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
      setenv(name, value.c_str(), 1);
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const fs::path log = root_ / (std::string(who.role) + ".log");
    std::string why;
    const pid_t pid =
        verdant::testing::StartPeerProcess(self,
                                           {self, "--gtest_also_run_disabled_tests",
                                            "--gtest_filter=BrowserReviewPerson.DISABLED_Acts"},
                                           log.string(), -1, -1, why);
    for (const auto& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    ASSERT_GT(pid, 0) << why;
    int status = -1;
    for (int i = 0; i < 1200 && waitpid(pid, &status, WNOHANG) != pid; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!WIFEXITED(status)) verdant::testing::StopPeerProcess(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << who.role << "'s run failed:\n"
                                                               << FileBytes(log);
  }

  fs::path root_;
};

TEST_F(BrowserReview, ThreePeopleReviewOneWebDocument) {
  std::string why;
  const auto apache = verdant::testing::ApacheServer::StartDavFolder("reviews", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  // The document and its comments in one WebDAV folder each.
  const std::string folder = apache->Url("/reviews/");
  const std::string store = apache->Url("/reviews/comments/");

  // Ann starts the review: the copy goes to the folder.
  RunAs(kAnn, folder, store);
  if (HasFatalFailure()) return;
  const std::string address = FileBytes(root_ / "out" / "address.txt");
  EXPECT_EQ(address, folder + "plan.pdf");
  // Nothing was at the address before the upload, which is no failure to tell.
  EXPECT_EQ(FileBytes(root_ / "out" / "initiator.told").find("not found"), std::string::npos)
      << FileBytes(root_ / "out" / "initiator.told");

  // Bob first, then Cat, then Bob again: each sees what the other published.
  RunAs(kBob, address, store);
  if (HasFatalFailure()) return;
  EXPECT_EQ(FileBytes(root_ / "out" / "external.seen"), "") << "nothing published yet";
  RunAs(kCat, address, store);
  if (HasFatalFailure()) return;
  EXPECT_EQ(FileBytes(root_ / "out" / "window.seen"), "external ") << "Bob's note came in";
  RunAs(kBob, address, store);
  if (HasFatalFailure()) return;
  EXPECT_EQ(FileBytes(root_ / "out" / "external.seen"), "external window ")
      << "Bob's own note and Cat's came in";

  const auto bob = CommentsOf(root_ / "out" / "external.pdf");
  const auto cat = CommentsOf(root_ / "out" / "window.pdf");
  const char* const everyone[] = {"external-note", "window-note", "window-reply", "window-state"};
  for (const char* name : everyone) {
    ASSERT_TRUE(bob.contains(name)) << "Bob lacks " << name;
    ASSERT_TRUE(cat.contains(name)) << "Cat lacks " << name;
  }
  EXPECT_EQ(bob.size(), cat.size());
  EXPECT_EQ(bob.at("window-reply").at("/IRT"), "reply to external-note");
  EXPECT_EQ(bob.at("window-state").at("/IRT"), "reply to external-note");
  EXPECT_EQ(bob.at("window-state").at("/State"), "(Accepted)");
  for (const char* name : everyone) {
    const auto& seenByBob = bob.at(name);
    const auto& seenByCat = cat.at(name);
    for (const auto& [key, value] : seenByBob) {
      ASSERT_TRUE(seenByCat.contains(key)) << name << " lacks " << key << " for Cat";
      EXPECT_EQ(seenByCat.at(key), value) << name << " " << key;
    }
    EXPECT_EQ(seenByBob.size(), seenByCat.size()) << name;
  }
  EXPECT_NE(bob.at("window-note").at("/T").find(kCat.role), std::string::npos)
      << "signed with Cat's login name";

  // Ann's tracker lists the review at its address.
  RunAs(kAnn, address, store);
  EXPECT_EQ(FileBytes(root_ / "out" / "tracker.txt"), address + " 0\n") << "hers, at the address";
  // The comments are in the WebDAV folder, one file each.
  for (const char* file : {"external.fdf", "window.fdf"})
    EXPECT_TRUE(fs::exists(apache->root() / "htdocs" / "reviews" / "comments" / file)) << file;
}

}  // namespace
}  // namespace vidadi
