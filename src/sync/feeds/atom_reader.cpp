/*
 * Turns an Atom 0.3 or 1.0 tree into the feed aggregate, its entries becoming items. Elements
 * arrive one by one through TakeElement during parsing or together through Read, and both routes
 * end in ReadFeedChild, which fills result_. Document order matters, because an entry starts from
 * the author result_ holds when the entry is read. Children with a namespace but no branch of
 * their own are kept as extensions.
 */
#include "core/agg/agg_containers.h"
#include "string_ids.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_readers.h"
#include "sync/feeds/feed_values.h"
#include "sync/feeds/xfdf_elements.h"

namespace vidadi {

using namespace feed_keys;
using namespace feeds;

namespace {

/// A person's e-mail address wins over a name; a name only fills an empty
/// target.
void ReadPerson(CAgg& node, CAgg& owner) {
  for (CAgg& child : CAggElement(node).GetChildren()) {
    if (!IsElement(child)) continue;
    const CAggElement element(child);
    const std::string name = LocalName(element);
    // The order of the two does not matter: a name ahead of the address is overwritten, and a name
    // after it finds the target filled.
    if (name == "name" && TextAt(owner, kAuthor).empty())
      SetText(owner, kAuthor, ElementText(element));
    else if (name == "email")
      SetText(owner, kAuthor, ElementText(element));
  }
}

// An enclosure gives the attachment's URL. Of the other links the first is kept until one with rel
// "related" replaces it: alternate a, related b, alternate c leaves b.
void ReadLink(const CAggElement& element, CAgg& item) {
  const std::string rel = ElementAttribute(element, "rel");
  const std::string href = ElementAttribute(element, "href");
  if (rel == "enclosure")
    SetText(item.EntryByAtom(kAttachment.Get()), kURL, href);
  else if (rel == "related" || !Has(item, kLink))
    SetText(item, kLink, href);
}

}  // namespace

bool IsAtomDocument(CAgg& root) {
  if (!IsElement(root)) return false;
  const CAggElement element(root);
  const std::string space = NameSpace(element);
  return LocalName(element) == "feed" && (space == kAtom03Namespace || space == kAtom10Namespace);
}

bool CATOMReader::TakeElement(std::int32_t depth, CAgg& element, CAgg& /*parent*/, CAgg& root) {
  // Only direct children of the root are taken. What ends deeper, such as an entry's title, is
  // refused and so stays in the tree until its entry ends and is read whole.
  if (depth != 1 || !IsElement(element) || !IsAtomDocument(root)) return false;
  kind_ = NameSpace(CAggElement(root)) == kAtom10Namespace ? 1 : 0;
  ReadFeedChild(element);
  return true;
}

void CATOMReader::Read(CAgg& root) {
  if (!IsAtomDocument(root)) return;
  const CAggElement feed(root);
  kind_ = NameSpace(feed) == kAtom10Namespace ? 1 : 0;
  for (CAgg& child : feed.GetChildren())
    if (IsElement(child)) ReadFeedChild(child);
}

void CATOMReader::ReadFeedChild(CAgg& child) {
  const CAggElement element(child);
  const std::string name = LocalName(element);
  if (name == "title")
    SetText(result_, kTitle, ElementText(element));
  else if (name == "link")
    SetText(result_, kLink, ElementText(element));
  else if (name == "tagline")
    SetText(result_, kDescription, ElementText(element));
  else if (name == "modified")
    ParseFeedDate(ElementText(element), result_.EntryByAtom(kModDate.Get()));
  else if (name == "author")
    ReadPerson(child, result_);
  else if (name == "entry")
    ReadEntry(child, result_.EntryByAtom(kItems.Get()));
  else if (!NameSpace(element).empty())
    AddExtension(result_, element);
}

TextString* CATOMReader::GetErrorText() {
  // Judged by the result alone: a value never filled, or a dictionary without entries, counts as
  // no feed.
  if (result_.GetKind() == kAggEmpty || result_.IsEmptyDict())
    return LoadLocalizedTextString(IDS_SERVICE_NOT_RSS);
  return TextString::Create("", kTextPDF);
}

// Builds the item on its own and moves it into `items` last, so the array receives finished
// entries only.
void CATOMReader::ReadEntry(CAgg& node, CAgg& items) {
  CAgg item;
  item.AsAtomDict();
  std::string comments;  // the texts of its XFDF elements
  // The entry starts with the feed's author; its own e-mail address
  // replaces it, its own name only fills an empty one.
  if (Has(result_, kAuthor)) SetText(item, kAuthor, TextAt(result_, kAuthor));
  for (CAgg& child : CAggElement(node).GetChildren()) {
    if (!IsElement(child)) continue;
    const CAggElement element(child);
    const std::string name = LocalName(element);
    if (name == "content" || name == "summary") {
      // Runs before the skip below, so a summary that does not become the description still
      // changes the item's hash.
      AddToItemHash(item, element);
      // A summary gives way to a description that is already there; content does not.
      if (name == "summary" && !TextAt(item, kDescription).empty()) continue;
      const std::string mode = ElementAttribute(element, "mode");
      // With a mode other than "xml" the element's text replaces the description. With "xml" or no
      // mode the child nodes are written out as XML and appended to it.
      if (!mode.empty() && mode != "xml") {
        SetText(item, kDescription, ElementText(element));
      } else {
        std::string description = TextAt(item, kDescription);
        for (CAgg& part : element.GetChildren()) description += ElementToXMLText(part);
        SetText(item, kDescription, description);
      }
    } else if (name == "id") {
      SetText(item, kGuid, ElementText(element));
    } else if (name == "title") {
      SetText(item, kTitle, ElementText(element));
    } else if (name == "link") {
      ReadLink(element, item);
    } else if (name == "modified") {
      ParseFeedDate(ElementText(element), item.EntryByAtom(kModDate.Get()));
    } else if (name == "author") {
      ReadPerson(child, item);
    } else if (NameSpace(element) == kXFDFNamespace) {
      // This test has to stay ahead of the general namespace branch, which would file the element
      // as an extension instead.
      comments += XFDFElements::TextOf(element);
    } else if (!NameSpace(element).empty()) {
      AddExtension(item, element);
    }
  }
  // Kept in one call after the loop, so several XFDF elements of an entry end up joined in
  // document order.
  if (!comments.empty()) XFDFElements::Keep(item, comments);
  items.AsArray().PushBack(std::move(item));
}

}  // namespace vidadi
