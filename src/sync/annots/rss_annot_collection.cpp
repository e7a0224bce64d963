#include "sync/annots/rss_annot_collection.h"

#include <cstdlib>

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

namespace {

/// The item's extension elements, or null.
CAgg* ExtensionOf(CAgg& item) {
  using namespace feed_keys;
  if (item.GetKind() != kAggAtomDict && item.GetKind() != kAggStringDict) return nullptr;
  if (!item.HasEntryByAtom(kVerboseExtension.Get())) return nullptr;
  CAgg& extension = item.EntryByAtom(kVerboseExtension.Get());
  return extension.GetKind() == kAggStringDict ? &extension : nullptr;
}

bool InXFDFNamespace(const std::string& qualified) {
  const std::string prefix = std::string(kXFDFNamespace) + ":";
  return qualified.starts_with(prefix);
}

std::string AttributeText(CAgg& element, const char* name) {
  if (element.GetKind() != kAggStringDict && element.GetKind() != kAggAtomDict) return {};
  if (!element.HasEntryByName("attr")) return {};
  CAgg& attributes = element.EntryByName("attr");
  if (attributes.GetKind() != kAggStringDict || !attributes.HasEntryByName(name)) return {};
  return rss_annot::TextOf(attributes.EntryByName(name));
}

}  // namespace

CRSSAnnotCollection::ItemKind CRSSAnnotCollection::ReadItem(CAgg& item) {
  CAgg* extension = ExtensionOf(item);
  if (extension == nullptr) return ItemKind::kNoComment;
  bool foreign = false;
  // The first known element in key order; an item carries one comment.
  for (auto& [key, value] : extension->AsStringDict()) {
    const std::string qualified = rss_annot::TextOf(CAgg(key.get()));
    const auto found = byElement_.find(qualified);
    if (found == byElement_.end()) {
      foreign = foreign || InXFDFNamespace(qualified);
      continue;
    }
    const std::size_t before = annots_.AsArray().size();
    try {
      found->second->ReadElement(item, value);
    } catch (...) {
      // What was read of it goes: a half-read comment would read as changed.
      annots_.AsArray().Resize(before);
      throw;
    }
    return ItemKind::kComment;
  }
  return foreign ? ItemKind::kUnknownShape : ItemKind::kNoComment;
}

bool CRSSAnnotCollection::ItemKey(CAgg& item, AnnotKey& out) {
  CAgg* extension = ExtensionOf(item);
  if (extension == nullptr) return false;
  for (auto& [key, value] : extension->AsStringDict()) {
    if (!InXFDFNamespace(rss_annot::TextOf(CAgg(key.get())))) continue;
    CAgg& element = value.GetKind() == kAggStringDict && value.HasEntryByName("value")
                        ? value.EntryByName("value")
                        : value;
    const std::string page = AttributeText(element, "page");
    if (page.empty()) continue;
    out.page = static_cast<std::int32_t>(std::atol(page.c_str()));
    out.name = AttributeText(element, "name");
    out.hasName = !out.name.empty();
    return true;
  }
  return false;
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
