#include "features/summary/printable_popups.h"

#include <algorithm>

#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "features/summary/popup_note_form.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

CPrintablePopupsModule* gModule = nullptr;

bool IsDict(ZilObj object) { return gHost.zil->ObjectType(object) == kZilDict; }

/// The pop-up's own normal appearance, or the null object.
ZilObj OwnAppearance(ZilObj popup) {
  const ZilObj ap = gHost.zil->DictGet(popup, pdf_names::gAP.Get());
  return IsDict(ap) ? gHost.zil->DictGet(ap, pdf_names::gN.Get()) : gHost.zil->NewNull();
}

SXAtom GetType(PDAnnotHandlerRec*) { return pdf_names::gPopup.Get(); }

bool ShouldPrintPopup(PDAnnotHandlerRec*, PDAnnot popup) {
  // A host callback answers; a pop-up that cannot be read prints as the host decides.
  return Guarded(false, WarnOnError("ask whether a pop-up note prints", ""), [&] {
    const ZilObj dict = gHost.pdModel->AnnotObject(popup);
    const ZilObj parentDict = gHost.zil->DictGet(dict, pdf_names::gParent.Get());
    if (IsDict(parentDict)) {
      const PDAnnot parent = gHost.pdModel->AnnotFromObject(parentDict);
      if ((gHost.pdModel->AnnotFlags(parent) & kPDAnnotPrint) == 0) return false;
    }
    if (!gHost.pdModel->AnnotIsOpen(popup)) return false;
    if (!AnnotFactory()->GetPrintCommentPopups()) return false;
    // A grouped comment's pop-up belongs to the group, which prints none.
    if (IsDict(parentDict)) {
      const ZilObj rt = gHost.zil->DictGet(parentDict, pdf_names::gRT.Get());
      if (gHost.zil->ObjectType(rt) == kZilName &&
          gHost.zil->NameValue(rt) == pdf_names::gGroup.Get())
        return false;
    }
    return true;
  });
}

ZilObj PopupAppearance(PDAnnotHandlerRec*, PDAnnot popup, std::uint32_t which, std::int32_t) {
  // A host callback answers; no appearance prints nothing of the pop-up.
  return Guarded(ZilObj{}, WarnOnError("make the printed look of a pop-up note", ""), [&] {
    const ZilObj dict = gHost.pdModel->AnnotObject(popup);
    const ZilObj own = OwnAppearance(dict);
    if (which != kPDAppearancePrint || gHost.zil->ObjectType(own) != kZilNull) return own;
    // Drawing the note adds fonts to the document, which it need not save.
    const StDocFlagsSaver unchanged(dict, 1);
    return BuildPrintedPopupForm(popup);
  });
}

PDAnnotHandlerRec gRecord{
    .size = sizeof(PDAnnotHandlerRec),
    .clientData = nullptr,
    .GetType = &GetType,
    .GetInfo = nullptr,
    .DeleteInfo = nullptr,
    .OnAnnotCopied = nullptr,
    .CanImport = nullptr,
    .ShouldPrint = &ShouldPrintPopup,
    .GetInfoFlags = nullptr,
    .CanCopy = nullptr,
    .Copy = nullptr,
    .CanPaste = nullptr,
    .Paste = nullptr,
    .DestroyData = nullptr,
    .GetPopupAnchor = nullptr,
    .GetAppearance = &PopupAppearance,
};

}  // namespace

bool CPrintablePopupsModule::Init() {
  return Guarded(false, WarnOnError("register the printing of pop-up notes", ""), [] {
    gHost.pdModel->RegisterAnnotHandler(&gRecord);
    return true;
  });
}

bool CPrintablePopupsModule::Term() {
  // At shutdown the log is the one place left to say it; the rest goes with the plug-in.
  return Guarded(false, WarnOnError("unregister the printing of pop-up notes", ""), [] {
    gHost.pdModel->UnregisterAnnotHandler(&gRecord);
    return true;
  });
}

bool CreatePrintablePopupsModule() {
  if (gModule == nullptr) gModule = new CPrintablePopupsModule;
  return true;
}

bool DestroyPrintablePopupsModule() {
  delete gModule;
  gModule = nullptr;
  return true;
}

}  // namespace vidadi
