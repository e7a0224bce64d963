/*
 * Pairs one script object with one annotation through a companion: the annotation's client data
 * holds the object, and the object's private data leads back to the companion. GetScriptObject
 * looks in the client data first and builds the pair only when nothing is there. The pair comes
 * apart from either end: deleting the annotation drops the entry and the engine's hold, while the
 * object may live on as a dead comment; collecting the object runs Finalise, which deletes the
 * companion.
 */
#include "script/annots/aes_annot.h"

#include <memory>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/script/qs_guarded.h"
#include "model/pd_annot.h"
#include "script/annots/annot_prototype.h"

namespace vidadi {

namespace {

constexpr const char* kClassName = "Markup";
constexpr const char* kThisKey = "this";
constexpr const char* kGetPDAnnotKey = "getPDAnnot";
CachedAtom& gScriptObjectKey = pdf_names::gAES;

const QSHFTTable& QS() { return *gHost.qshft.table; }

// Answers null for a dead annotation as well as for a missing companion, so whoever calls the
// stored pointer must expect null.
PDAnnot HandleOfCompanion(const CAESAnnot* companion) {
  if (companion == nullptr || companion->annot() == nullptr) return nullptr;
  return companion->annot()->GetAnnotHandle();
}

}  // namespace

CAESAnnot::CAESAnnot(QSHFTContext engine, CPDAnnot* annot, QSHFTObject* out) {
  const QSHFTObject prototype = GetVidadiPrototype(engine);
  object_ = QS().NewObjectOfClass(engine, kClassName);  // held: the annotation's hold
  held_ = true;
  // A failure half-way must leave nothing registered: no observer, no entry.
  const std::int32_t error = CatchHostError([&] {
    QS().SetPrototype(object_, prototype);
    QS().SetPrivateData(object_, kThisKey, this);
    QS().SetPrivateData(object_, kGetPDAnnotKey,
                        reinterpret_cast<void*>(static_cast<GetPDAnnotProc>(&HandleOfCompanion)));
    InstallAnnotObjectHooks(object_);
    // Set before AddObserver, because the failure path below reads annot_ to decide whether to
    // unregister.
    annot_ = annot;
    annot->AddObserver(this);
    annot->GetClientDataMap()[gScriptObjectKey.Get()] = object_;
  });
  if (error != 0) {
    if (annot_ != nullptr) annot_->RemoveObserver(this);
    annot->GetClientDataMap().erase(gScriptObjectKey.Get());
    // With the key cleared, a finaliser run by the release finds no companion; otherwise it would
    // delete this one while its constructor is still running.
    QSQuietly([&] { QS().SetPrivateData(object_, kThisKey, nullptr); });
    QSQuietly([&] { QS().ReleaseObject(object_); });
    annot_ = nullptr;
    Reraise(error);
  }
  *out = object_;
}

CAESAnnot::~CAESAnnot() {
  DropScriptObject();
  if (annot_ != nullptr) annot_->RemoveObserver(this);
}

QSHFTObject CAESAnnot::GetScriptObject(QSHFTContext engine, CPDAnnot* annot,
                                       CAESAnnot** companion) {
  if (companion != nullptr) *companion = nullptr;
  if (annot == nullptr) return nullptr;
  auto& clientData = annot->GetClientDataMap();
  if (const auto found = clientData.find(gScriptObjectKey.Get()); found != clientData.end()) {
    const auto object = static_cast<QSHFTObject>(found->second);
    if (companion != nullptr) *companion = Of(object);
    return object;
  }
  QSHFTObject object = nullptr;
  auto made = std::unique_ptr<CAESAnnot>(new CAESAnnot(engine, annot, &object));
  if (companion != nullptr) *companion = made.get();
  made.release();  // the script object's finaliser owns it now
  return object;
}

CAESAnnot* CAESAnnot::Of(QSHFTObject object) {
  if (object == nullptr) return nullptr;
  return static_cast<CAESAnnot*>(QS().GetPrivateData(object, kThisKey));
}

CPDAnnot* CAESAnnot::AnnotOf(QSHFTObject object) {
  const CAESAnnot* companion = Of(object);
  return companion != nullptr ? companion->annot() : nullptr;
}

void CAESAnnot::DropScriptObject() {
  if (annot_ == nullptr) return;
  auto& clientData = annot_->GetClientDataMap();
  if (const auto found = clientData.find(gScriptObjectKey.Get());
      found != clientData.end() && found->second == object_) {
    clientData.erase(found);
  }
  if (!held_) return;
  // Cleared before the release: if that runs the finaliser, the destructor comes back here and
  // must not release a second time.
  held_ = false;
  // A collected object is gone already; releasing it then would touch freed memory.
  if (!finalising_) QSQuietly([&] { QS().ReleaseObject(object_); });
}

void CAESAnnot::OnWillDelete(CPDAnnot* /*annot*/) { DropScriptObject(); }

// From here on AnnotOf answers null, and the destructor no longer touches the annotation.
void CAESAnnot::OnDestroyed(CPDAnnot* /*annot*/) { annot_ = nullptr; }

void CAESAnnot::Finalise(QSHFTObject object) {
  CAESAnnot* companion = Of(object);
  if (companion == nullptr) return;
  QS().SetPrivateData(object, kThisKey, nullptr);
  // Tells DropScriptObject, which the destructor calls, to erase the client data entry but skip
  // the release.
  companion->finalising_ = true;
  delete companion;
}

}  // namespace vidadi
