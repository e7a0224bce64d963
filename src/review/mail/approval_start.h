#pragma once
// An approval started from the Comments menu: the approval library's own
// dialog has shown the user the mail (approvers, subject, message), so the
// first copy goes as it stands, not through a second mail window. The
// bracket is held only around the library's start function as the menu
// runs it; a document's own script outside it still shows its mail to the
// user first. Brackets nest. Main thread only.

namespace vidadi {

class StApprovalStart {
 public:
  StApprovalStart();
  ~StApprovalStart();
  StApprovalStart(const StApprovalStart&) = delete;
  StApprovalStart& operator=(const StApprovalStart&) = delete;
};

/// Whether a start from the menu is under way.
bool IsApprovalStarting();

}  // namespace vidadi
