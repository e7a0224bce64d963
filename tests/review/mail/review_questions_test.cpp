// The questions a review asks its user in the real window: before the
// user's comment changes go to a review's folder, and after a reviewer
// changed someone else's comment in an e-mail review.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "host/bars/menus/host_commands.h"
#include "host/comments/context/rich_alert_dialog.h"
#include "host/console/console_dock.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "review/collab/script_store.h"
#include "review/mail/email_collision_warning.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
CAgg Text(const char* text) { return CAgg(CHostText(text, HostTextForm::kPDFText)); }

/// Every modal question that shows is counted and answered: a message box
/// with the button of `label` (its box ticked when `tick`), any other
/// dialog with its accepting button.
class Answers {
 public:
  // Questions arrive by two roads: alerts come straight to the presenter, which answers by
  // returning a button number, while Qt dialogs are found by the repeating timer. Both lambdas
  // hold `this`, so the object has to stay where it was built.
  Answers() {
    verdant::SetAlertPresenter([this](verdant::AlertRequest& request) {
      ++asked;
      lastText = QString::fromStdString(request.message);
      if (tick_ && request.checkBoxShown) request.checked = true;
      // Buttons are pairs of number and text, and the number is what the caller gets back. A label
      // that none of them carries falls through to the first button, so a question is answered in
      // any case.
      for (const auto& [number, text] : request.buttons)
        if (QString::fromStdString(text) == label_) return number;
      return request.buttons.front().first;
    });
    // A modal dialog runs its own event loop, and the timer goes on firing inside it. That is how
    // a command that blocks on its question still gets an answer from the same thread.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    // VIDADI_ANSWER_DELAY_MS leaves each question up that long, to be looked at.
    const char* delay = std::getenv("VIDADI_ANSWER_DELAY_MS");
    timer_.start(delay != nullptr ? std::atoi(delay) : 30);
  }
  // The presenter's lambda points at this object, so it has to go before the object does.
  ~Answers() { verdant::SetAlertPresenter(nullptr); }
  // Holds for all later questions until the next call. It leaves `asked` alone, so a test zeroes
  // that count itself.
  void Take(QString label, bool tick) {
    label_ = std::move(label);
    tick_ = tick;
  }
  int asked = 0;
  // Set by alerts and message boxes; another kind of dialog is counted but leaves the earlier text
  // here.
  QString lastText;

 private:
  void Answer() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    // Counted once per timer tick that finds a dialog, before it is answered. The count equals the
    // number of questions because the click closes the dialog ahead of the next tick.
    ++asked;
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      lastText = box->text();
      if (tick_ && box->checkBox() != nullptr) box->checkBox()->setChecked(true);
      // Button texts may carry an ampersand for the keyboard shortcut, so "&Send" is compared as
      // "Send".
      for (QAbstractButton* button : box->buttons())
        if (button->text().remove('&') == label_) return button->click();
      return box->buttons().front()->click();
    }
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (buttons == nullptr || buttons->buttons().isEmpty()) return dialog->accept();
    // Goes by role rather than text, since these dialogs name their accepting button as they like.
    // Without an accepting role the first button is taken.
    for (QAbstractButton* button : buttons->buttons())
      if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) return button->click();
    buttons->buttons().front()->click();
  }

  QTimer timer_;
  QString label_;
  bool tick_ = false;
};

TEST(CommentChange, OnlyTheDateAndOnePopupEntryAreHarmless) {
  verdant::testing::ViewerDriver viewer;
  struct Case {
    std::vector<const char*> changed;
    bool harmless;
  };
  // The date never counts against a change, and one pop-up entry is let through: "modDate" with
  // "popupRect" is harmless, "popupRect" with "popupOpen" is not. "contents" is harmful with or
  // without the date.
  for (const Case& c : {Case{{"modDate"}, true}, Case{{"modDate", "popupRect"}, true},
                        Case{{"popupOpen"}, true}, Case{{"popupRect", "popupOpen"}, false},
                        Case{{"modDate", "contents"}, false}, Case{{"contents"}, false}}) {
    CAgg props;
    props.AsAtomDict();
    for (const char* key : c.changed) props.EntryByAtom(A(key)) = Text("new");
    // With no earlier state given, each entry present counts as changed, so the keys alone decide
    // here.
    EXPECT_EQ(IsHarmlessCommentChange(&props, nullptr), c.harmless) << c.changed.back();
  }
  // Entries that stayed as they were are no change.
  CAgg before, after;
  before.AsAtomDict();
  after.AsAtomDict();
  before.EntryByAtom(A("contents")) = Text("same");
  after.EntryByAtom(A("contents")) = Text("same");
  after.EntryByAtom(A("popupRect")) = Text("moved");
  // Without `before`, the unchanged "contents" counts as a change and the answer is false. With
  // it, "contents" is equal on both sides and drops out, which leaves "popupRect" alone, so the
  // answer is true.
  EXPECT_FALSE(IsHarmlessCommentChange(&after, nullptr));
  EXPECT_TRUE(IsHarmlessCommentChange(&after, &before));
}

TEST(ReviewQuestions, ChangingAnotherReviewersCommentWarnsOncePerStep) {
  // Declared ahead of the viewer, so that it is destroyed after it and the viewer's whole life
  // falls within these folders.
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::ViewerDriver viewer;
  verdant::InstallRichAlertDialog();
  verdant::testing::SamplePdfs samples;
  const PDDoc doc = viewer.Open(samples.WithPages(1)).document()->doc();
  CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
  info.SetWorkflowType(WorkflowType::kEmail);
  info.SetInt("direction", 1);
  // The user's name is asked of the manager rather than written out, so that `mine` has the user
  // as its author whatever the machine's login is.
  const CHostText me = CVXCollabMgr::Get()->GetUserName(doc);

  // Uses EXPECT because the lambda returns a value, and ASSERT works only where the return type is
  // void. The caller therefore checks both pointers before going on.
  const auto note = [&](const CHostText& author) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Text"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("author")) = CAgg(author);
    props.EntryByAtom(A("contents")) = Text("first");
    CPDAnnot* made = AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp);
    EXPECT_NE(made, nullptr);
    return made;
  };
  CPDAnnot* anns = note(CHostText("Ann", HostTextForm::kPDFText));
  CPDAnnot* mine = note(me);
  ASSERT_TRUE(anns != nullptr && mine != nullptr);

  // Created after both notes, so making them is not part of any count. No label is chosen, because
  // only the number of questions matters here.
  Answers answers;
  const auto changeTo = [&](CPDAnnot* annot, const char* key, CAgg value) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A(key)) = std::move(value);
    annot->SetProperties(props, AnnotChange::kRecordAndStamp);
  };
  const auto change = [&](CPDAnnot* annot, const char* key, const char* text) {
    changeTo(annot, key, Text(text));
  };
  // Zeroes the count and then runs the event loop for 800 ms, some 26 ticks of the 30 ms timer.
  // What it returns is the number of questions that came up during that wait.
  const auto warnings = [&] {
    answers.asked = 0;
    QTest::qWait(800);  // the warning waits for an idle turn
    return answers.asked;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    int warnings;
  };
  // The steps run in order on the same two comments. The pop-up step changes one pop-up entry and
  // so is harmless, which is why it expects no warning although the comment is Ann's.
  const Step steps[] = {
      {"own comment", [&] { change(mine, "contents", "mine, changed"); }, 0},
      {"another's pop-up moved", [&] { changeTo(anns, "popupOpen", CAgg(true)); }, 0},
      {"another's text", [&] { change(anns, "contents", "changed by me"); }, 1},
      {"three changes in one step",
       [&] {
         // The batch makes one step of the three changes, so one warning is expected and not
         // three.
         AnnotFactory()->BeginBatch(doc);
         for (const char* text : {"a", "b", "c"}) change(anns, "contents", text);
         AnnotFactory()->EndBatch(doc, nullptr, nullptr, false);
       },
       1},
  };
  for (const Step& step : steps) {
    answers.asked = 0;
    step.act();
    EXPECT_EQ(warnings(), step.warnings) << step.what;
  }
  EXPECT_TRUE(viewer.failures().empty());
}

// The three sends build on each other: the cancelled one leaves the comment unsent for the second,
// and the box ticked in the second is what keeps the third silent.
TEST(ReviewQuestions, SendingAFolderReviewsCommentsAsksFirstUnlessToldNotTo) {
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  const fs::path plan = folders.path() / "plan.pdf";
  fs::copy_file(samples.WithPages(1), plan);
  const fs::path folder = folders.path() / "review";
  fs::create_directories(folder);
  verdant::ViewerWindow& window = viewer.Open(plan.string());
  const PDDoc doc = window.document()->doc();
  // A folder review: the document's own folder store, bound as the manager
  // binds a document's "collabStore".
  ASSERT_TRUE(window.console()->Run(
      "this.collabStore = new FSVidadItore(this, 'Bob', '" + folder.string() + "');\n", "review"))
      << window.console()->output().toStdString();
  // Fetches the store object that the console script made, so that the native store can wrap it.
  // The key and value handles are released only after the store has been given the object.
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTObject docObject = qs.DocScriptObject(doc);
  const QSHFTContext engine = qs.GetEngine(docObject);
  const QSHFTValue key = qs.NewStringValue(engine, "collabStore");
  const QSHFTValue value = qs.NewValue(engine);
  ASSERT_TRUE(qs.GetPropertyInto(docObject, key, value));
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  mgr->BindStore(doc, std::make_unique<CJSVidadItore>(doc, "Bob", qs.ValueAsObject(value)),
                 StoreAttach{});
  qs.ReleaseValue(value);
  qs.ReleaseValue(key);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mgr->IsCollabDoc(doc); }, 5000))
      << "the folder store is the document's";

  // A failed ASSERT in here leaves only the lambda; the test itself goes on.
  const auto comment = [&] {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Text"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("contents")) = Text("to send");
    ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp), nullptr);
    ASSERT_TRUE(mgr->HasUnsentChanges(doc));
  };
  // The file is named after the user the store was made for, here 'Bob'.
  const fs::path bobs = folder / "Bob.fdf";
  Answers answers;
  constexpr const char* kSend = "Vidadi:TextEditMenu:SendComments";

  comment();
  answers.Take("Cancel", false);
  verdant::RunNamedCommand(kSend);
  EXPECT_EQ(answers.asked, 1);
  EXPECT_FALSE(fs::exists(bobs)) << "cancelled: nothing leaves the document";
  EXPECT_TRUE(mgr->HasUnsentChanges(doc));

  answers.asked = 0;
  // No new comment is needed, because the one from the cancelled send is still waiting. The tick
  // also asks for no further questions.
  answers.Take("Send", true);
  verdant::RunNamedCommand(kSend);
  EXPECT_EQ(answers.asked, 1);
  EXPECT_TRUE(fs::exists(bobs)) << "sent: the user's file is in the folder";

  // Told not to ask again: the next changes go without a question.
  comment();
  answers.asked = 0;
  const auto before = fs::last_write_time(bobs);
  QTest::qWait(20);  // the file's time moves on, so that the next write shows
  verdant::RunNamedCommand(kSend);
  EXPECT_EQ(answers.asked, 0);
  EXPECT_GT(fs::last_write_time(bobs), before);
  // Takes back the "do not ask again" choice made by the ticked box, so that it does not outlast
  // this test.
  gHost.verdView->PutDontShowAgain("Vidadi:UploadWarning", 0);
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi
