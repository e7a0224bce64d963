#include "workflow_mgr.h"

namespace vidadi {

CWorkflowMgr& CWorkflowMgr::GetInstance() {
  static CWorkflowMgr registry;
  return registry;
}

CWorkflowInfo* CWorkflowMgr::FindWorkflowInfo(PDDoc, bool) const {
  return nullptr;  // no review was ever started or joined: there are no records
}

}  // namespace vidadi
