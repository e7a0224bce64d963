#include "core/module/first_doc_open_module.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

CFirstDocOpenModule::~CFirstDocOpenModule() { StopListening(); }

bool CFirstDocOpenModule::Init() {
  opened_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocDidOpen));
  gHost.verdView->RegisterNotification(VerdNotification::kDocDidOpen, gHost.extension, opened_,
                                       this);
  return true;
}

void CFirstDocOpenModule::OnDocDidOpen(const VerdNotice* notice, void* data) {
  auto& module = *static_cast<CFirstDocOpenModule*>(data);
  const PDDoc doc = notice != nullptr ? notice->document : nullptr;
  // A host callback: no error may leave it, and the user opened a document, not this work.
  Guarded(false, WarnOnError(module.what(), DocumentSubject(doc)), [&] {
    module.OnFirstDocOpened(doc);
    return true;
  });
  module.StopListening();
}

void CFirstDocOpenModule::StopListening() {
  if (opened_ == nullptr) return;
  // Also run from the destructor, where what() is no longer the subclass's.
  Guarded(false, WarnOnError("stop waiting for the first document", ""), [&] {
    gHost.verdView->UnregisterNotification(VerdNotification::kDocDidOpen, gHost.extension, opened_,
                                           this);
    return true;
  });
  opened_ = nullptr;
}

}  // namespace vidadi
