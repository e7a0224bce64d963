#pragma once
// CZDMEmailReview: the dialog in which the user writes the e-mail that
// starts or continues an e-mail review: To, Cc, Bcc, Subject and message,
// optional instructions, an attachment line and a reply-to-all box. The
// caller fills an EmailReviewInfo; the dialog edits its texts in place.

#include <optional>
#include <string>

#include "ui/toolkit/verd_zdm_dialog.h"
#include "verd_date.h"
#include "verd_types.h"

namespace vidadi {

/// The texts and switches of the e-mail review dialog (UTF-8). A field
/// left empty (nothing) is not shown.
struct EmailReviewInfo {
  std::optional<std::string> title, inst1, inst2;
  std::string to;
  std::optional<std::string> toShow;
  std::optional<std::string> cc, bcc, subj, msg, msgLabel, attachment;
  bool toDisabled = false, ccDisabled = false, bccDisabled = false, subjDisabled = false;
  bool msgDisabled = false, toSelected = false, useToShow = false;
  bool replyToAllDisabled = true;
  bool replyToAll = false;
  std::optional<DateTimeRec> deadline;  // kept for the caller; not shown
  VXDoc doc = nullptr;
  std::string helpID;
  /// Out: the answers are the record's own texts, no window having shown
  /// the dialog (a run without a window system).
  bool answeredUnshown = false;
};

/// Shows the dialog modally; true when the user sent it (the record then
/// holds the texts as written, "," between addresses made ";"). Without a
/// window system (a batch run) the record's own texts are the answers,
/// checked as OK checks them.
bool RunEmailReviewDialog(EmailReviewInfo& info);

/// OK's checks and clean-up of the texts: an editable To must not be
/// empty; "," becomes ";" in the address fields. False refuses.
bool AcceptEmailReviewTexts(EmailReviewInfo& info, bool tell);

class CZDMEmailReview : public CVerdZDMDialog {
 public:
  explicit CZDMEmailReview(EmailReviewInfo& info) : CVerdZDMDialog(info.doc), info_(info) {}

  void SetupItems() override;
  bool Validate() override;
  void Apply() override;
  void OnClose() override {}
  ZDMRect GetSavedBounds() override;
  void SaveBounds(const ZDMRect& bounds) override;

 private:
  EmailReviewInfo& info_;
  EmailReviewInfo edited_;
};

}  // namespace vidadi
