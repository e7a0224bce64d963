/*
 * Looks an annotation up afresh by document, page and name at each call, keeping no handle that
 * could go stale. While `doc_` is set, the object is registered with the host for closing notices,
 * with its own address as client data. The notice for its document clears `doc_`, after which
 * lookups answer null.
 */
#include "model/pd_annot_ref.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/model_keys.h"

namespace vidadi {

namespace {

bool IsNullHandle(PDAnnot handle) { return handle == nullptr; }

}  // namespace

CPDAnnotRef::CPDAnnotRef(PDDoc doc, std::int32_t page, const TextString* name)
    : doc_(doc), page_(page), name_(name == nullptr ? nullptr : TextString::Clone(name)) {
  Watch();
}

CPDAnnotRef::CPDAnnotRef(CPDAnnot* annot) : name_(TextString::Create(nullptr, kTextPDF)) {
  // For null, `doc_` stays null and the page -1, so nothing is registered.
  if (annot == nullptr) return;
  doc_ = annot->GetDocument();
  page_ = annot->GetPageIndex();
  CAgg name;
  annot->GetProperty(model_keys::kName.Get(), name);
  *name_.get() = *name.AsTextString();
  Watch();
}

CPDAnnotRef::CPDAnnotRef(const CPDAnnotRef& other)
    : doc_(other.doc_), page_(other.page_), name_(other.name_) {
  // The registration carries the object's address, so a copy needs its own.
  Watch();
}

CPDAnnotRef& CPDAnnotRef::operator=(const CPDAnnotRef& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  // One registration serves any document: only gaining or losing one counts.
  const bool watch = doc_ == nullptr && other.doc_ != nullptr;
  // Unwatch needs the old `doc_` and Watch the new one, as both return early on null. Going from
  // one document to another calls neither: the callback compares with the current `doc_`.
  if (doc_ != nullptr && other.doc_ == nullptr) Unwatch();
  doc_ = other.doc_;
  page_ = other.page_;
  if (watch) Watch();
  return *this;
}

CPDAnnotRef::~CPDAnnotRef() { Unwatch(); }

void CPDAnnotRef::Watch() {
  if (doc_ == nullptr) return;
  gHost.verdView->RegisterNotification(
      VerdNotification::kDocWillClose, gHost.extension,
      gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocumentClosing)), this);
}

void CPDAnnotRef::Unwatch() {
  if (doc_ == nullptr) return;
  gHost.verdView->UnregisterNotification(
      VerdNotification::kDocWillClose, gHost.extension,
      gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocumentClosing)), this);
}

void CPDAnnotRef::OnDocumentClosing(const VerdNotice* notice, void* clientData) {
  auto* ref = static_cast<CPDAnnotRef*>(clientData);
  if (notice->document != ref->doc_) return;
  // Must come before `doc_` is cleared; otherwise Unwatch would return early and the host would
  // keep a pointer to this object.
  ref->Unwatch();
  ref->doc_ = nullptr;
}

PDAnnot CPDAnnotRef::FindHandle() const {
  if (doc_ == nullptr) return PDAnnot{};
  return CPDAnnotNameIndex::CreateInstance().FindByName(doc_, page_, name_.get());
}

CPDAnnot* CPDAnnotRef::Resolve() const {
  if (doc_ == nullptr) return nullptr;
  const PDAnnot handle = FindHandle();
  if (IsNullHandle(handle) || !gHost.pdModel->AnnotIsValid(handle)) return nullptr;
  CPDAnnotFactory* factory = AnnotFactory();
  return factory == nullptr ? nullptr : factory->FindOrCreateAnnot(page_, handle);
}

}  // namespace vidadi
