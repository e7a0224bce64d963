// The appearance of a Stamp annotation: its form, wrapped for the opacity
// and fitted into the rectangle, or a crossed box when it has none.

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/grouped_appearance.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/text/text_string.h"
#include "types/stamp/pd_stamp.h"
#include "types/stamp/stamp_picture_source.h"

namespace vidadi {

namespace {

CachedAtom& gAppearanceKey = pdf_names::gAP;
CachedAtom& gNormalKey = pdf_names::gN;

// A flat placeholder grows by this much on every side, so it can be seen
// and picked.
constexpr double kPlaceholderGrowth = 32;
constexpr int kFormRotation = 0;

bool IsStream(ZilObj object) { return gHost.zil->ObjectType(object) == kZilStream; }

}  // namespace

ZilObj CPDStamp::FindStampAppearance(SXAtom name, std::int16_t rotation) {
  if (name == kNullAtom) return gHost.zil->NewNull();
  const CTextStringPtr key(TextString::Create(gHost.core->AtomText(name), kTextByMark));
  // The catalogue supplies the forms the document does not hold yet.
  return FindStampPicture(GetDocument(), key.get(), rotation);
}

void CPDStamp::DrawPlaceholder() {
  DoubleRect box{};
  GetRectAndRD(box);
  if (box.GetWidth() == 0 || box.GetHeight() == 0)
    box.Outset(kPlaceholderGrowth, kPlaceholderGrowth);
  CContentStreamWriter writer;
  writer.Rect(box.left, box.bottom, box.GetWidth(), box.GetHeight());
  writer.Stroke();
  writer.MoveTo(box.left, box.top);
  writer.LineTo(box.right, box.bottom);
  writer.Stroke();
  writer.MoveTo(box.right, box.top);
  writer.LineTo(box.left, box.bottom);
  writer.Stroke();
  const ZilObj form = writer.MakeFormXObject(GetZilDoc(), kFormRotation);
  if (!IsStream(form))
    RaiseHostError(kErrGeneral, "the stamp's placeholder appearance could not be drawn");
  gHost.zil->DictPut(GetZilDictEntry(GetObject(), gAppearanceKey.Get(), false), gNormalKey.Get(),
                     form);
  CPDAnnotImpl::SetRect(box, nullptr);
}

void CPDStamp::BuildAppearance(bool force) {
  if (GetPageIndex(-1) < 0 || !(IsAppearanceDirty() || force)) return;
  const PDAnnot annot = GetAnnotHandle();
  const SXAtom apKey = gAppearanceKey.Get();
  gHost.pdModel->NotifyAnnotWillChange(annot, apKey);
  const std::int32_t error = CatchHostError([&] {
    ZilObj form = gHost.zil->NewNull();
    if (!reimport_) form = ShownPicture();
    if (!IsStream(form)) form = cachedForm_;
    if (!IsStream(form)) form = FindStampAppearance(GetName(), GetRotate());
    // A stamp that kept its name keeps the picture it shows.
    if (!IsStream(form) && !renamed_) form = ShownPicture();
    cachedForm_ = gHost.zil->NewNull();
    if (IsStream(form)) {
      const ZilObj shown = MakeGroupedAppearance(form, GetOpacity(), pdf_names::gNormal.Get());
      gHost.zil->DictPut(GetZilDictEntry(GetObject(), apKey, false), gNormalKey.Get(), shown);
      ClearAppearanceDirty();
      reimport_ = renamed_ = false;
      DoubleRect inner{};
      GetRectAndRD(inner);
      SetRect(inner, nullptr);
    } else {
      DrawPlaceholder();
    }
  });
  ClearAppearanceDirty();
  reimport_ = renamed_ = false;
  gHost.pdModel->NotifyAnnotDidChange(annot, apKey, error);
  Reraise(error);
}

}  // namespace vidadi
