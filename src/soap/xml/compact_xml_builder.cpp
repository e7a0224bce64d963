/*
 * Turns the parser's callbacks into appends to a compact tree while the document is still
 * arriving. A stack of open elements gives each new node its parent and its previous sibling, and
 * text_ names the text node that further character data goes on filling. Costs are charged against
 * a budget that grows with the bytes read, before anything is stored. Once ownError_ is set, the
 * element and text callbacks return at once, so the tree stays as it stood.
 */
#include "soap/xml/compact_xml_builder.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/text/host_text.h"
#include "soap/xml/xml_tree_budget.h"

namespace vidadi {

namespace {

/// The namespace URI and the local name of an expanded name.
std::pair<std::string_view, std::string_view> Cut(const char* name) {
  const std::string_view whole(name != nullptr ? name : "");
  const std::size_t at = whole.find(CXMLParser::kNamespaceSeparator);
  // Without a separator the name is in no namespace and is all local name. The views point into
  // the caller's string and must not outlive it.
  if (at == std::string_view::npos) return {std::string_view(), whole};
  return {whole.substr(0, at), whole.substr(at + 1)};
}

/// The key an attribute is found by: namespace URI, ":" and local name.
std::string AttributeKey(const char* name) {
  const auto [uri, local] = Cut(name);
  if (uri.empty()) return std::string(local);
  std::string key(uri);
  key += ':';
  key += local;
  return key;
}

// A carriage return does not count as blank, so a piece holding one opens a text node.
bool IsBlank(const char* bytes, std::int32_t length) {
  return std::all_of(bytes, bytes + length,
                     [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

// The largest length that the 32-bit length field of a tree node can hold.
constexpr std::int64_t kLongestText = 0xFFFFFFFF;

}  // namespace

CCompactXMLBuilder::CCompactXMLBuilder() : CXMLParser(nullptr) {}

TextString* CCompactXMLBuilder::GetErrorText() {
  if (ownErrorText_ && !TextString::IsEmpty(ownErrorText_.get()))
    return TextString::Clone(ownErrorText_.get());
  return CXMLParser::GetErrorText();
}

void CCompactXMLBuilder::StartElement(const char* name, const char** attributes) {
  if (ownError_) return;  // the engine may report a little after a stop
  // A child ends the text run: in "a<b/>c" the parent gets two text nodes, "a" and "c", with b
  // between them.
  EndText();
  if (static_cast<std::int32_t>(open_.size()) >= kMaxDepth) {
    FailWith(CTextStringPtr(LoadLocalizedTextString(IDS_XML_NESTED_TOO_DEEP)));
    return;
  }
  const auto [nameSpace, localName] = Cut(name);
  std::int64_t cost = CompactXMLTree::kNodeBytes + tree_.NameCost(nameSpace, localName);
  // Each declarations record is a full copy of the map, so one new prefix after ten others is
  // charged as eleven entries.
  if (declarationsChanged_)
    for (const auto& [prefix, uri] : declarationsSeen_)
      cost += CompactXMLTree::kNameBytes + static_cast<std::int64_t>(prefix.size() + uri.size());
  for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
    const std::string key = AttributeKey(pair[0]);
    cost += CompactXMLTree::kAttributeBytes + tree_.KeyCost(key) +
            static_cast<std::int64_t>(std::char_traits<char>::length(pair[1] ? pair[1] : ""));
  }
  // The whole element is priced before the tree is touched, so a refusal leaves no half-built
  // element behind.
  if (!Charge(cost)) return;
  if (declarationsChanged_) {
    tree_.SetDeclarations(declarationsSeen_);
    declarationsChanged_ = false;
  }
  const CompactXMLTree::NodeId parent = open_.empty() ? CompactXMLTree::kNone : open_.back().id;
  const CompactXMLTree::NodeId previous =
      open_.empty() ? CompactXMLTree::kNone : open_.back().lastChild;
  const CompactXMLTree::NodeId id = tree_.AddElement(parent, previous, nameSpace, localName);
  // Must come before the push below, after which back() is the new element and no longer its
  // parent.
  if (!open_.empty()) open_.back().lastChild = id;
  for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2)
    tree_.AddAttribute(id, AttributeKey(pair[0]), pair[1] != nullptr ? pair[1] : "");
  open_.push_back(Open{id, CompactXMLTree::kNone});
}

void CCompactXMLBuilder::EndElement(const char* /*name*/) {
  if (ownError_) return;
  EndText();
  if (!open_.empty()) open_.pop_back();
}

void CCompactXMLBuilder::CharacterData(const char* bytes, std::int32_t length) {
  if (ownError_ || open_.empty() || length <= 0) return;
  // White space opens no text node; once a run has text, all of it stays.
  if (text_ == CompactXMLTree::kNone && IsBlank(bytes, length)) return;
  if (text_ == CompactXMLTree::kNone) {
    if (!Charge(CompactXMLTree::kNodeBytes)) return;
    text_ = tree_.AddText(open_.back().id, open_.back().lastChild);
    open_.back().lastChild = text_;
    textBytes_ = 0;
  }
  if (textBytes_ + length > kLongestText) {
    Charge(kLongestText);  // fails, naming the limit
    return;
  }
  if (!Charge(length)) return;
  tree_.AppendText(text_, std::string_view(bytes, static_cast<std::size_t>(length)));
  textBytes_ += length;
}

void CCompactXMLBuilder::StartNamespaceDecl(const char* prefix, const char* uri) {
  // A prefix seen before takes the new URI. The map reaches the tree only with the next element
  // that StartElement accepts.
  declarationsSeen_[prefix != nullptr ? prefix : ""] = uri != nullptr ? uri : "";
  declarationsChanged_ = true;
}

void CCompactXMLBuilder::UnknownEncoding(const char* encodingName) {
  // No stop is requested here; the flag alone turns the later callbacks away.
  ownErrorText_ = UnknownEncodingText(encodingName);
  ownError_ = true;
}

bool CCompactXMLBuilder::Charge(std::int64_t bytes) {
  if (ownError_) return false;
  // After 1,000,000 bytes fed the tree may cost 3 * 1,000,000 + 8,388,608 = 11,388,608. A refused
  // charge is not added.
  if (treeCost_ + bytes <= kTreeCostFactor * bytesFed() + kTreeAllowance) {
    treeCost_ += bytes;
    return true;
  }
  FailWith(TreeTooLargeText(kTreeCostFactor, kTreeAllowance));
  return false;
}

void CCompactXMLBuilder::FailWith(CTextStringPtr text) {
  ownErrorText_ = std::move(text);
  // Set before the stop, so that callbacks still arriving during it are ignored.
  ownError_ = true;
  StopParsing();
}

}  // namespace vidadi
