#include "sync/annots/rss_annot_collection.h"

#include "sync/annots/rss_annot_type.h"
#include "sync/annots/rss_annot_values.h"
#include "sync/feeds/feed_keys.h"

namespace vidadi {

namespace {

struct TypeRow {
  const char* subtype;
  const char* element;
  std::uint32_t levels;
};

// Circles travel as "cirle" in both directions: the feeds already stored
// on review servers spell it so.
constexpr TypeRow kTypes[] = {
    {"Text", "text", kLevelText},
    {"FreeText", "freetext", kLevelBorderStyle | kLevelBorderEffect | kLevelFreeText},
    {"Line", "line", kLevelBorderStyle | kLevelLine},
    {"Square", "square", kLevelBorderStyle | kLevelBorderEffect | kLevelShape},
    {"Circle", "cirle", kLevelBorderStyle | kLevelBorderEffect | kLevelShape},
    {"Polygon", "polygon", kLevelBorderStyle | kLevelBorderEffect | kLevelShape | kLevelVertices},
    {"PolyLine", "polyline", kLevelBorderStyle | kLevelLine | kLevelVertices},
    {"Underline", "underline", kLevelTextMarkup},
    {"Highlight", "highlight", kLevelTextMarkup},
    {"Redact", "redact", kLevelTextMarkup | kLevelRedact},
    {"Squiggly", "squiggly", kLevelTextMarkup},
    {"StrikeOut", "strikeout", kLevelTextMarkup},
    {"Stamp", "stamp", kLevelBorderStyle | kLevelEnclosure | kLevelStamp},
    {"Caret", "caret", kLevelCaret},
    {"Ink", "ink", kLevelBorderStyle | kLevelInk},
    {"FileAttachment", "fileattachment",
     kLevelBorderStyle | kLevelEnclosure | kLevelFileAttachment},
    {"Sound", "sound", kLevelBorderStyle | kLevelEnclosure | kLevelSound},
};

}  // namespace

std::string CRSSAnnotCollection::XFDFName(const char* local) {
  return std::string(kXFDFNamespace) + ":" + local;
}

CRSSAnnotCollection::CRSSAnnotCollection() {
  annots_.AsArray();
  for (const TypeRow& row : kTypes) {
    types_.push_back(std::make_unique<CRSSAnnot>(*this, row.subtype, row.element, row.levels));
    byElement_[types_.back()->GetElementName()] = types_.back().get();
    byType_[row.subtype] = types_.back().get();
  }
}

CRSSAnnotCollection::~CRSSAnnotCollection() = default;

void CRSSAnnotCollection::AddAnnot(const CAgg& props) { annots_.AsArray().PushBack(props); }

CAgg& CRSSAnnotCollection::NewAnnot() {
  CAggArray& list = annots_.AsArray();
  CAgg empty;
  empty.AsAtomDict();
  list.PushBack(std::move(empty));
  return list.Back();
}

void CRSSAnnotCollection::SetEnclosure(const AnnotKey& key, const CAgg& enclosure) {
  enclosures_[key] = enclosure;
}

std::string CRSSAnnotCollection::EnclosureURL(const AnnotKey& key) {
  const auto found = enclosures_.find(key);
  if (found == enclosures_.end() || !found->second.HasEntryByName("URL")) return {};
  return rss_annot::TextOf(found->second.EntryByName("URL"));
}

void CRSSAnnotCollection::ReadItem(CAgg& item) {
  using namespace feed_keys;
  if (item.GetKind() != kAggAtomDict && item.GetKind() != kAggStringDict) return;
  if (!item.HasEntryByAtom(kVerboseExtension.Get())) return;
  CAgg& extension = item.EntryByAtom(kVerboseExtension.Get());
  if (extension.GetKind() != kAggStringDict) return;
  // The first known element in key order; an item carries one comment.
  for (auto& [key, value] : extension.AsStringDict()) {
    const auto found = byElement_.find(rss_annot::TextOf(CAgg(key.get())));
    if (found == byElement_.end()) continue;
    found->second->ReadElement(item, value);
    return;
  }
}

bool CRSSAnnotCollection::WriteItems(CAggArray& items) {
  std::map<AnnotKey, CAgg*> ordered;
  for (CAgg& props : annots_.AsArray()) {
    AnnotKey key;
    if (!AnnotKeyOf(props, key)) {
      key = AnnotKey{};
    }
    ordered[key] = &props;
  }
  for (auto& [key, props] : ordered) {
    (void)key;
    if (!props->HasEntryByName("type")) continue;
    CAgg type = props->EntryByName("type");
    const auto found = byType_.find(rss_annot::TextOf(type));
    if (found == byType_.end()) continue;
    CAgg item;
    item.AsAtomDict();
    found->second->WriteItem(*props, item);
    items.PushBack(std::move(item));
  }
  return true;
}

}  // namespace vidadi
