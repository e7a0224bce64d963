// CStamp: a stamp's identity and its look as a form of a target document.
#include "features/stamps/stamp.h"

#include <algorithm>
#include <cmath>

#include "appearance/pageform/page_form_builder.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/af_calculate_cache.h"
#include "features/stamps/stamp_appearances.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_texts.h"

namespace vidadi {

namespace {

constexpr char kDynamicMark = '#';

bool IsStream(ZilObj obj) { return gHost.zil->ObjectType(obj) == kZilStream; }

double Number(ZilObj obj) {
  const std::int32_t type = gHost.zil->ObjectType(obj);
  if (type == kZilInteger) return static_cast<double>(gHost.zil->IntegerValue(obj));
  if (type == kZilFixed) return gHost.zil->RealValue(obj);
  return 0;
}

/// Lets the stamp file's fields show who places it and when.
void RunStampCalculations(PDDoc file, const std::string& name, bool forReal) {
  const SXCabinet event = gHost.sxExtra->NewCabinet();
  WarnOfHostError("run the stamp's calculations", name, [&] {
    const CHostText nameText = stamps::HostTextOf(name);
    // The cabinet takes the text it is given.
    gHost.sxExtra->CabinetPutText(event, "stampName", gHost.sxExtra->DuplicateText(nameText.get()));
    gHost.sxExtra->CabinetPutBool(event, "forReal", forReal);
    gHost.forms->RunCalculations(file, event);
  });
  gHost.sxExtra->DestroyCabinet(event);
}

}  // namespace

CStamp::CStamp(StampCatalog* catalog, std::string file, std::string key, std::string category,
               std::int32_t page)
    : catalog_(catalog),
      file_(std::move(file)),
      key_(std::move(key)),
      category_(std::move(category)),
      page_(page) {}

std::string CStamp::GetName() const { return stamps::NameOfKey(key_); }

std::string CStamp::GetLabel() const { return stamps::LabelOfKey(key_); }

bool CStamp::IsUserStamp() const { return catalog_->applicationFiles.count(file_) == 0; }

bool CStamp::IsDynamic() const { return !key_.empty() && key_[0] == kDynamicMark; }

bool CStamp::IsCompressed() const {
  // A stamp file that cannot be read counts as not compressed.
  return Guarded(false, WarnOnError("read whether a stamp is compressed", file_), [&] {
    const PDDoc doc = catalog_->cache.Open(file_);
    if (doc == nullptr || page_ < 0 || page_ >= gHost.pdModel->PageCount(doc)) return false;
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, page_));
    const ZilObj flag =
        gHost.zil->DictGet(gHost.pdModel->PageObject(page.get()), pdf_names::gCompressed.Get());
    return gHost.zil->ObjectType(flag) == kZilBoolean && gHost.zil->BoolValue(flag);
  });
}

void CStamp::Relocate(std::string file, std::string key, std::string category, std::int32_t page) {
  file_ = std::move(file);
  key_ = std::move(key);
  category_ = std::move(category);
  page_ = page;
}

ZilObj CStamp::BuildAppearance(PDDoc target, std::int32_t rotation, PDDoc source, StampUse use) {
  static_cast<void>(source);
  const ZilObj none = gHost.zil->NewNull();
  const CTextStringPtr name(TextString::Create(GetName().c_str(), kTextPDF));
  if (target != nullptr && !IsDynamic()) {
    const ZilObj kept = GetStampAppearance(target, name.get(), rotation);
    if (IsStream(kept)) return kept;
  }
  // A stamp that cannot be read has no appearance: the null object, which callers check.
  return Guarded(none, WarnOnError("read the stamp's appearance", GetName()), [&] {
    const PDDoc file = catalog_->cache.Open(file_);
    if (file == nullptr || page_ < 0 || page_ >= gHost.pdModel->PageCount(file)) return none;
    // Placing calculates every time; a picture only when the file's
    // fields were not calculated since they last may have changed.
    if (IsDynamic() && use != StampUse::kMeasuring) {
      const bool forReal = use == StampUse::kPlacing;
      AFCalculateCache& calculated = AFCalculateCache::Instance();
      if (forReal || !calculated.Contains(file)) {
        RunStampCalculations(file, GetName(), forReal);
        calculated.Add(file);
      }
    }
    const ScopedPDPage page(gHost.pdModel->AcquirePage(file, page_));
    const PDDoc owner = target != nullptr ? target : catalog_->Scratch();
    const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(owner);
    // A dynamic stamp's fields are drawn with the page.
    const ZilObj form = BuildAppearanceForPage(
        zdoc, page.get(), {.annotations = IsDynamic(), .allowAll = IsDynamic()}, nullptr);
    if (!IsStream(form)) return none;
    // Turned the page's way round (the page form's turn is the other way),
    // so that the stamp stands upright on a page turned by `rotation`.
    ReorientAppearanceForm(form, (360 - rotation % 360) % 360, nullptr);
    if (target != nullptr && !IsDynamic()) PutStampAppearance(target, name.get(), form, rotation);
    return form;
  });
}

bool CStamp::GetBBox(FixedRect& out) {
  out = FixedRect{};
  // False is this call's failure, which callers check; the reason is said here.
  return Guarded(false, WarnOnError("measure the stamp", GetName()), [&] {
    const ZilObj form = BuildAppearance(nullptr, 0, nullptr, StampUse::kMeasuring);
    if (!IsStream(form)) return false;
    const ZilObj box = gHost.zil->DictGet(form, pdf_names::gBBox.Get());
    if (gHost.zil->ObjectType(box) != kZilArray || gHost.zil->ElementCount(box) < 4) return false;
    double m[6] = {1, 0, 0, 1, 0, 0};
    const ZilObj matrix = gHost.zil->DictGet(form, pdf_names::gMatrix.Get());
    if (gHost.zil->ObjectType(matrix) == kZilArray && gHost.zil->ElementCount(matrix) >= 6)
      for (int i = 0; i < 6; ++i) m[i] = Number(gHost.zil->ArrayGet(matrix, i));
    double left = 1e30, right = -1e30, bottom = 1e30, top = -1e30;
    for (const int xi : {0, 2})
      for (const int yi : {1, 3}) {
        const double x = Number(gHost.zil->ArrayGet(box, xi));
        const double y = Number(gHost.zil->ArrayGet(box, yi));
        const double px = m[0] * x + m[2] * y + m[4];
        const double py = m[1] * x + m[3] * y + m[5];
        left = std::min(left, px);
        right = std::max(right, px);
        bottom = std::min(bottom, py);
        top = std::max(top, py);
      }
    out = FixedRect{Fixed::FromDouble(left), Fixed::FromDouble(top), Fixed::FromDouble(right),
                    Fixed::FromDouble(bottom)};
    return true;
  });
}

}  // namespace vidadi
