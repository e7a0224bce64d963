#pragma once
// CVXCommentAccess: what the tools, menus, dialogs and script objects ask about a document's
// comments without knowing the review code: who the commenting user is, what that user may do
// with the comments, and which review state models exist. The review manager (CVXCollabMgr) is
// the one implementation; it registers itself when it is made at start-up and leaves at
// shutdown. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "core/review/state_model.h"
#include "core/text/host_text.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;
class CPDAnnot;

/// Operation codes of the permission questions about comments.
enum class AnnotOperation : std::int32_t {
  kModify = 2,  // commands and tools ask this before changing comments
  kFilter = 7,  // passes the annotation filter without asking it
};

/// A property-edit test: (property key, ignored, value, state, flag bits).
using PrivacyEditProc = bool (*)(SXAtom key, std::uintptr_t ignored, std::int16_t value,
                                 std::int16_t state, std::uint32_t flags);

class CVXCommentAccess {
 public:
  using StateModelMap = std::map<SXAtom, StateModel>;
  using AnnotList = std::vector<CPDAnnot*>;

  /// The registered implementation; null before start-up and after shutdown.
  static CVXCommentAccess* Get();

  // ---- state models (kept here, for every caller alike) ----
  /// A model of the same name is replaced.
  void AddStateModel(StateModel model);
  /// True when a model of that name existed.
  bool RemoveStateModel(SXAtom name);
  /// Null for a name no model has.
  StateModel* FindStateModel(SXAtom name);
  StateModelMap& StateModels() { return stateModels_; }

  // ---- identity ----
  /// True while the document has unsent review changes noted.
  virtual bool IsCollabDoc(PDDoc doc) const = 0;
  /// The document has a review record in the workflow registry.
  virtual bool IsReviewWorkflowDoc(PDDoc doc) const = 0;
  /// The commenting user: a stored name, else the user's login name, else the localized guest
  /// name.
  virtual CHostText GetUserName(PDDoc doc) const = 0;
  /// In a review the user's review name signs new comments.
  virtual void ApplyAuthorDefault(PDDoc doc, CAgg& props) const = 0;
  virtual bool ArePrivateVidadiAllowed(PDDoc doc) const = 0;
  virtual bool ShowsBasicAuditTrail(PDDoc doc) const = 0;
  virtual bool AreAnnotToolsShown(PDDoc doc) const = 0;
  /// The generic test without a document, the permissive one where private comments are
  /// allowed, otherwise none.
  virtual PrivacyEditProc GetPrivacyEditProc(PDDoc doc) const = 0;

  // ---- permissions ----
  virtual bool CanModifyVidadi(PDDoc doc, const AnnotList& annots) const = 0;
  /// Every comment was made since the document was opened.
  virtual bool AreVidadiNewOrShared(PDDoc doc, const AnnotList& annots) const = 0;
  virtual bool CanPerformAnnotOperation(PDDoc doc, AnnotOperation operation,
                                        const AnnotList& annots) const = 0;
  /// A null annotation asks for an empty list.
  virtual bool CanPerformOperationOnAnnot(PDDoc doc, AnnotOperation operation,
                                          CPDAnnot* annot) const = 0;

 protected:
  CVXCommentAccess() = default;
  ~CVXCommentAccess() = default;
  /// The implementation made at start-up answers Get() from then on; null withdraws it.
  static void Register(CVXCommentAccess* access);

 private:
  StateModelMap stateModels_;
};

}  // namespace vidadi
