#include "features/spelling/spell_check_data.h"

#include <cstring>
#include <string>

#include "appearance/richtext/rich_text_run_list.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

std::u16string UnitsOf(SXText text) {
  if (text == nullptr) return {};
  CHostText copy(text);
  std::size_t count = 0;
  const char* bytes =
      copy.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
  std::u16string units(count / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), bytes, units.size() * 2);
  return units;
}

}  // namespace

SpellCheckData::SpellCheckData(SpellClient& client) : client_(client) { Reset(); }

SpellCheckData::~SpellCheckData() = default;

void SpellCheckData::Reset() {
  walk_.Reset();
  pageIndex_ = -1;
  current_ = nullptr;
  runs_.reset();
  offered = false;
}

void SpellCheckData::SetAnnot(CPDAnnot* annot) {
  current_ = annot;
  runs_.reset();
  if (annot == nullptr) return;
  CAgg spans;
  annot->GetProperty(property_names::gRichContents.Get(), spans);
  runs_ = std::make_unique<RichTextRunList>();
  // The runs are only cut and joined here; no font is looked up.
  runs_->BuildFromSpans(spans, gHost.zil->NewNull());
}

CPDAnnot* SpellCheckData::NextAnnot(PDPage page) { return walk_.Next(page, pageIndex_); }

bool SpellCheckData::ApplyChange() {
  if (client_.corrected == nullptr || current_ == nullptr) return true;  // nothing to do
  // A spelling callback answers; false leaves the comment's text unchanged.
  return Guarded(false, WarnOnError("put the corrected spelling into the comment", ""), [&] {
    const std::u16string before = UnitsOf(client_.before);
    const std::u16string corrected = UnitsOf(client_.corrected);
    std::int32_t from = client_.rangeStart;
    std::int32_t to = std::max(client_.rangeStart, client_.rangeEnd);
    if (from == 0 && to == 0) to = static_cast<std::int32_t>(before.size());  // the whole text
    const PDAnnot handle = current_->GetAnnotHandle();
    gHost.pdModel->NotifyAnnotWillChange(handle, pdf_names::gAP.Get());
    if (runs_ != nullptr && runs_->TotalLength() > 0) {
      runs_->ReplaceRange(corrected, from, to);
      CAgg spans;
      if (runs_->TotalLength() > 0) runs_->ExportSpans(spans);
      current_->SetProperty(property_names::gRichContents.Get(), spans,
                            AnnotChange::kRecordAndStamp);
    } else {
      // A comment of plain text: the correction goes into its text.
      std::u16string text = before;
      if (from < 0 || to > static_cast<std::int32_t>(text.size()))
        RaiseHostError(kErrBadParameter, "the correction lies outside the comment's text");
      text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), corrected);
      const CHostText value(text.data(), text.size() * 2, kUnicodeUTF16Native);
      current_->SetProperty(property_names::gContents.Get(), CAgg(value),
                            AnnotChange::kRecordAndStamp);
    }
    gHost.pdModel->NotifyAnnotDidChange(handle, pdf_names::gAP.Get(), 0);
    current_->UpdateAppearance(true);
    return true;
  });
}

}  // namespace vidadi
