// Stamps placed in documents take their pictures from the catalogue.
#include <array>
#include <string_view>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/stamp_appearances.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_texts.h"

namespace vidadi {

namespace {

// The rubber-stamp names that the PDF format lists, with the stock stamp of
// the same meaning. Other programs write these names without drawing the
// stamp; names without a stock stamp of their meaning keep the crossed box.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kStandardNames{{
    {"Approved", "SBApproved"},
    {"NotApproved", "SBNotApproved"},
    {"Draft", "SBDraft"},
    {"Final", "SBFinal"},
    {"Confidential", "SBConfidential"},
    {"ForComment", "SBForComment"},
}};

/// The catalogue's stamp of the name; for a standard name the catalogue
/// does not hold itself, the stock stamp of that meaning.
CStamp* StampNamed(const std::string& name) {
  if (CStamp* stamp = CStamps::FindStamp(name)) return stamp;
  for (const auto& [standard, stock] : kStandardNames)
    if (name == standard) return CStamps::FindStamp(std::string(stock));
  return nullptr;
}

}  // namespace

ZilObj FindOrBuildStampAppearance(PDDoc doc, const TextString* name, std::int32_t rotation) {
  const ZilObj kept = GetStampAppearance(doc, name, rotation);
  if (gHost.zil->ObjectType(kept) == kZilStream || doc == nullptr || name == nullptr) return kept;
  // A stamp that cannot be built has no appearance: the null object, which callers check.
  return Guarded(gHost.zil->NewNull(),
                 WarnOnError("make the stamp's appearance", DocumentSubject(doc)), [&] {
                   CStamp* stamp = StampNamed(stamps::Utf8Of(CHostText(name)));
                   if (stamp == nullptr) return gHost.zil->NewNull();
                   return stamp->BuildAppearance(doc, rotation, doc, StampUse::kPlacing);
                 });
}

}  // namespace vidadi
