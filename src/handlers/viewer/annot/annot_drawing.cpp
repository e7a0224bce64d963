// What the shared handler tells the viewer about drawing an annotation:
// which appearance (normal, rollover or none) with which draw flags, the
// rectangle it covers with its status icons, the status icons themselves
// and the icons of its review states.
#include <cmath>
#include <set>

#include "core/agg/agg.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/prefs/pref_mgr.h"
#include "core/review/comment_access.h"
#include "core/text/host_memory.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "handlers/viewer/annot/annot_icons.h"
#include "handlers/viewer/annot/annot_view_facts.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "model/states/state_replies.h"

namespace vidadi {

namespace {

// PDF annotation flags.
constexpr std::uint32_t kNoZoomFlag = 0x08;
constexpr std::uint32_t kNoRotateFlag = 0x10;
constexpr std::uint32_t kNoViewFlag = 0x20;
constexpr std::uint32_t kToggleNoViewFlag = 0x100;

// Status icons sit in a row from the annotation's top right corner.
constexpr std::int32_t kStatusIconStep = 12;  // apart, and room per icon on the right
constexpr std::int32_t kStatusIconRise = 10;  // room above the annotation
// Room around an annotation for the frames and handles drawn outside it.
constexpr std::int32_t kOutsideMargin = CVXAnnotHandler::kHandleTolerance;

struct StatusIcon {
  AnnotStatusFlag flag;
  const char* file;
};
constexpr StatusIcon kStatusIcons[] = {
    {kStatusNew, "C_StatusNew_N.png"},
    {kStatusReplies, "C_StatusReplies_N.png"},
    {kStatusContents, "C_MarkupModifier_Sm_N.png"},
    {kStatusReviewed, "C_StatusStatus_N.png"},
    {kStatusPrivate, "C_StatusPrivate_N.png"},
};

CachedAtom& gNormalState = pdf_names::gN;
CachedAtom& gRolloverState = pdf_names::gR;
CachedAtom& gReplyTypeKey = pdf_names::gRT;
CachedAtom& gReplyType = pdf_names::gR;

bool HasRolloverAppearance(PDAnnot annot) {
  const ZilTable& zil = *gHost.zil.table;
  const ZilObj ap = zil.DictGet(gHost.pdModel->AnnotObject(annot), pdf_names::gAP.Get());
  return zil.ObjectType(ap) == kZilDict && zil.DictHasKey(ap, gRolloverState.Get());
}

bool IsHovered(CVXAnnotHandler& handler, PDAnnot annot, VXPageView pageView) {
  double x = 0, y = 0;
  gHost.verdView->GetMousePosition(pageView, &x, &y);
  // The view finds the comment under the pointer by asking every comment
  // of the page; one whose own shape misses the pointer cannot be it.
  if (!handler.PtInAnnot(pageView, annot, x, y)) return false;
  const PDAnnot under = gHost.verdView->AnnotAtDevicePoint(pageView, x, y);
  return under != nullptr && gHost.pdModel->VidadiEqual(under, annot);
}

bool DrawnHere(CPDAnnot& annot) { return FilterDrawsAnnot(annot); }

std::uint32_t SetOrClear(std::uint32_t word, std::uint32_t bit, bool on) {
  return on ? word | bit : word & ~bit;
}

/// Whether the first reply that is no review state is a plain reply (not,
/// say, a member of a group). A reply that cannot be read is skipped.
bool HasPlainReplies(PDAnnot annot) {
  const std::int32_t count = gHost.pdModel->AnnotReplyCount(annot);
  for (std::int32_t i = 0; i < count; ++i) {
    enum Verdict { kSkip, kPlain, kOther };
    // Asked while the comment is drawn: a reply that cannot be read draws no mark of its own.
    const Verdict verdict = Guarded(kSkip, [&] {
      const ZilTable& zil = *gHost.zil.table;
      const ZilObj dict = gHost.pdModel->AnnotObject(gHost.pdModel->AnnotReplyAt(annot, i));
      if (zil.DictHasKey(dict, pdf_names::gState.Get())) return kSkip;
      const ZilObj type = zil.DictGet(dict, gReplyTypeKey.Get());
      if (zil.ObjectType(type) != kZilName || zil.NameValue(type) == gReplyType.Get())
        return kPlain;
      return kOther;
    });
    if (verdict != kSkip) return verdict == kPlain;
  }
  return false;
}

bool IsPrivateToCurrentUser(CPDAnnot& annot) {
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  if (collab == nullptr) return false;
  const StateModel* privacy = collab->FindStateModel(pdf_names::gPrivacy.Get());
  if (privacy == nullptr) return false;
  // A comment without replies has only the model's default state. Asked
  // first: most comments have none, and every repaint asks each comment
  // it passes, where the document's review identity costs far more.
  if (gHost.pdModel->AnnotReplyCount(annot.GetAnnotHandle()) == 0 &&
      privacy->defaultState() != pdf_names::gPrivate.Get())
    return false;
  return collab->ArePrivateVidadiAllowed(annot.GetDocument()) &&
         AnnotHasStateByCurrentUser(*privacy, annot.GetAnnotHandle(), pdf_names::gPrivate.Get());
}

/// The icons of the states any author set on the annotation, model by
/// model (hidden ones left out), each state once in ascending order.
std::vector<VerdIcon> ReviewStateIcons(PDAnnot annot) {
  std::vector<VerdIcon> icons;
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  if (collab == nullptr || !AnnotHasNonDefaultState(annot, false)) return icons;
  for (auto& [name, model] : collab->StateModels()) {
    if (model.hidden()) continue;
    std::set<SXAtom> states;
    CAgg byAuthor = GetVidadItatesByAuthor(model, annot);
    for (auto& [author, entries] : byAuthor.AsStringDict()) {
      for (CAgg& entry : entries.AsArray()) {
        CAgg& state = entry.EntryByAtom(property_names::gState.Get());
        if (state.GetKind() == kAggEmpty || TextString::IsEmpty(state.AsTextString())) continue;
        states.insert(CHostText(state.AsTextString()).ToAtom());
      }
    }
    for (const SXAtom state : states) {
      const auto icon = model.icons().find(state);
      if (icon != model.icons().end() && icon->second != nullptr)
        icons.push_back(reinterpret_cast<VerdIcon>(icon->second));
    }
  }
  return icons;
}

}  // namespace

std::uint32_t EffectiveAnnotFlags(VXPageView pageView, std::uint32_t flags) {
  const double alwaysZoomZoom = CVXPrefMgr::Instance().GetValue("alwaysZoomZoom").AsDouble();
  if (gHost.verdView->GetZoom(pageView) < alwaysZoomZoom) flags &= ~kNoZoomFlag;
  return flags;
}

bool CVXAnnotAnnotHandler::GetDrawAppearance(PDAnnot annot, std::uintptr_t first,
                                             std::uintptr_t second, ZilObj& outForm,
                                             ZilObj& outOverlay) {
  auto* drawFlags = reinterpret_cast<std::uint32_t*>(first);
  const auto pageView = reinterpret_cast<VXPageView>(second);
  outOverlay = gHost.zil->NewNull();
  outForm = gHost.zil->NewNull();
  CPDAnnot* found = WrappedAnnot(annot);
  if (found == nullptr || !DrawnHere(*found)) return true;

  const std::uint32_t pdfFlags = gHost.pdModel->AnnotFlags(annot);
  bool hidden = (pdfFlags & kNoViewFlag) != 0;
  const bool hovered = IsHovered(*this, annot, pageView);
  const SXAtom state =
      hovered && HasRolloverAppearance(annot) ? gRolloverState.Get() : gNormalState.Get();
  const bool selected = gHost.verdView->IsAnnotInSelection(pageView, annot);
  if ((pdfFlags & kToggleNoViewFlag) != 0 && (selected || hovered)) hidden = !hidden;
  if (!hidden) outForm = found->GetAppearanceStream(state);

  if (drawFlags != nullptr) {
    const std::uint32_t effective = EffectiveAnnotFlags(pageView, pdfFlags);
    std::uint32_t word = *drawFlags;
    word = SetOrClear(word, kVerdDrawNoZoom, (effective & kNoZoomFlag) != 0);
    word = SetOrClear(word, kVerdDrawNoRotate, (effective & kNoRotateFlag) != 0);
    word |= kVerdDrawChosen;
    if (selected && !found->IsTextMarkup()) word |= kVerdDrawSelected;
    *drawFlags = word;
  }
  return true;
}

void CVXAnnotAnnotHandler::Draw(PDAnnot annot, VXPageView pageView, VerdDrawPort port) {
  std::uint32_t drawFlags = 0;
  ZilObj form{};
  ZilObj overlay{};
  GetDrawAppearance(annot, reinterpret_cast<std::uintptr_t>(&drawFlags),
                    reinterpret_cast<std::uintptr_t>(pageView), form, overlay);
  const ZilTable& zil = *gHost.zil.table;
  if (zil.ObjectType(form) == kZilNull) return;
  // The host places the annotation with its NoZoom and NoRotate flags.
  DeviceRect rect;
  double matrix[6] = {};
  gHost.verdView->AnnotDeviceRect(pageView, annot, &rect, matrix);
  gHost.verdView->PortDrawForm(port, form, matrix, nullptr);
  if (zil.ObjectType(overlay) != kZilNull)
    gHost.verdView->PortDrawForm(port, overlay, matrix, nullptr);
}

bool CVXAnnotAnnotHandler::HasRollover(VXPageView pageView, PDAnnot annot) {
  if (HasRolloverAppearance(annot)) return true;
  if ((gHost.pdModel->AnnotFlags(annot) & kToggleNoViewFlag) == 0) return false;
  return !gHost.verdView->IsAnnotInSelection(pageView, annot);
}

void CVXAnnotAnnotHandler::GetViewBBox(VXPageView pageView, PDAnnot annot, DeviceRect& out) {
  CVXAnnotHandler::GetViewBBox(pageView, annot, out);
  // An annotation that is not ours has no status, so no icons.
  std::vector<VerdIcon> icons;
  GetStatusIcons(annot, pageView, icons);
  const auto count = static_cast<std::int32_t>(icons.size());
  out.right += kStatusIconStep * count;
  if (count > 0) out.top -= kStatusIconRise;
  const double zoom = gHost.verdView->GetZoom(pageView);
  out.left -= kOutsideMargin;
  out.right += kOutsideMargin;
  out.bottom += kOutsideMargin;
  out.top -= static_cast<std::int32_t>(kOutsideMargin * zoom + 0.5);
}

void CVXAnnotAnnotHandler::DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                                           std::uintptr_t) {
  std::vector<VerdIcon> icons;
  GetStatusIcons(annot, pageView, icons);
  if (icons.empty() || port == nullptr) return;
  DevicePoint at = GetStatusIconOrigin(annot, pageView);
  for (const VerdIcon icon : icons) {
    const DeviceRect cell{at.x, at.y - kStatusIconRise, at.x + kStatusIconStep,
                          at.y - kStatusIconRise + kStatusIconStep};
    gHost.verdView->PortDrawIcon(port, icon, &cell);
    at.x += kStatusIconStep;
  }
}

DevicePoint CVXAnnotAnnotHandler::GetStatusIconOrigin(PDAnnot annot, VXPageView pageView) {
  const DeviceRect rect = HostAnnotDeviceRect(pageView, annot);
  return DevicePoint{rect.right, rect.top};
}

void CVXAnnotAnnotHandler::GetStatusIcons(PDAnnot annot, VXPageView pageView,
                                          std::vector<VerdIcon>& out) {
  if (!CVXPrefMgr::Instance().GetValue("showMarkupModifiers").AsBool()) return;
  const std::uint32_t flags = GetStatusFlags(annot, pageView, 0);
  for (const StatusIcon& status : kStatusIcons) {
    if ((flags & status.flag) == 0) continue;
    if (const VerdIcon icon = CachedIconNamed(status.file)) out.push_back(icon);
  }
}

std::uint32_t CVXAnnotAnnotHandler::GetStatusFlags(PDAnnot annot, VXPageView, std::uint32_t mask) {
  CPDAnnot* found = WrappedAnnot(annot);
  // Only the head of a group shows status.
  if (found == nullptr || AnnotIsGroupReply(*found)) return 0;
  if (mask == 0) mask = statusIconMask() & 0xFF;
  std::uint32_t flags = 0;
  if ((mask & kStatusContents) != 0 && AnnotHasContents(*found)) flags |= kStatusContents;
  if ((mask & kStatusReviewed) != 0 && AnnotHasNonDefaultState(annot, false))
    flags |= kStatusReviewed;
  if ((mask & kStatusReplies) != 0 && HasPlainReplies(annot)) flags |= kStatusReplies;
  if ((mask & kStatusPrivate) != 0 && IsPrivateToCurrentUser(*found)) flags |= kStatusPrivate;
  return flags;
}

void CVXAnnotAnnotHandler::GetDeviceRect(VXPageView pageView, PDAnnot annot, DeviceRect& out) {
  // The host's rectangle applies the annotation's NoZoom and NoRotate flags.
  CVXAnnotHandler::GetDeviceRect(pageView, annot, out);
}

std::int32_t CVXAnnotAnnotHandler::GetStateIconCount(PDAnnot annot, VXPageView) {
  return static_cast<std::int32_t>(ReviewStateIcons(annot).size());
}

VerdIcon* CVXAnnotAnnotHandler::GetStateIcons(PDAnnot annot, VXPageView) {
  const std::vector<VerdIcon> icons = ReviewStateIcons(annot);
  if (icons.empty()) return nullptr;
  auto* list = static_cast<VerdIcon*>(HostCallocNoRaise(icons.size() + 1, sizeof(VerdIcon)));
  if (list == nullptr) return nullptr;
  std::copy(icons.begin(), icons.end(), list);
  return list;
}

void InvalidateAnnotView(CVXAnnotAnnotHandler& handler, VXPageView pageView, PDAnnot annot) {
  DeviceRect rect;
  handler.GetViewBBox(pageView, annot, rect);
  gHost.verdView->InvalidatePageViewRect(pageView, &rect);
}

}  // namespace vidadi
