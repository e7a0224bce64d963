// Text entries of the implementation base: author and subject, reply
// references, the contents kept by the host as rich-text spans, and the
// "ExData" dictionary.

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "model/impl/annot_keys.h"
#include "model/impl/pd_annot_impl.h"
#include "model/names/pd_annot_name_index.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace keys = annot_keys;

namespace {

CachedAtom& gSpanText = property_names::gText;

bool IsValidAnnot(PDAnnot annot) { return annot != nullptr && gHost.pdModel->AnnotIsValid(annot); }

CTextStringPtr EmptyText(TextKind kind) {
  return CTextStringPtr(TextString::Create(nullptr, kind));
}

}  // namespace

void CPDAnnotImpl::GetAuthor(TextString* out) { GetTextKey(keys::gT.Get(), out, nullptr); }
bool CPDAnnotImpl::SetAuthor(TextString* author) {
  return SetTextKey(keys::gT.Get(), author, nullptr);
}
void CPDAnnotImpl::GetSubject(TextString* out) { GetTextKey(keys::gSubj.Get(), out, nullptr); }
bool CPDAnnotImpl::SetSubject(TextString* subject) {
  return SetTextKey(keys::gSubj.Get(), subject, nullptr);
}

bool CPDAnnotImpl::SetStrokeColor(const ColorValue& color) {
  if (!SetColorKey(keys::gC.Get(), color, nullptr)) return false;
  SetAppearanceDirty();
  return true;
}

void CPDAnnotImpl::GetStrokeColor(ColorValue& out) { GetColorKey(keys::gC.Get(), out, nullptr); }

// ---- replies ----

void CPDAnnotImpl::GetReferencedName(SXAtom key, TextString* out) {
  TextString::SetCText(out, nullptr, kTextPDF);
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, key)) return;
  const ZilObj target = gHost.zil->DictGet(dict, key);
  if (gHost.zil->ObjectsEqual(target, gHost.zil->NewNull())) return;
  // A reply whose parent cannot be read names none: the text stays empty.
  Guarded(false, WarnOnError("read the name of the reply's parent", ""), [&] {
    const PDAnnot parent = gHost.pdModel->AnnotFromObject(target);
    if (IsValidAnnot(parent)) CPDAnnotNameIndex::CreateInstance().GetName(parent, out);
    return true;
  });
}

void CPDAnnotImpl::GetInReplyTo(TextString* out) { GetReferencedName(keys::gIRT.Get(), out); }

bool CPDAnnotImpl::SetReference(SXAtom key, TextString* name) {
  CTextStringPtr current = EmptyText(kTextPDF);
  GetReferencedName(key, current.get());
  CTextStringPtr empty = EmptyText(kTextPDF);
  if (TextString::Compare(current.get(), name != nullptr ? name : empty.get()) == 0) return false;
  if (key != keys::gIRT.Get()) {
    SetTextKey(key, name, nullptr);
    return true;
  }
  SetRefType(keys::gR.Get());
  ScopedPDPage page = AcquirePage();
  // A link the host could not make is no change.
  return Guarded(false, WarnOnError("link the reply to its parent", ""), [&] {
    // "IRT" points at the annotation of that name on this one's page; no
    // name, or none of that name, leaves no reply.
    const ZilObj dict = GetObject();
    PDAnnot parent = nullptr;
    if (name != nullptr && !TextString::IsEmpty(name) && page) {
      CTextStringPtr bytes(TextString::CloneAs(name, kTextByMark));
      parent = gHost.pdModel->FindAnnotByName(
          doc_, gHost.pdModel->PageNumberOfPage(page.get()), TextString::GetBytes(bytes.get()),
          static_cast<std::size_t>(TextString::GetLength(bytes.get())));
      // A parent another program left unnamed answers to its name in memory.
      if (parent == nullptr)
        parent = CPDAnnotNameIndex::CreateInstance().FindByName(
            doc_, gHost.pdModel->PageNumberOfPage(page.get()), name);
    }
    gHost.pdModel->NotifyAnnotWillChange(annot_, keys::gIRT.Get());
    if (parent != nullptr && !gHost.pdModel->VidadiEqual(parent, annot_))
      gHost.zil->DictPut(dict, keys::gIRT.Get(), gHost.pdModel->AnnotObject(parent));
    else if (gHost.zil->DictHasKey(dict, keys::gIRT.Get()))
      gHost.zil->DictRemove(dict, keys::gIRT.Get());
    gHost.pdModel->NotifyAnnotDidChange(annot_, keys::gIRT.Get(), 0);
    return true;
  });
}

bool CPDAnnotImpl::SetInReplyTo(TextString* name) {
  if (!SetReference(keys::gIRT.Get(), name)) return false;
  NotifyReplyParent();
  return true;
}

void CPDAnnotImpl::NotifyReplyParent() {
  CTextStringPtr name = EmptyText(kTextPDF);
  GetInReplyTo(name.get());
  if (TextString::IsEmpty(name.get())) return;
  const PDAnnot parent =
      CPDAnnotNameIndex::CreateInstance().FindByName(doc_, GetPageIndex(-1), name.get());
  if (!IsValidAnnot(parent) || gHost.pdModel->VidadiEqual(parent, annot_)) return;
  // The notice about the parent would tell the parent's parent in turn, up
  // the chain and without end in a ring of replies: one level is enough.
  static bool notifying = false;
  if (notifying) return;
  notifying = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } const reset{notifying};
  // No change: every listener rereads the parent's replies.
  gHost.pdModel->NotifyAnnotWillChange(parent, keys::gRT.Get());
  gHost.pdModel->NotifyAnnotDidChange(parent, keys::gRT.Get(), 0);
}

// ---- contents ----

void CPDAnnotImpl::GetRichContents(CAgg& out) {
  const SXCabinet cabinet = gHost.coreTool->GetRichContents(annot_);
  if (cabinet == nullptr) {
    out.Clear();
    return;
  }
  struct Destroy {
    SXCabinet cabinet;
    ~Destroy() { gHost.sxExtra->DestroyCabinet(cabinet); }
  } const owner{cabinet};
  out.AssignCabinet(cabinet);
}

void CPDAnnotImpl::SetRichContents(const CAgg& spans) {
  CAgg copy(spans);
  const SXCabinet cabinet = copy.GetKind() == kAggEmpty ? nullptr : copy.ToCabinet();
  struct Destroy {
    SXCabinet cabinet;
    ~Destroy() {
      if (cabinet != nullptr) gHost.sxExtra->DestroyCabinet(cabinet);
    }
  } const owner{cabinet};
  gHost.coreTool->SetRichContents(annot_, cabinet);
}

void CPDAnnotImpl::GetContents(TextString* out) {
  // The host's spans carry the characters of "Contents" whenever it is a
  // string, whatever "RC" holds: read it without the markup.
  const ZilObj contents = gHost.zil->DictGet(GetObject(), pdf_names::gContents.Get());
  if (const std::int32_t type = gHost.zil->ObjectType(contents); type != kZilNull) {
    const bool plain = type == kZilString;
    if (plain) TextString::SetFromZilObj(out, contents);
    if (!gHost.zil->IsIndirect(contents)) gHost.zil->DestroyObject(contents);
    if (plain) return TextString::ConvertTo(out, kTextByMark);
  }
  TextString::SetCText(out, nullptr, kTextUnicode);
  CAgg spans;
  GetRichContents(spans);
  if (spans.GetKind() == kAggArray) {
    CAggArray& array = spans.AsArray();
    for (std::size_t i = 0; i < array.size(); ++i) {
      CAgg& span = array[i];
      if (span.GetKind() != kAggAtomDict && span.GetKind() != kAggStringDict) continue;
      CAgg& text = span.GetKind() == kAggAtomDict ? span.EntryByAtom(gSpanText.Get())
                                                  : span.EntryByName("text");
      TextString* piece = text.AsTextString();
      TextString::ConvertTo(piece, kTextUnicode);
      TextString::Concat(out, {piece});
    }
  }
  TextString::ConvertTo(out, kTextByMark);
}

void CPDAnnotImpl::SetContents(const TextString* text) {
  CAgg spans;
  if (text != nullptr && !TextString::IsEmpty(text)) {
    CAgg& span = spans.ElementAt(0);
    span.EntryByName("text") = CAgg(text);
  }
  SetRichContents(spans);
}

// ---- ExData ----

void CPDAnnotImpl::GetExData(CAgg& out) {
  out.Clear();
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, keys::gExData.Get())) return;
  // An ExData the host cannot copy reads as none, as when absent.
  Guarded(false, WarnOnError("copy the comment's ExData", ""), [&] {
    // Every read hands out a new dictionary, so that the caller's changes
    // reach the annotation only through SetExData.
    const ZilObj copy =
        gHost.zil->CopyObject(gHost.zil->DictGet(dict, keys::gExData.Get()), GetZilDoc(), false);
    out = CAgg(copy);
    return true;
  });
}

bool CPDAnnotImpl::SetExData(const CAgg& exData) {
  CAgg copy(exData);
  const bool empty = copy.GetKind() == kAggEmpty || copy.IsEmptyDict();
  SXAtom subtype = kNullAtom;
  if (!empty) {
    copy.AsAtomDict();
    if (copy.HasEntryByAtom(keys::gSubtype.Get()))
      subtype = copy.EntryByAtom(keys::gSubtype.Get()).AsAtom();
  }
  exDataSubtype_ = subtype;
  const ZilObj dict = GetObject();
  if (!empty && subtype == kNullAtom) return false;
  if (empty && !gHost.zil->DictHasKey(dict, keys::gExData.Get())) return false;
  gHost.pdModel->NotifyAnnotWillChange(annot_, keys::gExData.Get());
  ScopedPDPage page = AcquirePage();
  // The did-change notice below must go out after the will-change; a failed write leaves the old
  // data.
  Guarded(false, WarnOnError("write the comment's ExData", ""), [&] {
    if (empty)
      gHost.zil->DictRemove(dict, keys::gExData.Get());
    else
      gHost.zil->DictPut(dict, keys::gExData.Get(), copy.AsZilObj(GetZilDoc()));
    return true;
  });
  gHost.pdModel->NotifyAnnotDidChange(annot_, keys::gExData.Get(), 0);
  return true;
}

}  // namespace vidadi
