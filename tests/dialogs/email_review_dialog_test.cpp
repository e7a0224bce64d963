// The e-mail review dialog in the real window: a text the caller leaves out
// (the instruction lines, the attachment, the reply-to-all box when it is not
// offered) leaves no empty band behind; what
// lies below moves up and the dialog is shorter by as much.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <string>

#include "review/ui/email_review_dialog.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

struct Seen {
  std::map<std::string, QRect> frames;  // of the items shown, in the dialog
  int height = 0;
};

/// Runs the dialog and answers where its items lie as it shows; cancels it.
Seen ShowDialog(EmailReviewInfo info) {
  Seen seen;
  ViewerDriver::AnswerDialogWith("toet", [&](QDialog* dialog) {
    for (const char* code :
         {"txt1", "txt2", "toet", "sube", "atl ", "atst", "msgl", "boet", "rall", "cncl"})
      if (QWidget* item = ViewerDriver::Item(dialog, code); item != nullptr && item->isVisible())
        seen.frames[code] = QRect(item->mapTo(dialog, QPoint(0, 0)), item->size());
    seen.height = dialog->height();
    ViewerDriver::ClickItem(dialog, "cncl");
  });
  EXPECT_FALSE(RunEmailReviewDialog(info));
  return seen;
}

TEST(EmailReviewDialog, TextsLeftOutLeaveNoEmptyBand) {
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  EmailReviewInfo full;
  full.inst1 = "Type the reviewers' addresses.";
  full.inst2 = "They get the document as an attachment.";
  full.subj = "Please review";
  full.msg = "Thanks";
  full.attachment = "in.fdf";
  full.replyToAllDisabled = false;
  const Seen all = ShowDialog(full);
  ASSERT_EQ(all.frames.size(), 10u) << "every item shows when every text is given";

  EmailReviewInfo bare = full;
  bare.inst1.reset();
  bare.inst2.reset();
  bare.attachment.reset();
  bare.replyToAllDisabled = true;
  const Seen some = ShowDialog(bare);
  for (const char* gone : {"txt1", "txt2", "atl ", "atst", "rall"})
    EXPECT_EQ(some.frames.count(gone), 0u) << gone << " is hidden";
  // The To row takes the first instruction's place, the message label the
  // attachment's, the buttons the reply-to-all box's; the dialog loses the
  // bands.
  const int instructions = all.frames.at("toet").top() - all.frames.at("txt1").top();
  const int attachment = all.frames.at("msgl").top() - all.frames.at("atl ").top();
  EXPECT_EQ(some.frames.at("toet").top(), all.frames.at("txt1").top());
  EXPECT_EQ(some.frames.at("sube").top(), all.frames.at("sube").top() - instructions);
  EXPECT_EQ(some.frames.at("msgl").top(), all.frames.at("msgl").top() - instructions - attachment);
  EXPECT_EQ(some.frames.at("boet").size(), all.frames.at("boet").size());
  const int replyAll = all.frames.at("cncl").top() - all.frames.at("rall").top();
  EXPECT_EQ(some.frames.at("cncl").top(),
            all.frames.at("cncl").top() - instructions - attachment - replyAll);
  EXPECT_EQ(some.height, all.height - instructions - attachment - replyAll);
}

// No address book answers here: To, Cc and Bcc are the fields' labels, not
// buttons that do nothing; the only buttons shown are Cancel and Send.
TEST(EmailReviewDialog, TheAddressLinesAreLabelledAndNoButtonIsDead) {
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  EmailReviewInfo info;
  info.cc = "";
  info.bcc = "";
  QStringList buttons;
  std::map<std::string, QString> labels;
  ViewerDriver::AnswerDialogWith("toet", [&](QDialog* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->isVisible()) buttons << button->objectName();
    for (const char* code : {"tobu", "ccbu", "bccb"})
      if (auto* label = qobject_cast<QLabel*>(ViewerDriver::Item(dialog, code)))
        labels[code] = label->text();
    ViewerDriver::ClickItem(dialog, "cncl");
  });
  EXPECT_FALSE(RunEmailReviewDialog(info));
  buttons.sort();
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("cncl"), QStringLiteral("okay")}));
  EXPECT_EQ(labels, (std::map<std::string, QString>{{"tobu", QStringLiteral("To:")},
                                                    {"ccbu", QStringLiteral("Cc:")},
                                                    {"bccb", QStringLiteral("Bcc:")}}));
}

}  // namespace
}  // namespace vidadi
