#pragma once
// The members of the Collab script objects, by family, and what they share.

#include <optional>
#include <string>

#include "qshft_table.h"
#include "review/collab/collab_call.h"
#include "review/collab/review_names.h"
#include "verd_types.h"

namespace vidadi {

class CWorkflowInfo;

// ---- registration (registerReview, registerApproval) ----
bool CollabRegisterReview(CollabCall& call);
bool CollabRegisterApproval(CollabCall& call);
/// Makes every comment of the document read-only (one list batch, no undo).
void SetAllCommentsReadOnly(PDDoc doc);

// ---- record queries and upkeep ----
/// The record a script value names: a document object's record, or for a
/// string the record of that URL's ID string, else of the string itself.
CWorkflowInfo* ResolveReviewDocument(QSHFTValue value, bool fallBackToText = true);
extern const CollabMember kQueryMembers[];
extern const std::size_t kQueryMemberCount;

// ---- comment stores, their settings and state models ----
extern const CollabMember kStoreMembers[];
extern const std::size_t kStoreMemberCount;
/// Whether the call may change review settings: privileged, or the user
/// agreed (asked at most once until the next idle turn).
bool ReviewSettingsGranted(CollabCall& call);
/// Forgets the script factories (a new global object starts anew); those of
/// an engine that has ended are not given back to it.
void ResetStoreFactories();
/// The plug-in's end: forgets the factories and stops watching for the quit.
void ForgetStoreFactories();

// ---- folders, e-mail information and review settings ----
extern const CollabMember kSettingsMembers[];
extern const std::size_t kSettingsMemberCount;

// ---- review folders by URI (mounting, folders, files, listings) ----
extern const CollabMember kFolderMembers[];
extern const std::size_t kFolderMemberCount;

// ---- streams, documents, icons and publishing ----
extern const CollabMember kStreamMembers[];
extern const std::size_t kStreamMemberCount;

// ---- review servers, review drivers and ReviewInfo objects ----
extern const CollabMember kServerMembers[];
extern const std::size_t kServerMemberCount;

// ---- the document's own Collab object ----
extern const CollabMember kDocMembers[];
extern const std::size_t kDocMemberCount;
extern const CollabMember kDocGlobalMembers[];  // makeAllCommentsReadOnly, addedAnnotCount
extern const std::size_t kDocGlobalMemberCount;
/// testSharedReviewComment: the comment's properties after the trip through
/// a shared review's feed, or no result when they do not come back.
bool TestSharedReviewComment(CollabCall& call);

// ---- approvals: copies mailed from approver to approver ----
extern const CollabMember kApprovalMembers[];
extern const std::size_t kApprovalMemberCount;

}  // namespace vidadi
