/*
 * Restores a document's two identifier parts after temporary work, and decides on and makes new
 * ones for a copy. A DocIdSaver has to be made before RenewDocIds runs, because its constructor
 * reads the parts that its destructor writes back.
 */
#include "review/offline/doc_id_saver.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "review/workflow/doc_identifiers.h"
#include "zil_table.h"

namespace vidadi {

namespace {

constexpr std::int64_t kSignaturesExist = 1;
constexpr std::int64_t kAppendOnly = 2;

// The sizes are passed along because the parts are raw bytes and may contain zeros.
void SetIds(PDDoc doc, const std::string& permanent, const std::string& instance) {
  gHost.pdModel->SetFileID(doc, permanent.data(), static_cast<std::int32_t>(permanent.size()),
                           instance.data(), static_cast<std::int32_t>(instance.size()));
}

std::string NewPart() {
  VerdUniqueId id{};
  gHost.support->NewUniqueId(&id);
  return std::string(reinterpret_cast<const char*>(&id), sizeof id);
}

}  // namespace

DocIdSaver::DocIdSaver(PDDoc doc) : doc_(doc) {
  if (doc_ == nullptr) return;
  permanent_ = GetDocFileID(doc_, 0);
  instance_ = GetDocFileID(doc_, 1);
}

// CatchHostError keeps a host error from leaving the destructor.
DocIdSaver::~DocIdSaver() {
  if (doc_ == nullptr) return;
  // A document that went meanwhile has no identifier left to restore.
  CatchHostError([&] { SetIds(doc_, permanent_, instance_); });
}

// The flags stay 0 when a lookup fails or the form or its flags are absent, and 0 means renew.
// Under the standard handler, flags of 3 (1 + 2) give false, while 1 alone gives true.
bool ShouldRenewDocIds(PDDoc doc) {
  std::int64_t flags = 0;
  const std::int32_t error = CatchHostError([&] {
    const ZilObj root = gHost.zil->DocRoot(gHost.pdModel->ZilDocOfDoc(doc));
    const ZilObj form = gHost.zil->DictGet(root, pdf_names::gAcroForm.Get());
    if (gHost.zil->ObjectType(form) != kZilDict) return;
    const ZilObj value = gHost.zil->DictGet(form, pdf_names::gSigFlags.Get());
    if (gHost.zil->ObjectType(value) == kZilInteger) flags = gHost.zil->IntegerValue(value);
  });
  if (error != 0 || (flags & kSignaturesExist) == 0) return true;
  const bool standard = gHost.pdModel->SecurityHandlerName(doc) == pdf_names::gStandard.Get();
  return !((flags & kAppendOnly) != 0 && standard);
}

void RenewDocIds(PDDoc doc) {
  const bool encrypted = gHost.pdModel->SecurityHandlerName(doc) != kNullAtom;
  const std::string permanent = encrypted ? GetDocFileID(doc, 0) : NewPart();
  // An encrypted document whose permanent part is empty still gets a new one.
  SetIds(doc, permanent.empty() ? NewPart() : permanent, NewPart());
}

}  // namespace vidadi
