// The comment tools' stored default properties: a common section, one per
// subtype and one per subtype with intent.

#include <algorithm>
#include <cstring>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/text_format.h"
#include "model/pd_annot_factory.h"
#include "model/props/model_keys.h"

namespace vidadi {

namespace keys = model_keys;

namespace {

constexpr std::size_t kSectionNameSize = 255;
// Files and tools spell the typewriter's intent both ways; its defaults
// are kept under one.
constexpr const char* kTypewriterStandard = "FreeTextTypeWriter";
constexpr const char* kTypewriterSection = "FreeTextTypewriter";

/// Keys that describe one comment, never a tool's style.
constexpr const char* kNeverKeptKeys[] = {
    "type",         "intent",    "name",    "contents", "richContents", "popupRect", "popupOpen",
    "rotate",       "rect",      "point",   "quads",    "points",       "vertices",  "gestures",
    "modDate",      "print",     "hidden",  "noView",   "readOnly",     "page",      "seqNum",
    "creationDate", "inReplyTo", "callout", "exdata",   "lockContents"};
/// Style keys: a tool's own section keeps them, the common one never.
constexpr const char* kStyleKeys[] = {"arrowBegin",
                                      "arrowEnd",
                                      "borderEffectIntensity",
                                      "borderEffectStyle",
                                      "captionStyle",
                                      "dash",
                                      "doCaption",
                                      "fillColor",
                                      "leaderExtend",
                                      "leaderLength",
                                      "leaderOffset",
                                      "linespacing",
                                      "opacity",
                                      "subject",
                                      "strokeColor",
                                      "style",
                                      "textColor",
                                      "textFont",
                                      "textSize",
                                      "width"};
constexpr const char* kCommonOnlyKey = "author";

CAgg& SectionOf(CAgg& store, SXAtom section) {
  CAgg& entry = store.EntryByAtom(section);
  entry.AsAtomDict();
  return entry;
}

void RemoveKeys(CAgg& section, const std::vector<SXAtom>& doomed) {
  for (const SXAtom key : doomed) section.RemoveEntryByAtom(key);
}

void (*gDefaultsLoader)() = nullptr;

}  // namespace

void CPDAnnotFactory::EnsureDefaultsLoaded() {
  if (defaultsLoaded_) return;
  defaultsLoaded_ = true;
  defaults_.AsAtomDict();
  mergedDefaults_.clear();
  if (gDefaultsLoader != nullptr) gDefaultsLoader();
}

void CPDAnnotFactory::SetDefaultsLoader(void (*load)()) { gDefaultsLoader = load; }

SXAtom CPDAnnotFactory::DefaultsSectionAtom(SXAtom subtype, SXAtom intent) {
  if (intent == kNullAtom || intent == subtype) return subtype;
  const char* intentName = gHost.core->AtomText(intent);
  if (std::strcmp(intentName, kTypewriterStandard) == 0) intentName = kTypewriterSection;
  char name[kSectionNameSize];
  FormatIntoBuffer(name, sizeof(name), "%s:%s", gHost.core->AtomText(subtype), intentName);
  return gHost.core->InternAtom(name);
}

void CPDAnnotFactory::GetDefaultProperties(SXAtom subtype, SXAtom intent, CAgg& out) {
  EnsureDefaultsLoaded();
  const std::pair<SXAtom, SXAtom> kind{subtype, intent};
  if (const auto found = mergedDefaults_.find(kind); found != mergedDefaults_.end()) {
    out = found->second;
    return;
  }
  out = SectionOf(defaults_, keys::kAnnotSection.Get());
  out.AsAtomDict();
  if (defaults_.HasEntryByAtom(subtype)) out.MergeDict(defaults_.EntryByAtom(subtype), false);
  const SXAtom section = DefaultsSectionAtom(subtype, intent);
  if (section != subtype && defaults_.HasEntryByAtom(section)) {
    out.MergeDict(defaults_.EntryByAtom(section), false);
  }
  mergedDefaults_.emplace(kind, out);
}

void CPDAnnotFactory::SetDefaultProperties(SXAtom subtype, SXAtom intent, CAgg& props) {
  EnsureDefaultsLoaded();
  mergedDefaults_.clear();
  SectionOf(defaults_, keys::kAnnotSection.Get()).MergeDict(props, false);
  SectionOf(defaults_, DefaultsSectionAtom(subtype, intent)).MergeDict(props, false);
  CleanDefaults();
  NotifyDefaultsChanged(subtype, intent, props);
}

void CPDAnnotFactory::MergeDefaults(CAgg& sections, bool clean) {
  EnsureDefaultsLoaded();
  mergedDefaults_.clear();
  defaults_.MergeDict(sections, false);
  if (clean) CleanDefaults();
  NotifyDefaultsChanged(kNullAtom, kNullAtom, sections);
}

void CPDAnnotFactory::GetAllDefaults(CAgg& out) {
  EnsureDefaultsLoaded();
  out = defaults_;
}

void CPDAnnotFactory::AddNonDefaultProperty(SXAtom key) { excludedEverywhere_.push_back(key); }

void CPDAnnotFactory::BuildExcludedKeyLists() {
  if (excludedListsBuilt_) return;
  excludedListsBuilt_ = true;
  for (const char* key : kNeverKeptKeys) excludedEverywhere_.push_back(gHost.core->InternAtom(key));
  excludedFromSubtypes_.push_back(gHost.core->InternAtom(kCommonOnlyKey));
  for (const char* key : kStyleKeys) excludedFromCommon_.push_back(gHost.core->InternAtom(key));
}

void CPDAnnotFactory::CleanDefaults() {
  BuildExcludedKeyLists();
  mergedDefaults_.clear();
  const SXAtom common = keys::kAnnotSection.Get();
  for (auto& [section, entries] : defaults_.AsAtomDict()) {
    RemoveKeys(entries, excludedEverywhere_);
    RemoveKeys(entries, section == common ? excludedFromCommon_ : excludedFromSubtypes_);
  }
}

}  // namespace vidadi
