#include "core/agg/agg_containers.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_readers.h"
#include "sync/feeds/feed_values.h"

namespace vidadi {

using namespace feed_keys;
using namespace feeds;

namespace {

void ReadOutlines(CAgg& parent, CAgg& items) {
  for (CAgg& child : CAggElement(parent).GetChildren()) {
    if (!IsElement(child)) continue;
    const CAggElement outline(child);
    if (LocalName(outline) != "outline") continue;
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
    if (ElementAttribute(outline, "type") == "rss")
      entry.EntryByAtom(kType.Get()) = CAgg(kRSS.Get());
    bool nested = false;
    for (CAgg& grandchild : outline.GetChildren()) nested = nested || IsElement(grandchild);
    if (nested) ReadOutlines(child, entry.EntryByAtom(kItems.Get()));
    items.AsArray().PushBack(std::move(entry));
  }
}

}  // namespace

bool IsOPMLDocument(CAgg& root) {
  if (!IsElement(root)) return false;
  const CAggElement element(root);
  return LocalName(element) == "opml" && NameSpace(element).empty();
}

COPMLReader::COPMLReader(CAgg& root) {
  if (!IsOPMLDocument(root)) return;
  for (CAgg& child : CAggElement(root).GetChildren()) {
    if (!IsElement(child)) continue;
    const CAggElement element(child);
    const std::string name = LocalName(element);
    if (name == "head") {
      CAgg head;
      for (CAgg& part : element.GetChildren())
        if (IsElement(part) && LocalName(CAggElement(part)) == "title")
          SetText(head, kTitle, ElementText(CAggElement(part)));
      result_ = std::move(head);
    } else if (name == "body") {
      ReadOutlines(child, result_.EntryByAtom(kItems.Get()));
    }
  }
}

}  // namespace vidadi
