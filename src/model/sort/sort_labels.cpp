/*
 * Builds the texts that name a sort order, and the map that leads from a key's name back to the
 * key. Both load their strings through MakeLocalizedTextString, so labels and map keys have the
 * same text kind.
 */
#include "model/sort/sort_labels.h"

#include <utility>

namespace vidadi {

namespace {

// Sequence, page-then-name and unknown keys share the internal name.
StringId KeyNameId(std::int32_t key) {
  switch (key) {
    case kSortPage:
      return IDS_SORT_PAGE;
    case kSortAuthor:
      return IDS_SORT_AUTHOR;
    case kSortDate:
      return IDS_SORT_DATE;
    case kSortType:
      return IDS_SORT_TYPE;
    default:
      return IDS_SORT_INTERNAL;
  }
}

}  // namespace

void MakeLocalizedTextString(CTextStringPtr& out, StringId id, TextKind kind) {
  out.reset(LoadLocalizedTextString(id));
  TextString::ConvertTo(out.get(), kind);
}

void GetVidadIortLabel(const VidadIortSpec& spec, TextString* out) {
  CTextStringPtr label;
  CTextStringPtr keyName;
  MakeLocalizedTextString(label, spec.reverse() ? IDS_SORT_RVS : IDS_SORT_FWD, kTextByMark);
  MakeLocalizedTextString(keyName, KeyNameId(spec.key()), kTextByMark);
  const CTextStringPtr placeholder(TextString::Create("%s", kTextPDF));
  // The marker is replaced as plain text, not by a printf-style call.
  TextString::ReplaceAll(label.get(), placeholder.get(), keyName.get());
  *out = *label.get();
}

void FillSortKeyNameMap(SortKeyNameMap& map) {
  static constexpr std::pair<StringId, std::int32_t> kNamed[] = {
      {IDS_SORT_PAGE, kSortPage},
      {IDS_SORT_AUTHOR, kSortAuthor},
      {IDS_SORT_TYPE, kSortType},
      {IDS_SORT_DATE, kSortDate},
  };
  for (const auto& [id, key] : kNamed) {
    CTextStringPtr name;
    MakeLocalizedTextString(name, id, kTextByMark);
    // Should two names compare equal, the later row's key wins.
    map[name] = key;
  }
}

}  // namespace vidadi
