/*
 * Gives the feed readers their common tools: text moved between UTF-8 strings and aggregates,
 * names and attributes taken from XML elements, dates parsed, items hashed and unknown elements
 * stored. Dictionaries are addressed by cached atoms through TextAt, Has and SetText.
 * AddToItemHash runs an element through AppendCanonical and WithoutWhitespace, so that its layout
 * does not affect the hash. AddExtension makes one key and runs ConvertExtension twice, once for
 * the plain form and once for the verbose one.
 */
#include "sync/feeds/feed_values.h"

#include <cstdio>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "net/codec/base64.h"
#include "soap/xml/agg_xml_writer.h"
#include "soap/xml/xml_text.h"
#include "soap/xml/xml_tree_keys.h"
#include "sync/feeds/feed_keys.h"

namespace vidadi::feeds {

using namespace feed_keys;

namespace {

// 9 to 13 are tab, line feed, vertical tab, form feed and carriage return. Unlike isspace, the
// test does not depend on the locale, and it leaves the bytes of multi-byte UTF-8 characters
// alone.
bool IsSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string WithoutWhitespace(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (!IsSpace(c)) out += c;
  return out;
}

/// namespace, local name, attributes (name, value, in key order), children.
void AppendCanonical(CAgg& node, std::string& out) {
  if (!IsElement(node)) {
    if (CAgg* text = xml_keys::FindEntry(node, xml_keys::kText)) out += Utf8(*text);
    return;
  }
  const CAggElement element(node);
  // The namespace goes in, not the prefix, so the prefix an element is written with plays no part
  // here.
  out += NameSpace(element);
  out += LocalName(element);
  for (auto& [name, value] : element.GetAttributes()) {
    out += Utf8(name.get());
    out += Utf8(value);
  }
  for (CAgg& child : element.GetChildren()) AppendCanonical(child, out);
}

/// "YYYY-MM-DDThh:mm:ss[.fff](Z|+hh:mm)", the date alone, or with "T" and
/// hours and minutes only.
bool ParseISODate(const std::string& text, DateTimeRec& date) {
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0, consumed = 0;
  // %n stores the characters used and is not counted in sscanf's result, hence 3 and not 4. For
  // "2024-03-05T10:20:30" `consumed` is 10, the index of the "T"; the minutes bring `at` to 16,
  // the seconds to 19.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &consumed) < 3) return false;
  std::size_t at = static_cast<std::size_t>(consumed);
  int zoneMinutes = 0;
  if (at < text.size() && (text[at] == 'T' || text[at] == 't' || text[at] == ' ')) {
    int got = 0;
    if (std::sscanf(text.c_str() + at + 1, "%2d:%2d%n", &hour, &minute, &got) < 2) return false;
    at += 1 + static_cast<std::size_t>(got);
    if (at < text.size() && text[at] == ':') {
      if (std::sscanf(text.c_str() + at + 1, "%2d%n", &second, &got) < 1) return false;
      at += 1 + static_cast<std::size_t>(got);
    }
    while (at < text.size() && (text[at] == '.' || (text[at] >= '0' && text[at] <= '9'))) ++at;
    // With "Z" or no zone at all, zoneMinutes stays 0.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      int zh = 0, zm = 0;
      if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &zh, &zm) >= 1)
        zoneMinutes = (text[at] == '-' ? -1 : 1) * (zh * 60 + zm);
    }
  }
  // Second 60 is let through for leap seconds.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return false;
  // Reset only after the checks, so a false return leaves `date` alone, and nothing an earlier
  // parser left in it survives.
  date = DateTimeRec{};
  date.year = static_cast<std::int16_t>(year);
  date.month = static_cast<std::int16_t>(month);
  date.day = static_cast<std::int16_t>(day);
  date.hour = static_cast<std::int16_t>(hour);
  date.minute = static_cast<std::int16_t>(minute);
  date.second = static_cast<std::int16_t>(second);
  // The offset is counted in half hours: +05:30 is 330 minutes and gives 11, -03:00 is -180 and
  // gives -6.
  date.offset = static_cast<std::int16_t>(zoneMinutes / 30);
  return true;
}

/// An extension element into its place. The plain form keeps texts (and
/// dictionaries of children by key); the verbose form, text-keyed, also
/// keeps the attributes under "attr" and texts under "value".
void ConvertExtension(CAgg& target, const CAggElement& element, bool verbose) {
  // Written even when there are no attributes, so a verbose place is a dictionary from its first
  // child on and the repeat test below sees that it is taken.
  if (verbose) target.EntryByName("attr").AsStringDict() = element.GetAttributes();
  const std::string text = ElementText(element);
  // An element with text is treated as a leaf: its child elements are not visited.
  if (!text.empty()) {
    (verbose ? target.EntryByName("value") : target) = Utf8Value(text);
    return;
  }
  for (CAgg& child : element.GetChildren()) {
    if (!IsElement(child)) continue;
    const CAggElement childElement(child);
    const CTextStringPtr key = TextFromUtf8(ExtensionKey(childElement));
    if (target.GetKind() != kAggStringDict) target.AsStringDict();
    CAgg& slot = target.EntryByTextKey(key.get());
    CAgg& place = verbose ? slot.EntryByName("value") : slot;
    const AggKind kind = place.GetKind();
    // In the plain form a child with neither text nor child elements leaves its place empty, so
    // the next one of that name fills it instead of starting an array.
    if (kind == kAggEmpty) {
      ConvertExtension(place, childElement, verbose);
      continue;
    }
    const bool repeats = kind == kAggArray || (!verbose && kind == kAggText) ||
                         (verbose && (kind == kAggStringDict || kind == kAggAtomDict));
    // Otherwise (the plain form's dictionary of an earlier child of that
    // name) the earlier child is kept.
    if (!repeats) continue;
    // The second child of a name turns the single value into an array with that value first. Plain
    // texts "a", "b", "c" go from "a" to ["a", "b"], and the third, finding an array, is just
    // appended.
    if (kind != kAggArray) {
      CAgg first = place;
      place.Clear();
      place.AsArray().PushBack(std::move(first));
    }
    place.AsArray().PushBack(CAgg());
    ConvertExtension(place.AsArray().Back(), childElement, verbose);
  }
}

}  // namespace

std::string TextAt(CAgg& dict, CachedAtom& key) {
  // EntryByAtom is also how SetText adds a key, so this test keeps a mere read from adding an
  // entry.
  if (!dict.HasEntryByAtom(key.Get())) return {};
  return Utf8(dict.EntryByAtom(key.Get()));
}

bool Has(CAgg& dict, CachedAtom& key) { return dict.HasEntryByAtom(key.Get()); }

void SetText(CAgg& dict, CachedAtom& key, const std::string& utf8) {
  dict.EntryByAtom(key.Get()) = Utf8Value(utf8);
}

CAgg Utf8Value(const std::string& utf8) {
  const CTextStringPtr text = TextFromUtf8(utf8);
  return CAgg(text.get());
}

std::string Utf8(const TextString* text) { return Utf8Of(text); }
std::string Utf8(const CTextStringPtr& text) { return Utf8Of(text.get()); }

std::string Utf8(const CAgg& value) {
  if (value.GetKind() == kAggEmpty) return {};
  // AsTextString is called on a copy, so `value` keeps its own kind.
  CAgg copy(value);
  return Utf8Of(copy.AsTextString());
}

std::string ElementText(const CAggElement& element) { return Utf8(element.GetText()); }

std::string ElementAttribute(const CAggElement& element, const char* name) {
  return Utf8(element.GetAttribute(name));
}

std::string LocalName(const CAggElement& element) { return Utf8(element.GetQName().localName()); }

std::string NameSpace(const CAggElement& element) { return Utf8(element.GetQName().nameSpace()); }

bool IsElement(CAgg& node) { return xml_keys::NodeType(node) == xml_keys::kElement.Get(); }

bool ParseFeedDate(const std::string& text, CAgg& date) {
  if (text.empty()) return false;
  DateTimeRec parsed{};
  // The host's HTTP date parser goes first; without a conduit only the ISO form is tried. When
  // both fail, the caller's `date` is not touched.
  if ((gHost.conduit && gHost.conduit->ParseHTTPDate(text.c_str(), &parsed)) ||
      ParseISODate(text, parsed)) {
    date = CAgg(parsed);
    return true;
  }
  return false;
}

std::string ElementToXMLText(CAgg& node) {
  CAggXMLWriter writer(node, false);
  std::string out;
  char block[4096];
  for (std::int32_t n; (n = writer.Read(block, sizeof block)) > 0;)
    out.append(block, static_cast<std::size_t>(n));
  return out;
}

// Each call hashes the previous hash text followed by the new element, so the result depends on
// order: content and then summary gives MD5(MD5(content) + summary), each hash in Base64.
void AddToItemHash(CAgg& item, const CAggElement& element) {
  std::string chained = TextAt(item, kHash);
  AppendCanonical(element.node(), chained);
  SetText(item, kHash, MD5Base64(WithoutWhitespace(chained)));
}

// Namespace "urn:x" and name "rating" give "urn:x:rating"; without a namespace the key is just
// "rating".
std::string ExtensionKey(const CAggElement& element) {
  const std::string space = NameSpace(element);
  return space.empty() ? LocalName(element) : space + ":" + LocalName(element);
}

// For an element with attribute u="5" and text "4", the plain entry is "4", while the verbose one
// holds u under "attr" and "4" under "value".
void AddExtension(CAgg& target, const CAggElement& element) {
  const CTextStringPtr key = TextFromUtf8(ExtensionKey(element));
  ConvertExtension(target.EntryByAtom(kExtension.Get()).EntryByTextKey(key.get()), element, false);
  ConvertExtension(target.EntryByAtom(kVerboseExtension.Get()).EntryByTextKey(key.get()), element,
                   true);
}

}  // namespace vidadi::feeds
