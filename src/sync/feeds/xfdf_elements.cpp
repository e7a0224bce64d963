#include "sync/feeds/xfdf_elements.h"

#include "core/agg/agg_containers.h"
#include "soap/xml/compact_xml_builder.h"
#include "soap/xml/compact_xml_writer.h"
#include "soap/xml/xml_text.h"
#include "soap/xml/xml_to_agg.h"
#include "soap/xml/xml_tree_keys.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"

namespace vidadi {

namespace {

using namespace feed_keys;

// The kept texts are elements one after another; inside one root they are
// one document.
constexpr char kOpen[] = "<kept>";
constexpr char kClose[] = "</kept>";

std::string KeptText(CAgg& item) {
  if (item.GetKind() != kAggAtomDict || !item.HasEntryByAtom(kXFDFElements.Get())) return {};
  return feeds::Utf8(item.EntryByAtom(kXFDFElements.Get()));
}

/// A parsed element and what it holds, into the compact tree: its texts are
/// the parser's, decoded, which the compact writer escapes again.
CompactXMLTree::NodeId Copy(CompactXMLTree& tree, CompactXMLTree::NodeId parent,
                            CompactXMLTree::NodeId previous, const CAggElement& element) {
  const CompactXMLTree::NodeId id =
      tree.AddElement(parent, previous, feeds::NameSpace(element), feeds::LocalName(element));
  for (auto& [key, value] : element.GetAttributes())
    tree.AddAttribute(id, feeds::Utf8(key.get()), feeds::Utf8(value));
  CompactXMLTree::NodeId last = CompactXMLTree::kNone;
  for (CAgg& child : element.GetChildren()) {
    if (feeds::IsElement(child)) {
      last = Copy(tree, id, last, CAggElement(child));
    } else if (CAgg* text = xml_keys::FindEntry(child, xml_keys::kText)) {
      last = tree.AddText(id, last);
      tree.AppendText(last, feeds::Utf8(*text));
    }
  }
  return id;
}

/// The prefixes the element's document bound to the element's namespace, so
/// that the kept text keeps the names it had (and no declaration it does not
/// use).
CompactXMLTree::Declarations DeclarationsOf(const CAggElement& element) {
  CompactXMLTree::Declarations declarations;
  CAgg* nsDict = xml_keys::FindEntry(element.node(), xml_keys::kNsDict);
  if (nsDict == nullptr || nsDict->GetKind() != kAggStringDict) return declarations;
  const std::string own = feeds::NameSpace(element);
  for (auto& [prefix, uri] : nsDict->AsStringDict())
    if (feeds::Utf8(uri) == own) declarations[feeds::Utf8(prefix.get())] = own;
  return declarations;
}

}  // namespace

XFDFElements XFDFElements::Of(CAgg& item) {
  XFDFElements kept;
  const std::string text = KeptText(item);
  if (text.empty()) return kept;
  CCompactXMLBuilder builder;
  const std::string document = kOpen + text + kClose;
  if (builder.ParseChunk(document.data(), static_cast<std::int32_t>(document.size()), true) != 1 ||
      builder.HasError())
    return kept;
  kept.tree_ = std::make_shared<const CompactXMLTree>(builder.TakeTree());
  kept.tree_->Root().ForEachChild(
      [&](CompactXMLElement& element) { kept.elements_.push_back(element); },
      [](const std::string&) {});  // text between the elements is none of theirs
  return kept;
}

std::string XFDFElements::TextOf(const CAggElement& element) {
  auto tree = std::make_shared<CompactXMLTree>();
  tree->SetDeclarations(DeclarationsOf(element));
  const CompactXMLTree::NodeId id =
      Copy(*tree, CompactXMLTree::kNone, CompactXMLTree::kNone, element);
  return CompactXMLText(tree, CompactXMLElement(tree.get(), id));
}

void XFDFElements::Keep(CAgg& item, const std::string& texts) {
  if (texts.empty())
    item.AsAtomDict().Erase(kXFDFElements.Get());
  else
    feeds::SetText(item, kXFDFElements, texts);
}

void XFDFElements::Keep(CAgg& item, std::shared_ptr<const CompactXMLTree> tree,
                        const CompactXMLElement& element) {
  Keep(item, CompactXMLText(std::move(tree), element));
}

std::vector<std::string> XFDFElements::Texts(CAgg& item) {
  const XFDFElements kept = Of(item);
  std::vector<std::string> texts;
  for (const CompactXMLElement& element : kept.elements_)
    texts.push_back(CompactXMLText(kept.tree_, element));
  return texts;
}

void XFDFElements::Expand(CAgg& feedOrItem) {
  if (feedOrItem.GetKind() != kAggAtomDict) return;
  if (feedOrItem.HasEntryByAtom(kItems.Get())) {
    CAgg& items = feedOrItem.EntryByAtom(kItems.Get());
    if (items.GetKind() == kAggArray)
      for (CAgg& item : items.AsArray()) Expand(item);
  }
  const std::string text = KeptText(feedOrItem);
  if (text.empty()) return;
  // As an element tree once more, for the extension entries' conversion.
  CXML2CAgg parser;
  const std::string document = kOpen + text + kClose;
  if (parser.ParseChunk(document.data(), static_cast<std::int32_t>(document.size()), true) == 1 &&
      !parser.HasError()) {
    for (CAgg& child : CAggElement(parser.GetResult()).GetChildren())
      if (feeds::IsElement(child)) feeds::AddExtension(feedOrItem, CAggElement(child));
  }
  feedOrItem.AsAtomDict().Erase(kXFDFElements.Get());
}

}  // namespace vidadi
