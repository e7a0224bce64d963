/*
 * Supplies default behaviour for the viewer's annotation operations and ties a handler to the host
 * through the record embedded in it. Register fills that record and gives it to the manager, then
 * to the host; the destructor withdraws it from both. Lookups run the other way, from subtype to
 * host record to the manager's handler. The default cursor, hit test, redraw and focus frame all
 * take their rectangle from the virtual GetDeviceRect, so overriding that one method moves them
 * together.
 */
#include "handlers/viewer/annot/vx_annot_handler.h"

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_memory.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/annot/annot_icons.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/vx_mgr.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kReadOnlyFlag = 0x40;  // the PDF annotation flag ReadOnly
constexpr std::size_t kDisplayNameCapacity = 256;

CachedAtom& gNormalKey = pdf_names::gN;
CachedAtom& gStateKey = pdf_names::gAS;

/// The form of the annotation's normal appearance (the one of its state
/// when there are several), or the null object.
ZilObj NormalAppearanceForm(PDAnnot annot) {
  const ZilTable& zil = *gHost.zil.table;
  const ZilObj dict = gHost.pdModel->AnnotObject(annot);
  const ZilObj ap = zil.DictGet(dict, pdf_names::gAP.Get());
  // An annotation without an appearance dictionary ends here with the null object, which Draw
  // takes as nothing to paint.
  if (zil.ObjectType(ap) != kZilDict) return zil.NewNull();
  const ZilObj normal = zil.DictGet(ap, gNormalKey.Get());
  if (zil.ObjectType(normal) == kZilStream) return normal;
  if (zil.ObjectType(normal) != kZilDict) return zil.NewNull();
  // With several states the normal entry is a dictionary keyed by state name: if AS is /On, the
  // stream under /On is chosen. A missing AS, or a state with no stream, gives the null object.
  const ZilObj state = zil.DictGet(dict, gStateKey.Get());
  if (zil.ObjectType(state) != kZilName) return zil.NewNull();
  const ZilObj form = zil.DictGet(normal, zil.NameValue(state));
  return zil.ObjectType(form) == kZilStream ? form : zil.NewNull();
}

}  // namespace

CVXAnnotHandler::~CVXAnnotHandler() {
  // A handler whose constructor never reached Register has nothing to withdraw.
  if (!registered_) return;
  // The manager may already be gone at this point, so it is looked up with Existing() and skipped
  // when null.
  if (CVXMgr* manager = CVXMgr::Existing()) manager->UnregisterAnnotHandler(&record_);
  // The host must drop the record too: it is part of this object.
  if (gHost.verdView && gHost.verdView->UnregisterAnnotHandler) {
    // A destructor must not raise; the host drops it with its view or document.
    Guarded(0, WarnOnError("unregister a comment handler", ""), [&] {
      gHost.verdView->UnregisterAnnotHandler(&record_);
      return 0;
    });
  }
}

void CVXAnnotHandler::Register() {
  // GetRecordFlags is virtual, and during construction a call reaches only overrides of classes
  // already begun. Calling Register from a base constructor would therefore record the wrong
  // flags.
  FillAnnotHandlerRecord(record_, GetRecordFlags());
  cachedIcon_ = nullptr;
  CVXMgr::Instance()->RegisterAnnotHandler(&record_, this);
  // Set before the host call: should that throw out of a derived constructor, this class's
  // destructor still runs and takes the record back from the manager.
  registered_ = true;
  gHost.verdView->RegisterAnnotHandler(&record_);
}

bool CVXAnnotHandler::AdjustCursor(PDAnnot annot, VXPageView pageView,
                                   const VerdPointRecord* point) {
  DeviceRect rect;
  GetDeviceRect(pageView, annot, rect);
  // The tolerance, 6 device units unless overridden, decides how near a corner or edge the point
  // must be to count as that part.
  const std::int32_t part =
      gHost.verdViewUI->RectPartAtPoint(&rect, 1, point->x, point->y, GetHandleTolerance());
  const VerdCursor cursor = gHost.verdView->GetCursor(CursorForRectPart(part, KeepsAspectRatio()));
  SetAnnotCursor(kNullAtom, annot, 0, cursor);
  return true;
}

void CVXAnnotHandler::PageViewNotice(PDAnnot, VXPageView, std::uintptr_t, std::uintptr_t) {}

bool CVXAnnotHandler::CanPerformOperation(PDAnnot, VXPageView, std::int16_t operation, void*) {
  // The cast folds the lower bound into one comparison: -1 becomes 65535 and is refused like any
  // number that is too high.
  return static_cast<std::uint16_t>(operation) <= kVerdAnnotOpContextMenu;
}

void CVXAnnotHandler::MouseEnter(PDAnnot, VXPageView) {}
void CVXAnnotHandler::MouseLeave(PDAnnot, VXPageView) {}

bool CVXAnnotHandler::DoClick(PDAnnot, VXPageView, const VerdClickRecord*) { return true; }

bool CVXAnnotHandler::DoKeyDown(PDAnnot, VXPageView, std::uint16_t, std::int16_t) { return false; }

void CVXAnnotHandler::AnnotNotice(PDAnnot, VXPageView) {}

bool CVXAnnotHandler::DoRightClick(PDAnnot, VXPageView, const VerdClickRecord*) { return true; }

void CVXAnnotHandler::Draw(PDAnnot annot, VXPageView pageView, VerdDrawPort port) {
  const ZilObj form = NormalAppearanceForm(annot);
  // Tested before the host is asked for a matrix, since there is no form to place.
  if (gHost.zil->ObjectType(form) == kZilNull) return;
  DeviceRect rect;
  double matrix[6] = {};
  gHost.verdView->AnnotDeviceRect(pageView, annot, &rect, matrix);
  gHost.verdView->PortDrawForm(port, form, matrix, nullptr);
}

void CVXAnnotHandler::DrawDecorations(PDAnnot, VXPageView, VerdDrawPort, std::uintptr_t) {}

bool CVXAnnotHandler::AccessibleAction(CPDAnnot&, CHostText& text) {
  text.Normalize();
  return true;
}

bool CVXAnnotHandler::AccessibleLabel(CPDAnnot&, CHostText& text) {
  text.Normalize();
  return true;
}

bool CVXAnnotHandler::AccessibleDetail(CPDAnnot&, CHostText& text) {
  text.Normalize();
  return true;
}

void CVXAnnotHandler::GetViewBBox(VXPageView pageView, PDAnnot annot, DeviceRect& out) {
  out = HostAnnotDeviceRect(pageView, annot);
}

bool CVXAnnotHandler::GetDrawAppearance(PDAnnot, std::uintptr_t, std::uintptr_t, ZilObj&, ZilObj&) {
  return false;
}

std::uint32_t CVXAnnotHandler::GetAnnotFlags(PDAnnot) { return 0; }

// One raw step is 1/65536, the smallest value above zero.
Fixed CVXAnnotHandler::GetLayer(PDAnnot, VXPageView) { return Fixed::FromRaw(1); }

bool CVXAnnotHandler::InitNewAnnot(PDAnnot, VXPageView) { return false; }
void CVXAnnotHandler::SecondAnnotNotice(PDAnnot, VXPageView) {}
void CVXAnnotHandler::FirstAnnotNotice(PDAnnot, VXPageView) {}

bool CVXAnnotHandler::PerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                                       void* data) {
  switch (operation) {
    case kVerdAnnotOpReveal:
      // Revealing falls through to the redraw, so the annotation's rectangle is invalidated after
      // the view has been brought to it.
      RevealAnnot(pageView, annot);
      [[fallthrough]];
    case kVerdAnnotOpRedraw: {
      DeviceRect rect;
      GetDeviceRect(pageView, annot, rect);
      gHost.verdView->InvalidatePageViewRect(pageView, &rect);
      return true;
    }
    case kVerdAnnotOpOpen:
      Open(annot, pageView);
      return true;
    case kVerdAnnotOpContextMenu: {
      // The click point travels as untyped data, so the caller must pass a VerdPointRecord for
      // this operation; null is rejected before it is read.
      const auto* point = static_cast<const VerdPointRecord*>(data);
      if (point == nullptr) RaiseHostError(kErrBadParameter, "a context menu without its point");
      ShowContextMenu(annot, pageView, point->x, point->y);
      return true;
    }
    default:
      return false;
  }
}

bool CVXAnnotHandler::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  if ((gHost.pdModel->AnnotFlags(annot) & kReadOnlyFlag) != 0) return false;
  DeviceRect rect;
  GetDeviceRect(pageView, annot, rect);
  return rect.Contains(x, y);
}

std::int32_t CVXAnnotHandler::GetStateIconCount(PDAnnot, VXPageView) { return 0; }

VerdIcon* CVXAnnotHandler::GetStateIcons(PDAnnot, VXPageView) { return nullptr; }

void CVXAnnotHandler::GetDeviceRect(VXPageView pageView, PDAnnot annot, DeviceRect& out) {
  // When a driver answers, its rectangle is already in `out` and the host isn't asked.
  if (DriverDeviceRect(annot, out)) return;
  out = HostAnnotDeviceRect(pageView, annot);
}

bool CVXAnnotHandler::DrawFocus(PDAnnot annot, VXPageView pageView) {
  // The selection state is returned even when no frame is drawn, so callers can tell the two cases
  // apart.
  const bool selected = gHost.verdView->IsAnnotInSelection(pageView, annot);
  if (selected) {
    DeviceRect rect;
    GetDeviceRect(pageView, annot, rect);
    DrawFocusFrame(pageView, rect);
  }
  return selected;
}

PDAnnot CVXAnnotHandler::ProduceAnnot(PDAnnot, std::uintptr_t, std::uintptr_t) { return PDAnnot{}; }

VerdAnnotHandlerInfo* CVXAnnotHandler::GetInfo() {
  // The block owns the zeroed record until release() at the end passes it to the caller, who gives
  // it back through DeleteInfo.
  CHostBlock block(HostCalloc(1, sizeof(VerdAnnotHandlerInfo)));
  auto* info = block.get<VerdAnnotHandlerInfo>();
  info->size = sizeof(VerdAnnotHandlerInfo);
  char name[kDisplayNameCapacity];
  // The name is copied into host memory because the local buffer ends with this call and
  // DeleteInfo frees the name with HostFree.
  info->displayName = DupCText(CopyLocalizedString(DisplayNameId(), name, sizeof name));
  if (info->displayName == nullptr)
    RaiseHostError(kErrNoMemory, "out of memory for the comment type's display name");
  info->icon = GetIcon(kIconLarge, nullptr);
  return static_cast<VerdAnnotHandlerInfo*>(block.release());
}

void CVXAnnotHandler::DeleteInfo(VerdAnnotHandlerInfo* info) {
  if (info == nullptr) return;
  // The name is freed first, as its pointer lives inside the record.
  HostFree(info->displayName);
  HostFree(info);
}

VerdIcon CVXAnnotHandler::GetIcon(std::int32_t size, const char* name) {
  // Only an icon built from a resource is kept here, and from then on it is answered whatever size
  // or name is asked. Named icons leave this field null and are looked up per size on each call.
  if (cachedIcon_ != nullptr) return cachedIcon_;
  const char* file = name != nullptr ? name : IconName();
  if (file == nullptr) {
    cachedIcon_ = IconFromResource(IconResourceId());
    return cachedIcon_;
  }
  return CachedIconNamed(SizedIconName(file, size).c_str());
}

CVXAnnotHandler* CVXAnnotHandler::FromType(SXAtom subtype) {
  const VerdAnnotHandlerRecord* record = gHost.verdView->AnnotHandlerOfType(subtype);
  if (record == nullptr) return nullptr;
  return CVXMgr::Instance()->FindAnnotHandler(record);
}

CVXAnnotHandler* CVXAnnotHandler::FromAnnot(PDAnnot annot) {
  return FromType(gHost.pdModel->VidadIubtype(annot));
}

// Swaps the part between the last two underscores. For "C_DrawingMarkup_Lg_N.bundle" in size 2,
// the tail is "_N.bundle", the head is cut back to "C_DrawingMarkup_", and "83x83" between them
// gives "C_DrawingMarkup_83x83_N.bundle".
std::string SizedIconName(const char* name, std::int32_t size) {
  static constexpr const char* kSizeCodes[] = {"Md", "Lg", "83x83"};
  const std::string given(name);
  const std::size_t tail = given.rfind('_');
  // The range test also guards the index into the three size codes. A size outside 0 to 2, or a
  // name with fewer than two underscores, gives the name back unchanged.
  if (tail == std::string::npos || size < kIconMedium || size > kIconHuge) return given;
  std::string head = given.substr(0, tail);
  const std::size_t code = head.rfind('_');
  if (code == std::string::npos) return given;
  head.resize(code + 1);
  return head + kSizeCodes[size] + given.substr(tail);
}

std::int32_t CursorForRectPart(std::int32_t part, bool keepsAspectRatio) {
  // Corners resize along a diagonal, edges along an axis; a handler that
  // keeps its proportions offers no edge resizing.
  static constexpr std::int32_t kByPart[] = {
      kVerdCursorPointer,          kVerdCursorResizeDiagonal,     kVerdCursorResizeAntiDiagonal,
      kVerdCursorResizeDiagonal,   kVerdCursorResizeAntiDiagonal, kVerdCursorResizeVertical,
      kVerdCursorResizeHorizontal, kVerdCursorResizeVertical,     kVerdCursorResizeHorizontal,
  };
  // Parts 1 to 4 are corners and 5 to 8 edges. Part 6 gives the horizontal resize cursor, or the
  // plain pointer when proportions are kept; part 2 gives the antidiagonal one in both cases.
  constexpr std::int32_t kFirstEdge = 5;
  // Checked before the table is indexed, so a part such as -1 or 9 gets the plain pointer.
  if (part < 0 || part >= static_cast<std::int32_t>(std::size(kByPart))) return kVerdCursorPointer;
  if (keepsAspectRatio && part >= kFirstEdge) return kVerdCursorPointer;
  return kByPart[part];
}

}  // namespace vidadi
