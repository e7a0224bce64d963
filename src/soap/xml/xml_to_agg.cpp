#include "soap/xml/xml_to_agg.h"

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "core/text/host_text.h"
#include "soap/xml/xml_text.h"
#include "soap/xml/xml_tree_keys.h"

namespace vidadi {

using namespace xml_keys;

namespace {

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
  CAgg& nsDict = node.EntryByAtom(kNsDict.Get());
  if (CAgg* inherited = FindEntry(parent, kNsDict)) nsDict = *inherited;
  CAggStringDict& declarations = nsDict.AsStringDict();
  for (auto& [prefix, uri] : declarationsSeen_.AsStringDict()) declarations[prefix.get()] = uri;
  return node;
}

void CXML2CAgg::StartElement(const char* name, const char** attributes) {
  if (ownError_) return;  // the engine may report a little after a stop
  FlushText();
  if (static_cast<std::int32_t>(open_.size()) >= kMaxDepth) {
    FailWith(CTextStringPtr(LoadLocalizedTextString(IDS_XML_NESTED_TOO_DEEP)));
    return;
  }
  CAgg& node = OpenNode();
  open_.push_back(&node);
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
  if (!open_.empty()) open_.pop_back();
}

void CXML2CAgg::CharacterData(const char* bytes, std::int32_t length) {
  if (ownError_ || open_.empty() || length <= 0) return;
  // White space opens no text node; once a run has text, all of it stays.
  if (pendingText_.empty() && IsBlank(bytes, length)) return;
  pendingText_.append(bytes, static_cast<std::size_t>(length));
}

void CXML2CAgg::FlushText() {
  if (pendingText_.empty() || open_.empty()) return;
  const CTextStringPtr text = TextFromUtf8(pendingText_);
  pendingText_.clear();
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
}

void CXML2CAgg::UnknownEncoding(const char* encodingName) {
  CHostText message(IDS_SERVICE_UNKNOWN_ENCODING);
  const CHostText placeholder("{ENCODING}", HostTextForm::kPDFText);
  const char* name = encodingName != nullptr ? encodingName : "";
  message.ReplaceAll(placeholder,
                     CHostText(name, std::char_traits<char>::length(name), kUnicodeUTF8));
  ownErrorText_.reset(TextString::FromHostText(message.get()));
  ownError_ = true;
}

void CXML2CAgg::FailWith(CTextStringPtr text) {
  ownErrorText_ = std::move(text);
  ownError_ = true;
  StopParsing();
}

}  // namespace vidadi
