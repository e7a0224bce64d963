// The defaults of the plug-in's own preferences.
#include <variant>

#include "core/prefs/pref_mgr.h"

namespace vidadi {

namespace {

// Marks a default that is an empty host text; the table holds only this tag, and ValueOf builds
// the CHostText.
struct EmptyHostText {};
using DefaultValue = std::variant<bool, double, std::int32_t, EmptyHostText>;

// The literal's type picks the stored alternative: 1.0 stays a double, where a plain 1 would
// become an integer.
struct OwnDefault {
  const char* key;
  DefaultValue value;
};

// In the order they are inserted.
const OwnDefault kOwnDefaults[] = {
    {"autoOpenNotes", true},
    {"autoOpenOther", false},
    {"alwaysUseIdent", true},
    {"transparencyOK", true},
    {"printNotesOpaque", false},
    {"noisyVidadi", false},
    {"copyTextToDrawAnnot", false},
    {"copyTextToMarkupAnnot", false},
    {"emptyContentToolTip", false},
    {"sideNotes", true},
    {"alwaysZoomZoom", 1.0},
    {"odmaEnabled", true},
    {"confirmEBRMerge", true},
    {"commentPanelOnImport", true},
    {"openToolbarsForReviews", true},
    {"maxPDFCommentsSize", std::int32_t{5}},
    {"lastViewedStampCategory", EmptyHostText{}},
    {"showMarkupModifiers", true},
    {"sendFinalApprovalEmail", true},
};

// Both branches return CAgg because std::visit needs one result type for every alternative.
CAgg ValueOf(const DefaultValue& value) {
  return std::visit(
      [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, EmptyHostText>)
          return CAgg(CHostText());
        else
          return CAgg(v);
      },
      value);
}

}  // namespace

// Makes dict a string dictionary before naming entries in it, then assigns each default over
// whatever its key held.
void CVXPrefMgr::FillDefaults(CAgg& dict) {
  dict.ConvertTo(kAggStringDict);
  for (const OwnDefault& own : kOwnDefaults) dict.EntryByName(own.key) = ValueOf(own.value);
}

}  // namespace vidadi
