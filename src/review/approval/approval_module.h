#pragma once
// The approval module: it makes the "ApprovalTB" buttons when the modules
// start and deletes them when they end, and watches for new stamps, which
// may enable the buttons that wait for one.

namespace vidadi {

/// Init step: makes the module, which joins the module list.
bool CreateApprovalModule();
/// Term step: deletes it.
bool DeleteApprovalModule();

}  // namespace vidadi
