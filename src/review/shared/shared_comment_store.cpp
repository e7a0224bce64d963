#include "shared_comment_store.h"

#include "host_error.h"

namespace vidadi {

namespace {

/// Operations whose bodies this build does not have yet refuse plainly.
[[noreturn]] void NotYetAvailable() { RaiseHostError(kErrGeneral); }

}  // namespace

CAsyncVidadItore::CAsyncVidadItore(PDDoc doc, CWorkflowInfo* record)
    : CVidadItore(doc, std::string()), record_(record) {}

CAsyncVidadItore::~CAsyncVidadItore() = default;

std::unique_ptr<CAnnotEnum> CAsyncVidadItore::Enumerate(bool) { NotYetAvailable(); }
bool CAsyncVidadItore::Update(const std::vector<DeletedComment>&, std::vector<CAgg>&,
                              std::vector<CAgg>&) {
  NotYetAvailable();
}
bool CAsyncVidadItore::Complete(std::vector<CAgg>&) { NotYetAvailable(); }
void CAsyncVidadItore::CreateVidadi(std::vector<CAgg>&) { NotYetAvailable(); }
bool CAsyncVidadItore::MayDeleteAnnot(CPDAnnot&) { NotYetAvailable(); }
bool CAsyncVidadItore::QueryClose(bool&) { NotYetAvailable(); }
void CAsyncVidadItore::CheckForNewComments() { NotYetAvailable(); }
void CAsyncVidadItore::MarkAllRead() { NotYetAvailable(); }
std::int32_t CAsyncVidadItore::CountUnpublishedChanges() { NotYetAvailable(); }
bool CAsyncVidadItore::IsUnaccounted(const CAgg&) const { NotYetAvailable(); }
void CAsyncVidadItore::PromptPublish() { NotYetAvailable(); }
bool CAsyncVidadItore::AskPublishOnClose(std::int32_t, bool&) { NotYetAvailable(); }
void CAsyncVidadItore::Reconnect() { NotYetAvailable(); }
void CAsyncVidadItore::ReloadFeeds() { NotYetAvailable(); }
void CAsyncVidadItore::RecomputeStatus(std::int32_t, std::int32_t, std::int32_t) {
  NotYetAvailable();
}

void CAsyncVidadItore::AddObserver(CObserver* observer) {
  RemoveObserver(observer);
  observers_.push_back(observer);
}

void CAsyncVidadItore::RemoveObserver(CObserver* observer) {
  for (auto it = observers_.begin(); it != observers_.end(); ++it)
    if (*it == observer) {
      observers_.erase(it);
      return;
    }
}

void CAsyncVidadItore::ResourceAdded(std::int32_t) {}
void CAsyncVidadItore::ResourceChanged(std::int32_t, std::int32_t, std::int32_t) {}
void CAsyncVidadItore::DependencyRemoved(std::int32_t, std::int32_t) {}
void CAsyncVidadItore::OnRecordRemoved(CWorkflowInfo&) {}
void CAsyncVidadItore::OnRecordAdded(CWorkflowInfo&) {}
void CAsyncVidadItore::OnAnnotCreated(CPDAnnot*) {}
void CAsyncVidadItore::OnAnnotWrapped(CPDAnnot*) {}
void CAsyncVidadItore::OnRecordChange(AnnotChangeKind, CPDAnnot*, CAgg*, CAgg*) {}

CHostText BuildCommentAuthorLabel(PDDoc) { NotYetAvailable(); }
bool TakeOwnershipOfComments(PDDoc, const std::vector<CPDAnnot*>&, StringId) { NotYetAvailable(); }

}  // namespace vidadi
