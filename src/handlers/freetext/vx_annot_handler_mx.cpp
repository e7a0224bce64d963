#include "handlers/freetext/vx_annot_handler_mx.h"

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "model/pd_annot.h"

namespace vidadi {

namespace {

CachedAtom& gIntentKey = pdf_names::gIT;

}  // namespace

CVXAnnotHandlerMX::CVXAnnotHandlerMX(SXAtom subtype, StringId displayNameId, const char* iconName,
                                     const std::vector<Kind>& kinds)
    : subtype_(subtype), displayNameId_(displayNameId) {
  if (subtype == kNullAtom || iconName == nullptr)
    RaiseHostError(kErrBadParameter, "a comment handler needs its type and icon");
  iconName_ = iconName;
  bool hasOwnKind = false;
  for (const auto& [intent, handler] : kinds) {
    if (intent == kNullAtom || handler == nullptr)
      RaiseHostError(kErrBadParameter, "a kind of text box needs its intent and its handler");
    kinds_.emplace(intent, handler);  // the first of an intent stays
    hasOwnKind = hasOwnKind || intent == subtype;
  }
  if (!hasOwnKind)
    RaiseHostError(kErrBadParameter, "the text box handler has no handler for its own type");
  Register();
}

CVXAnnotAnnotHandler& CVXAnnotHandlerMX::FindSubHandler(PDAnnot annot) {
  if (!gHost.pdModel->AnnotIsValid(annot))
    RaiseHostError(kErrBadParameter, "the comment is no longer in its document");
  SXAtom key = subtype_;
  const ZilObj dict = gHost.pdModel->AnnotObject(annot);
  if (gHost.zil->DictHasKey(dict, gIntentKey.Get())) {
    const ZilObj intent = gHost.zil->DictGet(dict, gIntentKey.Get());
    if (gHost.zil->ObjectType(intent) == kZilName) key = gHost.zil->NameValue(intent);
  }
  const auto found = kinds_.find(key);
  // An intent no kind claims is read as none.
  return found != kinds_.end() ? *found->second : *kinds_.at(subtype_);
}

bool CVXAnnotHandlerMX::AdjustCursor(PDAnnot annot, VXPageView pageView,
                                     const VerdPointRecord* point) {
  return FindSubHandler(annot).AdjustCursor(annot, pageView, point);
}

void CVXAnnotHandlerMX::PageViewNotice(PDAnnot annot, VXPageView pageView, std::uintptr_t first,
                                       std::uintptr_t second) {
  FindSubHandler(annot).PageViewNotice(annot, pageView, first, second);
}

bool CVXAnnotHandlerMX::CanPerformOperation(PDAnnot annot, VXPageView pageView,
                                            std::int16_t operation, void* data) {
  return FindSubHandler(annot).CanPerformOperation(annot, pageView, operation, data);
}

void CVXAnnotHandlerMX::MouseEnter(PDAnnot annot, VXPageView pageView) {
  FindSubHandler(annot).MouseEnter(annot, pageView);
}

void CVXAnnotHandlerMX::MouseLeave(PDAnnot annot, VXPageView pageView) {
  FindSubHandler(annot).MouseLeave(annot, pageView);
}

bool CVXAnnotHandlerMX::DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) {
  return FindSubHandler(annot).DoClick(annot, pageView, click);
}

bool CVXAnnotHandlerMX::DoKeyDown(PDAnnot annot, VXPageView pageView, std::uint16_t code,
                                  std::int16_t flags) {
  return FindSubHandler(annot).DoKeyDown(annot, pageView, code, flags);
}

void CVXAnnotHandlerMX::AnnotNotice(PDAnnot annot, VXPageView pageView) {
  FindSubHandler(annot).AnnotNotice(annot, pageView);
}

bool CVXAnnotHandlerMX::DoRightClick(PDAnnot annot, VXPageView pageView,
                                     const VerdClickRecord* click) {
  return FindSubHandler(annot).DoRightClick(annot, pageView, click);
}

void CVXAnnotHandlerMX::Draw(PDAnnot annot, VXPageView pageView, VerdDrawPort port) {
  FindSubHandler(annot).Draw(annot, pageView, port);
}

void CVXAnnotHandlerMX::DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                                        std::uintptr_t word) {
  FindSubHandler(annot).DrawDecorations(annot, pageView, port, word);
}

bool CVXAnnotHandlerMX::AccessibleAction(CPDAnnot& annot, CHostText& text) {
  return FindSubHandler(annot.GetAnnotHandle()).AccessibleAction(annot, text);
}

bool CVXAnnotHandlerMX::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  return FindSubHandler(annot.GetAnnotHandle()).AccessibleLabel(annot, text);
}

bool CVXAnnotHandlerMX::AccessibleDetail(CPDAnnot& annot, CHostText& text) {
  return FindSubHandler(annot.GetAnnotHandle()).AccessibleDetail(annot, text);
}

void CVXAnnotHandlerMX::GetViewBBox(VXPageView pageView, PDAnnot annot, DeviceRect& out) {
  FindSubHandler(annot).GetViewBBox(pageView, annot, out);
}

bool CVXAnnotHandlerMX::GetDrawAppearance(PDAnnot annot, std::uintptr_t first,
                                          std::uintptr_t second, ZilObj& outForm,
                                          ZilObj& outOverlay) {
  return FindSubHandler(annot).GetDrawAppearance(annot, first, second, outForm, outOverlay);
}

std::uint32_t CVXAnnotHandlerMX::GetAnnotFlags(PDAnnot annot) {
  return FindSubHandler(annot).GetAnnotFlags(annot);
}

Fixed CVXAnnotHandlerMX::GetLayer(PDAnnot annot, VXPageView pageView) {
  return FindSubHandler(annot).GetLayer(annot, pageView);
}

bool CVXAnnotHandlerMX::InitNewAnnot(PDAnnot annot, VXPageView pageView) {
  return FindSubHandler(annot).InitNewAnnot(annot, pageView);
}

void CVXAnnotHandlerMX::SecondAnnotNotice(PDAnnot annot, VXPageView pageView) {
  FindSubHandler(annot).SecondAnnotNotice(annot, pageView);
}

void CVXAnnotHandlerMX::FirstAnnotNotice(PDAnnot annot, VXPageView pageView) {
  FindSubHandler(annot).FirstAnnotNotice(annot, pageView);
}

bool CVXAnnotHandlerMX::PerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                                         void* data) {
  return FindSubHandler(annot).PerformOperation(annot, pageView, operation, data);
}

bool CVXAnnotHandlerMX::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  return FindSubHandler(annot).PtInAnnot(pageView, annot, x, y);
}

void CVXAnnotHandlerMX::MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) {
  FindSubHandler(annot.GetAnnotHandle()).MoveAnnot(annot, page, dx, dy);
}

void CVXAnnotHandlerMX::MoveHandle(CPDAnnot& annot, VXPageView pageView, const FixedPoint& from,
                                   const FixedPoint& to) {
  FindSubHandler(annot.GetAnnotHandle()).MoveHandle(annot, pageView, from, to);
}

void CVXAnnotHandlerMX::DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from,
                                              CContentStreamWriter& writer, const FixedPoint& to) {
  FindSubHandler(annot.GetAnnotHandle()).DrawHandleDragPreview(annot, from, writer, to);
}

bool CVXAnnotHandlerMX::GetGrabArea(CPDAnnot& annot, FixedPoint& anchor, FixedQuad& area) {
  return FindSubHandler(annot.GetAnnotHandle()).GetGrabArea(annot, anchor, area);
}

void CVXAnnotHandlerMX::SetAnnotRect(CPDAnnot& annot, const DoubleRect& rect) {
  FindSubHandler(annot.GetAnnotHandle()).SetAnnotRect(annot, rect);
}

void CVXAnnotHandlerMX::GetTypeText(CPDAnnot& annot, CHostText& out) {
  FindSubHandler(annot.GetAnnotHandle()).GetTypeText(annot, out);
}

VerdIcon CVXAnnotHandlerMX::GetAnnotIcon(PDAnnot annot, std::int32_t size) {
  const VerdIcon icon = FindSubHandler(annot).GetAnnotIcon(annot, size);
  return icon != nullptr ? icon : GetIcon(size, iconName_.c_str());
}

void CVXAnnotHandlerMX::BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles,
                                     HandlePage& page) {
  FindSubHandler(annot.GetAnnotHandle()).BuildHandles(annot, handles, page);
}

}  // namespace vidadi
