#pragma once
// CWorkflowMgr: the registry of the review workflows the user takes part
// in, one record (CWorkflowInfo) per reviewed document, saying what kind of
// review it is and whether the user started it or received it.
//
// A record is made when the user starts or joins a review: by e-mail, on a
// shared server or in an approval workflow. This build can do none of
// these, so the registry holds no record and every look-up answers null.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// The kinds of review a record tells; the numbers are stored.
enum class WorkflowType : std::int32_t {
  kBrowser = 0,   // a document reached by URL
  kEmail = 1,     // comments travel back by e-mail
  kApproval = 2,  // approvers stamp the document in turn
  kShared = 3,    // comments live on a shared server
};

class CWorkflowInfo {
 public:
  CWorkflowInfo(WorkflowType type, std::int32_t direction) : type_(type), direction_(direction) {}

  WorkflowType GetWorkflowType() const { return type_; }
  /// 0 for the review's initiator; not 0 for a review the user received.
  std::int32_t GetDirection() const { return direction_; }
  /// A review sent to this user for approval.
  bool IsReceivedApproval() const { return type_ == WorkflowType::kApproval && direction_ != 0; }

 private:
  WorkflowType type_;
  std::int32_t direction_;
};

class CWorkflowMgr {
 public:
  /// The one registry; lives for the whole process. Main thread only.
  static CWorkflowMgr& GetInstance();

  /// The document's record, or null. With `follow`, a record kept for an
  /// older copy of the document leads to the current one.
  CWorkflowInfo* FindWorkflowInfo(PDDoc doc, bool follow) const;
};

}  // namespace vidadi
