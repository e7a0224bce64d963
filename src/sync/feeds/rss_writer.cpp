#include <algorithm>
#include <vector>

#include "core/agg/agg_containers.h"
#include "net/http/http_dates.h"
#include "soap/xml/xml_text.h"
#include "string_ids.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_readers.h"
#include "sync/feeds/feed_values.h"
#include "sync/feeds/xfdf_elements.h"

namespace vidadi {

using namespace feed_keys;
using namespace feeds;

namespace {

void WriteTextElement(const CAggElement& parent, const char* name, const std::string& utf8) {
  const CAggElement child(parent.AppendChild());
  child.SetName(static_cast<const char*>(nullptr), name);
  const CTextStringPtr text = TextFromUtf8(utf8);
  child.AppendText(text.get(), true);
}

void WriteDate(const CAggElement& parent, const char* name, CAgg& owner) {
  if (!Has(owner, kModDate)) return;
  CAgg date = owner.EntryByAtom(kModDate.Get());
  std::string text;
  FormatHTTPDate(date.AsDateTime(), text);
  WriteTextElement(parent, name, text);
}

void WriteIfPresent(const CAggElement& parent, const char* name, CAgg& owner, CachedAtom& key) {
  if (Has(owner, key)) WriteTextElement(parent, name, TextAt(owner, key));
}

/// Attributes as read (a namespaced one keyed by its namespace URI, ":"
/// and its local name) written back with a prefix declared for each
/// namespace on the element itself.
void SetAttributes(const CAggElement& element, CAgg& attributes) {
  constexpr const char* kXMLNamespace = "http://www.w3.org/XML/1998/namespace";
  if (attributes.GetKind() != kAggStringDict && attributes.GetKind() != kAggAtomDict) return;
  element.GetAttributes().Clear();
  std::vector<std::string> spaces;
  CAgg copy = attributes;
  for (auto& [key, value] : copy.AsStringDict()) {
    std::string name = Utf8(key.get());
    const std::size_t colon = name.rfind(':');
    if (colon != std::string::npos) {
      const std::string space = name.substr(0, colon), local = name.substr(colon + 1);
      if (space == kXMLNamespace) {
        name = "xml:" + local;
      } else {
        auto found = std::find(spaces.begin(), spaces.end(), space);
        if (found == spaces.end()) found = spaces.insert(spaces.end(), space);
        const std::string prefix = "a" + std::to_string(found - spaces.begin());
        element.SetAttribute(("xmlns:" + prefix).c_str(), space.c_str());
        name = prefix + ":" + local;
      }
    }
    element.SetAttribute(name.c_str(), Utf8(value).c_str());
  }
}

void WriteVerbose(const CAggElement& parent, CAgg& value);

void WriteNamedChild(const CAggElement& parent, const std::string& key, CAgg& value) {
  const CAggElement child(parent.AppendChild());
  const CTextStringPtr name = TextFromUtf8(key);
  child.SetName(nullptr, name.get());
  WriteVerbose(child, value);
}

/// The inverse of the verbose extension form.
void WriteVerbose(const CAggElement& parent, CAgg& value) {
  const AggKind kind = value.GetKind();
  if (kind == kAggStringDict || kind == kAggAtomDict) {
    CAgg copy = value;
    for (auto& [key, entry] : copy.AsStringDict()) {
      const std::string name = Utf8(key.get());
      if (name == "attr") {
        SetAttributes(parent, entry);
      } else if (name == "value") {
        if (entry.GetKind() == kAggText || entry.GetKind() == kAggHostText) {
          const CTextStringPtr text = TextFromUtf8(Utf8(entry));
          parent.AppendText(text.get(), true);
        } else {
          WriteVerbose(parent, entry);
        }
      } else if (entry.GetKind() == kAggArray) {
        for (CAgg& element : entry.AsArray()) WriteNamedChild(parent, name, element);
      } else {
        WriteNamedChild(parent, name, entry);
      }
    }
    return;
  }
  if (kind == kAggEmpty) return;
  const CTextStringPtr text = TextFromUtf8(Utf8(value));
  parent.AppendText(text.get(), true);
}

bool IsHidden(CAgg& item) {
  if (!Has(item, kExtension)) return false;
  CAgg& extension = item.EntryByAtom(kExtension.Get());
  const std::string key = std::string(kInboxNamespace) + ":hidden";
  if (!extension.HasEntryByName(key.c_str())) return false;
  const std::string flag = Utf8(extension.EntryByName(key.c_str()));
  return flag == "1" || flag == "true";
}

}  // namespace

CAgg WriteRSSFeed(CAgg& feed) {
  CAgg root;
  const CAggElement rss(root);
  rss.SetName(static_cast<const char*>(nullptr), "rss");
  rss.SetAttribute("version", "2.0");
  const CAggElement channel(rss.AppendChild());
  channel.SetName(static_cast<const char*>(nullptr), "channel");
  WriteIfPresent(channel, "title", feed, kTitle);
  WriteIfPresent(channel, "link", feed, kLink);
  if (Has(feed, kTTL)) {
    CAgg ttl = feed.EntryByAtom(kTTL.Get());
    WriteTextElement(channel, "ttl", std::to_string(ttl.AsInt()));
  }
  WriteIfPresent(channel, "description", feed, kDescription);
  WriteDate(channel, "lastBuildDate", feed);
  const CTextStringPtr generator(LoadLocalizedTextString(IDS_SOAP_JS_BUILTIN));
  WriteTextElement(channel, "generator", Utf8(generator));
  if (Has(feed, kVerboseExtension))
    WriteVerbose(channel, feed.EntryByAtom(kVerboseExtension.Get()));
  if (!Has(feed, kItems)) return root;
  for (CAgg& item : feed.EntryByAtom(kItems.Get()).AsArray()) {
    if (IsHidden(item)) continue;
    const CAggElement element(channel.AppendChild());
    element.SetName(static_cast<const char*>(nullptr), "item");
    WriteIfPresent(element, "title", item, kTitle);
    WriteIfPresent(element, "link", item, kLink);
    WriteIfPresent(element, "guid", item, kGuid);
    WriteIfPresent(element, "author", item, kAuthor);
    WriteIfPresent(element, "description", item, kDescription);
    if (Has(item, kAttachment)) {
      CAgg& attachment = item.EntryByAtom(kAttachment.Get());
      if (!TextAt(attachment, kURL).empty()) {
        const CAggElement enclosure(element.AppendChild());
        enclosure.SetName(static_cast<const char*>(nullptr), "enclosure");
        enclosure.SetAttribute("url", TextAt(attachment, kURL).c_str());
        enclosure.SetAttribute("length", TextAt(attachment, kContentLength).c_str());
        enclosure.SetAttribute("type", TextAt(attachment, kContentType).c_str());
      }
    }
    WriteDate(element, "pubDate", item);
    if (Has(item, kVerboseExtension))
      WriteVerbose(element, item.EntryByAtom(kVerboseExtension.Get()));
    // Written again from their tree: well-formed, whoever set the item.
    for (const std::string& kept : XFDFElements::Texts(item)) {
      const CTextStringPtr text = TextFromUtf8(kept);
      element.AppendText(text.get(), false);
    }
  }
  return root;
}

}  // namespace vidadi
