#include "review/workflow/shared_review_records.h"

#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

bool AnySharedReviewRecords() {
  bool found = false;
  CWorkflowMgr::GetInstance().EnumWorkflows([&](CWorkflowInfo& info) {
    found = info.GetWorkflowType() == WorkflowType::kShared;
    return !found;  // on to the next one until a shared review is found
  });
  return found;
}

}  // namespace vidadi
