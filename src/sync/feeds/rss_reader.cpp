#include "core/agg/agg_containers.h"
#include "core/text/text_string.h"
#include "string_ids.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_readers.h"
#include "sync/feeds/feed_values.h"
#include "sync/feeds/xfdf_elements.h"

namespace vidadi {

using namespace feed_keys;
using namespace feeds;

TextString* CXMLReader::GetErrorText() { return TextString::Clone(errorText_.get()); }

bool IsRSSDocument(CAgg& root) {
  if (!IsElement(root)) return false;
  const CAggElement element(root);
  const std::string name = LocalName(element), space = NameSpace(element);
  return (name == "rss" && space.empty()) || (name == "RDF" && space == kRDFNamespace);
}

std::int32_t CRSSReader::KindOf(CAgg& root) {
  if (!IsElement(root)) return -1;
  const CAggElement document(root);
  const std::string version = ElementAttribute(document, "version");
  const std::string name = LocalName(document);
  if (version == "0.91" || version == "0.92" || version == "0.93") return 0;
  if (version == "1.0") return 1;
  if (version == "2.0") return 2;
  if (name == "rss") return 0;
  if (name == "RDF") return 1;
  return -1;
}

bool CRSSReader::TakeElement(std::int32_t depth, CAgg& element, CAgg& parent, CAgg& root) {
  if (!kindKnown_) {
    kind_ = KindOf(root);
    kindKnown_ = true;
  }
  if (kind_ < 0 || !IsElement(element)) return false;
  if (depth == 1) {
    if (kind_ != 1 || LocalName(CAggElement(element)) != "item") return false;
    ReadItem(element, result_.EntryByAtom(kItems.Get()));
    return true;
  }
  // Only the first channel is read.
  if (depth != 2 || &CAggElement(root).FindChild("channel").node() != &parent) return false;
  ReadChannelChild(element);
  return true;
}

void CRSSReader::Read(CAgg& root) {
  kind_ = KindOf(root);
  kindKnown_ = true;
  if (kind_ < 0) {
    kind_ = 0;
    return;
  }
  const CAggElement document(root);
  const CAggElement channel = document.FindChild("channel");
  if (!channel.IsEmpty()) ReadChannel(channel.node());
  if (kind_ == 1) {
    CAgg& items = result_.EntryByAtom(kItems.Get());
    for (CAgg& child : document.GetChildren())
      if (IsElement(child) && LocalName(CAggElement(child)) == "item") ReadItem(child, items);
  }
}

TextString* CRSSReader::GetErrorText() {
  if (result_.GetKind() == kAggEmpty || result_.IsEmptyDict())
    return LoadLocalizedTextString(IDS_SERVICE_NOT_RSS);
  return TextString::Create("", kTextPDF);
}

bool CRSSReader::IsCore(CAgg& node, bool image) const {
  const std::string space = NameSpace(CAggElement(node));
  if (space.empty()) return true;
  if (kind_ != 1) return false;
  return image ? space == kRDFNamespace || space == kRSS10Namespace : true;
}

void CRSSReader::ReadChannel(CAgg& channel) {
  for (CAgg& child : CAggElement(channel).GetChildren())
    if (IsElement(child)) ReadChannelChild(child);
}

void CRSSReader::ReadChannelChild(CAgg& child) {
  const CAggElement element(child);
  const std::string name = LocalName(element), space = NameSpace(element);
  const std::string text = ElementText(element);
  if (IsCore(child, false)) {
    if (name == "title") {
      SetText(result_, kTitle, text);
      return;
    }
    if (name == "link") {
      SetText(result_, kLink, text);
      return;
    }
    if (name == "description") {
      if (!Has(result_, kDescription)) SetText(result_, kDescription, text);
      return;
    }
    if (name == "lastBuildDate") {
      ParseFeedDate(text, result_.EntryByAtom(kModDate.Get()));
      return;
    }
    if (name == "ttl") {
      const std::int32_t minutes = std::atoi(text.c_str());
      result_.EntryByAtom(kTTL.Get()) = CAgg(minutes);
      if (minutes > 0) refresh_ = minutes;
      return;
    }
    if (name == "image") {
      ReadImage(child, result_.EntryByAtom(kImage.Get()));
      return;
    }
    if (name == "item" && kind_ != 1) {
      ReadItem(child, result_.EntryByAtom(kItems.Get()));
      return;
    }
    if (name == "skipDays" || name == "skipHours") return;
  }
  if (name == "encoded" && space == kContentNamespace)
    SetText(result_, kDescription, text);
  else if (kind_ == 2 && !space.empty())
    AddExtension(result_, element);
}

void CRSSReader::ReadImage(CAgg& node, CAgg& image) {
  for (CAgg& child : CAggElement(node).GetChildren()) {
    if (!IsElement(child)) continue;
    const CAggElement element(child);
    const std::string name = LocalName(element);
    if (IsCore(child, true) && (name == "title" || name == "link" || name == "url")) {
      SetText(image,
              name == "title"  ? kTitle
              : name == "link" ? kLink
                               : kURL,
              ElementText(element));
    } else if (kind_ == 2 && !NameSpace(element).empty()) {
      AddExtension(image, element);
    }
  }
}

void CRSSReader::ReadItem(CAgg& node, CAgg& items) {
  CAgg item;
  item.AsAtomDict();
  std::string comments;  // the texts of its XFDF elements
  for (CAgg& child : CAggElement(node).GetChildren()) {
    if (!IsElement(child)) continue;
    const CAggElement element(child);
    const std::string name = LocalName(element), space = NameSpace(element);
    const std::string text = ElementText(element);
    if (IsCore(child, false)) {
      if (name == "description") {
        AddToItemHash(item, element);
        if (!Has(item, kDescription)) SetText(item, kDescription, text);
        continue;
      }
      if (name == "guid" && kind_ == 2) {
        SetText(item, kGuid, text);
        continue;
      }
      if (name == "title") {
        AddToItemHash(item, element);
        SetText(item, kTitle, text);
        continue;
      }
      if (name == "link") {
        SetText(item, kLink, text);
        continue;
      }
      if (name == "pubDate") {
        ParseFeedDate(text, item.EntryByAtom(kModDate.Get()));
        continue;
      }
      if (name == "author") {
        AddToItemHash(item, element);
        SetText(item, kAuthor, text);
        continue;
      }
      if (name == "enclosure") {
        CAgg& attachment = item.EntryByAtom(kAttachment.Get());
        SetText(attachment, kURL, ElementAttribute(element, "url"));
        SetText(attachment, kContentLength, ElementAttribute(element, "length"));
        SetText(attachment, kContentType, ElementAttribute(element, "type"));
        continue;
      }
      if (name == "comments") {
        if (!text.empty()) SetText(item, kComments, text);
        continue;
      }
    }
    if (name == "encoded" && space == kContentNamespace) {
      if (!text.empty()) {
        SetText(item, kDescription, text);
        AddToItemHash(item, element);
      }
    } else if (name == "body" && space == kXHTMLNamespace) {
      std::string body;
      for (CAgg& part : element.GetChildren()) body += ElementToXMLText(part);
      if (!body.empty()) SetText(item, kDescription, body);
      AddToItemHash(item, element);
    } else if (kind_ == 2 && space == kXFDFNamespace) {
      comments += XFDFElements::TextOf(element);
    } else if (kind_ == 2 && !space.empty()) {
      AddExtension(item, element);
    }
  }
  if (!comments.empty()) XFDFElements::Keep(item, comments);
  items.AsArray().PushBack(std::move(item));
}

}  // namespace vidadi
