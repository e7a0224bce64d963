/*
 * Sticky-note behaviour on top of the shared icon code. Reading and writing properties runs the
 * icon layer first and then handles two review texts. Flags, open state and rectangle are brought
 * into order in OnChangesEnded, which BuildAppearance also calls before it draws. The factory
 * builds a note by applying the properties and then, if none was given, placing its pop-up.
 */
#include "types/note/pd_note.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/text_string.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

CachedAtom& gColorKey = pdf_names::gC;

// Static, because the base of each note keeps a reference to it for its whole life.
const IconAnnotNames kNoteNames{property_names::gNoteIcon, pdf_names::gNote};
constexpr std::uint32_t kIconFlags = kPDAnnotNoZoom | kPDAnnotNoRotate;

const ColorValue& Yellow() {
  static const ColorValue yellow{kColorRGB, {Fixed::FromInt(1), Fixed::FromInt(1), Fixed{}, {}}};
  return yellow;
}

struct TextProperty {
  CachedAtom& property;
  CachedAtom& key;
};

}  // namespace

CPDNote::CPDNote(PDDoc doc, SXAtom subtype) : CPDIconAnnotImpl(kNoteNames, doc, subtype) {}

CPDNote::CPDNote(std::int32_t pageHint, PDAnnot handle)
    : CPDIconAnnotImpl(kNoteNames, pageHint, handle) {}

void CPDNote::GetStrokeColor(ColorValue& out) { GetColorKey(gColorKey.Get(), out, &Yellow()); }

void CPDNote::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDIconAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  for (const TextProperty& text : {TextProperty{property_names::gState, pdf_names::gState},
                                   {property_names::gStateModel, pdf_names::gStateModel}}) {
    CAgg* out = nullptr;
    if (key == text.property.Get())
      out = props;
    else if (key == kAllKeys && (!onlyExisting || props->HasEntryByAtom(text.property.Get())))
      out = &props->EntryByAtom(text.property.Get());
    if (out == nullptr) continue;
    CTextStringPtr value(TextString::Create(nullptr, kTextPDF));
    GetTextKey(text.key.Get(), value.get(), nullptr);
    *out = CAgg(value.get());
  }
}

void CPDNote::SetProperties(CAgg* props, SXAtom key) {
  CPDIconAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  const CTextStringPtr empty(TextString::Create(nullptr, kTextPDF));
  for (const TextProperty& text : {TextProperty{property_names::gState, pdf_names::gState},
                                   {property_names::gStateModel, pdf_names::gStateModel}}) {
    CAgg* in = nullptr;
    if (key == text.property.Get())
      in = props;
    else if (key == kAllKeys && props->HasEntryByAtom(text.property.Get()))
      in = &props->EntryByAtom(text.property.Get());
    // An empty value leaves the stored text untouched, also when the single key was named.
    if (in == nullptr || in->GetKind() == kAggEmpty) continue;
    SetTextKey(text.key.Get(), in->AsTextString(), empty.get());
  }
}

void CPDNote::OnChangesEnded() {
  const ZilObj dict = GetObject();
  const bool hasOpen = gHost.zil->DictHasKey(dict, pdf_names::gOpen.Get());
  const std::uint32_t flags = GetFlags();
  if (!hasOpen && (flags & kIconFlags) == kIconFlags) return;
  // Declared before the first change and alive to the end of the method, so it spans the flags and
  // the rectangle as well as the removed entry.
  const StDocFlagsSaver keep(GetDocument(), kPDDocNeedsSave);
  if (hasOpen) {
    // Read before the removal below; anything but a true boolean counts as closed.
    const ZilObj entry = gHost.zil->DictGet(dict, pdf_names::gOpen.Get());
    const bool open = gHost.zil->ObjectType(entry) == kZilBoolean && gHost.zil->BoolValue(entry);
    gHost.pdModel->NotifyAnnotWillChange(GetAnnotHandle(), pdf_names::gOpen.Get());
    gHost.zil->DictRemove(dict, pdf_names::gOpen.Get());
    gHost.pdModel->NotifyAnnotDidChange(GetAnnotHandle(), pdf_names::gOpen.Get(), 0);
    SetPopupOpen(open);
  }
  SetFlags(flags | kIconFlags);  // a hidden note stays hidden
  // SetRect reaches the icon version, which keeps the corner and replaces the extent.
  DoubleRect inner{};
  GetRectAndRD(inner);
  SetRect(inner, nullptr);
}

void CPDNote::BuildAppearance(bool force) {
  // The same test as in the base build, so nothing is put in order when nothing will be drawn. It
  // has to run first, since the base draws without touching the rectangle.
  if (GetPageIndex(-1) >= 0 && (IsAppearanceDirty() || force)) OnChangesEnded();
  CPDIconAnnotImpl::BuildAppearance(force);
}

std::unique_ptr<CPDAnnotImpl> CPDNoteImplFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                       CAgg& props) {
  auto note = std::make_unique<CPDNote>(doc, subtype);
  note->ApplyNewProperties(props);
  // The pop-up is placed after the properties, once the note has its rectangle. An absent entry
  // and an empty one both ask for the default place.
  if (!props.HasEntryByAtom(property_names::gPopupRect.Get()) ||
      props.EntryByAtom(property_names::gPopupRect.Get()).GetKind() == kAggEmpty)
    note->ResetPopupPosition();
  return note;
}

}  // namespace vidadi
