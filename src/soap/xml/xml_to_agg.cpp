#include "soap/xml/xml_to_agg.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/agg/agg_containers.h"
#include "core/text/host_text.h"
#include "soap/xml/xml_text.h"
#include "soap/xml/xml_tree_budget.h"
#include "soap/xml/xml_tree_keys.h"

namespace vidadi {

using namespace xml_keys;

namespace {

// What the nodes of the tree take in memory, measured on this system's
// containers (each entry of a node is a map node holding a value, each text
// a record and a buffer, each with the allocator's overhead).
constexpr std::int64_t kElementCost = 960;
constexpr std::int64_t kTextNodeCost = 448;
constexpr std::int64_t kAttributeCost = 480;
constexpr std::int64_t kNamespaceEntryCost = 320;
constexpr std::size_t kTextBlock = std::size_t{1} << 20;
constexpr std::int64_t kLargestRecord = 0x7FFFFFF0;

/// The bytes a text of UTF-8 bytes takes as a record: single-byte text as
/// it is, any other as UTF-16.
std::int64_t TextCost(const char* bytes, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return 2 * static_cast<std::int64_t>(length);
  return static_cast<std::int64_t>(length);
}

std::int64_t TextCost(const char* text) {
  return text == nullptr ? 0 : TextCost(text, std::char_traits<char>::length(text));
}

bool IsBlank(const char* bytes, std::int32_t length) {
  return std::all_of(bytes, bytes + length,
                     [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

}  // namespace

CXML2CAgg::CXML2CAgg() : CXMLParser(nullptr) { declarationsSeen_.ConvertTo(kAggStringDict); }

TextString* CXML2CAgg::GetErrorText() {
  if (ownErrorText_ && !TextString::IsEmpty(ownErrorText_.get()))
    return TextString::Clone(ownErrorText_.get());
  return CXMLParser::GetErrorText();
}

CAgg& CXML2CAgg::OpenNode() {
  if (open_.empty()) return result_;
  CAgg& parent = *open_.back();
  CAggArray& siblings = parent.EntryByAtom(kChildren.Get()).AsArray();
  siblings.PushBack(CAgg());
  CAgg& node = siblings.Back();
  // The parent's declarations merged with every one seen so far are the
  // ones seen so far (they are never withdrawn, and a later one of a prefix
  // replaces the earlier): every element shares one record of them.
  node.EntryByAtom(kNsDict.Get()).AsStringDict() = CAggStringDict(declarationsShared_);
  return node;
}

void CXML2CAgg::StartElement(const char* name, const char** attributes) {
  if (ownError_) return;  // the engine may report a little after a stop
  FlushText();
  if (static_cast<std::int32_t>(open_.size()) >= kMaxDepth) {
    FailWith(CTextStringPtr(LoadLocalizedTextString(IDS_XML_NESTED_TOO_DEEP)));
    return;
  }
  std::int64_t cost = kElementCost + TextCost(name);
  if (!open_.empty() && !declarationsShared_) {
    // A new record of the declarations, which the elements from here on share.
    CAggStringDict& seen = declarationsSeen_.AsStringDict();
    for (auto& [prefix, uri] : seen)
      cost += kNamespaceEntryCost + TextString::GetLength(prefix.get()) +
              TextString::GetLength(uri.AsTextString());
    const CAggStringDict& entries = seen;
    declarationsShared_ =
        std::make_shared<const CAggStringDict::Map>(entries.begin(), entries.end());
  }
  for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2)
    cost += kAttributeCost + TextCost(pair[0]) + TextCost(pair[1]);
  const std::int64_t before = treeCost_;
  if (!Charge(cost)) return;
  CAgg& node = OpenNode();
  open_.push_back(&node);
  costBefore_.push_back(before);
  ExpandedName expanded = SplitExpandedName(name);
  node.EntryByAtom(kType.Get()) = CAgg(kElement);
  node.EntryByAtom(kName.Get()) = CAgg(expanded.localName.get());
  node.EntryByAtom(kNameSpace.Get()) = CAgg(expanded.nameSpace.get());
  for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
    const CTextStringPtr key = QualifyAttributeName(pair[0]);
    const char* value = pair[1] != nullptr ? pair[1] : "";
    const CTextStringPtr text = TextFromUtf8(value, std::char_traits<char>::length(value));
    node.EntryByAtom(kAttr.Get()).EntryByTextKey(key.get()) = CAgg(text.get());
  }
  node.EntryByAtom(kChildren.Get()).ConvertTo(kAggArray);
}

void CXML2CAgg::EndElement(const char* /*name*/) {
  if (ownError_) return;
  FlushText();
  if (open_.empty()) return;
  OfferToTaker();
  open_.pop_back();
  costBefore_.pop_back();
}

void CXML2CAgg::OfferToTaker() {
  const std::size_t depth = open_.size() - 1;
  if (taker_ == nullptr || depth < 1) return;
  CAgg& element = *open_[depth];
  CAgg& parent = *open_[depth - 1];
  if (!taker_->TakeElement(static_cast<std::int32_t>(depth), element, parent)) return;
  // The element is its parent's last child: the parent's own text before it
  // was stored when it started, and nothing of the parent came after it.
  CAggArray& siblings = parent.EntryByAtom(kChildren.Get()).AsArray();
  if (siblings.empty() || &siblings.Back() != &element) return;
  siblings.Resize(siblings.size() - 1);
  treeCost_ = costBefore_.back();
}

void CXML2CAgg::CharacterData(const char* bytes, std::int32_t length) {
  if (ownError_ || open_.empty() || length <= 0) return;
  // White space opens no text node; once a run has text, all of it stays.
  if (pendingBytes_ == 0 && IsBlank(bytes, length)) return;
  // The run waits here and is then copied into its record (twice its size
  // when it is not single-byte text): one huge text is bounded as well.
  const std::int64_t waiting = 3 * (pendingBytes_ + length);
  if (!WithinBudget(waiting)) {
    Charge(waiting);  // fails, naming the limit
    return;
  }
  const std::size_t count = static_cast<std::size_t>(length);
  if (pendingText_.empty() || pendingText_.back().size() + count > kTextBlock) {
    // A block grows with its text up to kTextBlock: most runs are a few
    // bytes, and a block of a mebibyte for each would be made and freed.
    pendingText_.emplace_back();
    if (count > kTextBlock) pendingText_.back().reserve(count);
  }
  pendingText_.back().append(bytes, count);
  pendingBytes_ += length;
}

CTextStringPtr CXML2CAgg::TakePendingText() {
  std::vector<std::string> blocks;
  blocks.swap(pendingText_);
  const std::int64_t total = pendingBytes_;
  pendingBytes_ = 0;
  if (blocks.size() == 1) return TextFromUtf8(blocks.front());
  const bool ascii = std::all_of(blocks.begin(), blocks.end(), [](const std::string& block) {
    return TextCost(block.data(), block.size()) == static_cast<std::int64_t>(block.size());
  });
  if (ascii && total < kLargestRecord) {
    // Single-byte text as it is, straight into the record.
    CTextStringPtr text(TextString::NewWithLength(static_cast<std::int32_t>(total), kTextPDF));
    std::size_t at = 0;
    for (std::string& block : blocks) {
      std::memcpy(text->bytes + at, block.data(), block.size());
      at += block.size();
      std::string().swap(block);
    }
    text->bytes[at] = 0;
    return text;
  }
  std::string joined;
  joined.reserve(static_cast<std::size_t>(total));
  for (std::string& block : blocks) {
    joined += block;
    std::string().swap(block);
  }
  return TextFromUtf8(joined);
}

void CXML2CAgg::FlushText() {
  if (pendingText_.empty() || open_.empty()) return;
  std::int64_t textCost = 0;
  for (const std::string& block : pendingText_) textCost += TextCost(block.data(), block.size());
  // Text that is not single-byte throughout becomes UTF-16 as a whole.
  if (textCost != pendingBytes_) textCost = 2 * pendingBytes_;
  if (!Charge(kTextNodeCost + textCost)) return;
  const CTextStringPtr text = TakePendingText();
  CAggArray& children = open_.back()->EntryByAtom(kChildren.Get()).AsArray();
  children.PushBack(CAgg());
  CAgg& node = children.Back();
  node.EntryByAtom(kType.Get()) = CAgg(kTextNode);
  node.EntryByAtom(kText.Get()) = CAgg(text.get());
}

void CXML2CAgg::StartNamespaceDecl(const char* prefix, const char* uri) {
  const CTextStringPtr key =
      TextFromUtf8(prefix, prefix ? std::char_traits<char>::length(prefix) : 0);
  const CTextStringPtr value = TextFromUtf8(uri, uri ? std::char_traits<char>::length(uri) : 0);
  declarationsSeen_.AsStringDict()[key.get()] = CAgg(value.get());
  declarationsShared_.reset();
}

void CXML2CAgg::UnknownEncoding(const char* encodingName) {
  ownErrorText_ = UnknownEncodingText(encodingName);
  ownError_ = true;
}

bool CXML2CAgg::WithinBudget(std::int64_t more) const {
  return treeCost_ + more <= kTreeCostFactor * bytesFed() + kTreeAllowance;
}

bool CXML2CAgg::Charge(std::int64_t bytes) {
  if (ownError_) return false;
  if (WithinBudget(bytes)) {
    treeCost_ += bytes;
    return true;
  }
  FailWith(TreeTooLargeText(kTreeCostFactor, kTreeAllowance));
  std::vector<std::string>().swap(pendingText_);
  pendingBytes_ = 0;
  return false;
}

void CXML2CAgg::FailWith(CTextStringPtr text) {
  ownErrorText_ = std::move(text);
  ownError_ = true;
  StopParsing();
}

}  // namespace vidadi
