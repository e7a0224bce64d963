/*
 * Maps comments to RSS items and back, driven by a table of comment types. The constructor makes
 * one CRSSAnnot per table row and indexes it twice: by element name for reading and by subtype for
 * writing. ReadItem lets the first known XFDF element of an item choose the CRSSAnnot that fills a
 * comment; WriteItems sorts the comments by key and finds the CRSSAnnot by the "type" property.
 * Enclosures are held apart from the comments, under the same kind of key.
 */
#include "sync/annots/rss_annot_collection.h"

#include <cstdlib>

#include "sync/annots/rss_annot_type.h"
#include "sync/annots/rss_annot_values.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/xfdf_elements.h"

namespace vidadi {

namespace {

// Ties a comment's subtype to the element name used in feeds. `levels` is a set of kLevel bits
// combined with |, handed on to the CRSSAnnot.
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

CRSSAnnotCollection::CRSSAnnotCollection() {
  for (const TypeRow& row : kTypes) {
    types_.push_back(std::make_unique<CRSSAnnot>(*this, row.subtype, row.element, row.levels));
    // Both maps hold plain pointers to objects that `types_` owns. They stay valid while the
    // vector grows, because only the unique_ptrs move, not what they point to.
    byElement_[types_.back()->GetElementName()] = types_.back().get();
    byType_[row.subtype] = types_.back().get();
  }
}

// Defined here and not in the header, where CRSSAnnot is only declared: destroying `types_` needs
// the complete class.
CRSSAnnotCollection::~CRSSAnnotCollection() = default;

void CRSSAnnotCollection::SetEnclosure(const AnnotKey& key, const CAgg& enclosure) {
  enclosures_[key] = enclosure;
}

std::string CRSSAnnotCollection::EnclosureURL(const AnnotKey& key) {
  // Looked up with find, since operator[] would add an empty enclosure for a key that has none.
  const auto found = enclosures_.find(key);
  if (found == enclosures_.end() || !found->second.HasEntryByName("URL")) return {};
  return rss_annot::TextOf(found->second.EntryByName("URL"));
}

CRSSAnnotCollection::ItemKind CRSSAnnotCollection::ReadItem(CAgg& item) {
  const XFDFElements kept = XFDFElements::Of(item);
  bool foreign = false;
  // The first known element; an item carries one comment.
  for (const CompactXMLElement& element : kept.elements()) {
    // An element of another namespace is skipped without a trace, while an unknown XFDF element is
    // remembered in `foreign`. It decides the answer only if no known element follows: an unknown
    // one and then "text" still gives kComment.
    const auto found = element.NameSpace() == kXFDFNamespace ? byElement_.find(element.LocalName())
                                                             : byElement_.end();
    if (found == byElement_.end()) {
      foreign = foreign || element.NameSpace() == kXFDFNamespace;
      continue;
    }
    // A comment that cannot be read is not added: a half-read one would read as changed.
    FeedComment comment;
    found->second->ReadElement(item, element, comment);
    comments_.push_back(std::move(comment));
    return ItemKind::kComment;
  }
  return foreign ? ItemKind::kUnknownShape : ItemKind::kNoComment;
}

bool CRSSAnnotCollection::ItemKey(CAgg& item, AnnotKey& out) {
  const XFDFElements kept = XFDFElements::Of(item);
  for (const CompactXMLElement& element : kept.elements()) {
    // The element's name is not compared with the known types, so a comment of a type missing from
    // the table still gets its key.
    if (element.NameSpace() != kXFDFNamespace) continue;
    const std::string page = element.Attribute("page");
    if (page.empty()) continue;
    out.page = static_cast<std::int32_t>(std::atol(page.c_str()));
    out.name = element.Attribute("name");
    out.hasName = !out.name.empty();
    return true;
  }
  return false;
}

bool CRSSAnnotCollection::WriteItems(CAggArray& items) {
  // Assigning to an existing key replaces the pointer, which is how the last comment wins.
  // Comments without a page all share the default key, so two of them named "a" and "b" leave only
  // the second. The pointers refer into `comments_`, which must not grow or shrink before the loop
  // below ends.
  std::map<AnnotKey, FeedComment*> ordered;
  for (FeedComment& comment : comments_)
    ordered[comment.placed ? comment.key : AnnotKey{}] = &comment;
  // One tree for the elements of every item written: names are kept once. The
  // elements take the prefix the feeds already out there have.
  auto tree = std::make_shared<CompactXMLTree>();
  tree->SetDeclarations({{"m", kXFDFNamespace}});
  for (auto& [key, comment] : ordered) {
    (void)key;
    CAgg props = comment->ToProperties();
    // The type is read from the properties and not from `subtype`: one that did not arrive as an
    // atom was left in `rest` and shows up only here.
    if (!props.HasEntryByName("type")) continue;
    const auto found = byType_.find(rss_annot::TextOf(props.EntryByName("type")));
    if (found == byType_.end()) continue;
    CAgg item;
    // Called for its effect: the new item becomes a dictionary before WriteItem fills it, and its
    // result is not needed.
    item.AsAtomDict();
    found->second->WriteItem(props, item, tree);
    items.PushBack(std::move(item));
  }
  return true;
}

}  // namespace vidadi
