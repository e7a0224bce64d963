#include "core/agg/agg_containers.h"
#include "core/agg/agg_footprint.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_readers.h"
#include "sync/feeds/feed_values.h"

namespace vidadi {

using namespace feed_keys;
using namespace feeds;

namespace {

/// An outline's own entry, without the outlines inside it.
CAgg OutlineEntry(const CAggElement& outline) {
  CAgg entry;
  SetText(entry, kTitle, ElementAttribute(outline, "text"));
  SetText(entry, kDescription, ElementAttribute(outline, "description"));
  entry.EntryByAtom(kType.Get()) = CAgg(kGroup.Get());
  for (const char* key : {"xmlURL", "xmlUrl", "url"}) {
    const std::string url = ElementAttribute(outline, key);
    if (!url.empty()) {
      SetText(entry, kURL, url);
      break;
    }
  }
  if (ElementAttribute(outline, "type") == "rss") entry.EntryByAtom(kType.Get()) = CAgg(kRSS.Get());
  return entry;
}

bool HasElementChild(const CAggElement& element) {
  for (CAgg& child : element.GetChildren())
    if (IsElement(child)) return true;
  return false;
}

void ReadOutlines(CAgg& parent, CAgg& items) {
  for (CAgg& child : CAggElement(parent).GetChildren()) {
    if (!IsElement(child)) continue;
    const CAggElement outline(child);
    if (LocalName(outline) != "outline") continue;
    CAgg entry = OutlineEntry(outline);
    if (HasElementChild(outline)) ReadOutlines(child, entry.EntryByAtom(kItems.Get()));
    items.AsArray().PushBack(std::move(entry));
  }
}

CAgg HeadOf(const CAggElement& element) {
  CAgg head;
  for (CAgg& part : element.GetChildren())
    if (IsElement(part) && LocalName(CAggElement(part)) == "title")
      SetText(head, kTitle, ElementText(CAggElement(part)));
  return head;
}

}  // namespace

bool IsOPMLDocument(CAgg& root) {
  if (!IsElement(root)) return false;
  const CAggElement element(root);
  return LocalName(element) == "opml" && NameSpace(element).empty();
}

bool COPMLReader::TakeElement(std::int32_t depth, CAgg& element, CAgg& parent, CAgg& root) {
  if (!kindKnown_) {
    isOPML_ = IsOPMLDocument(root);
    kindKnown_ = true;
  }
  if (!isOPML_ || !IsElement(element) || depth < 1) return false;
  const auto level = static_cast<std::size_t>(depth);
  if (levels_.size() < level + 2) levels_.resize(level + 2);
  const CAggElement ended(element);
  const std::string name = LocalName(ended);
  // The outlines read below this element were its children.
  std::vector<CAgg> inside = std::move(levels_[level + 1]);
  levels_[level + 1].clear();
  if (depth == 1 && name == "head") {
    result_ = HeadOf(ended);  // a head after the body replaces what was read
    return true;
  }
  if (depth == 1 && name == "body") {
    for (CAgg& entry : inside)
      result_.EntryByAtom(kItems.Get()).AsArray().PushBack(std::move(entry));
    return true;
  }
  const std::string parentName = LocalName(CAggElement(parent));
  if (name != "outline" || (depth == 2 ? parentName != "body" : parentName != "outline"))
    return false;
  CAgg entry = OutlineEntry(ended);
  keptCost_ += AggFootprint(entry);
  ++outlines_;
  if (!inside.empty() || HasElementChild(ended)) {
    CAgg& items = entry.EntryByAtom(kItems.Get());
    for (CAgg& child : inside) items.AsArray().PushBack(std::move(child));
  }
  levels_[level].push_back(std::move(entry));
  return true;
}

void COPMLReader::Read(CAgg& root) {
  if (!IsOPMLDocument(root)) return;
  for (CAgg& child : CAggElement(root).GetChildren()) {
    if (!IsElement(child)) continue;
    const CAggElement element(child);
    const std::string name = LocalName(element);
    if (name == "head")
      result_ = HeadOf(element);
    else if (name == "body")
      ReadOutlines(child, result_.EntryByAtom(kItems.Get()));
  }
}

}  // namespace vidadi
