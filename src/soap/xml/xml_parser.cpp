/*
 * Runs an expat parse and turns its C callbacks into virtual operations on CXMLParser. ParseStream
 * feeds pieces to ParseChunk, which calls XML_Parse; during that call the static handlers in
 * Events find the parser through the user data and go through Dispatch to the operation. An error
 * raised there is kept, the engine is stopped, and ParseChunk raises it once XML_Parse has
 * returned, since an exception must not unwind through the C engine. The namespace handlers also
 * keep scope_ in step with the document.
 */
#include "soap/xml/xml_parser.h"

// The system's expat is built with DTDs, and so with the entity limits the
// header declares only under this name.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <cstring>
#include <string_view>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "soap/xml/xml_text.h"

namespace vidadi {

namespace {

constexpr std::size_t kStreamPieceSize = 4096;
constexpr unsigned long long kEntityTextAllowed = 1ULL << 20;

/// The expanded name cut at its separator: (URI, local name), or no URI.
std::pair<std::string_view, std::string_view> CutExpandedName(const char* name) {
  const std::string_view whole(name != nullptr ? name : "");
  // "urn:a", the separator and "item" give ("urn:a", "item"). Both views point into the caller's
  // text and last no longer than it does.
  const std::size_t cut = whole.rfind(CXMLParser::kNamespaceSeparator);
  if (cut == std::string_view::npos) return {std::string_view(), whole};
  return {whole.substr(0, cut), whole.substr(cut + 1)};
}

}  // namespace

/// The engine's handlers: each finds the parser in the user data.
struct CXMLParser::Events {
  static CXMLParser& Of(void* data) { return *static_cast<CXMLParser*>(data); }

  static void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& self = Of(data);
    self.Dispatch([&] { self.StartElement(name, attributes); });
  }
  static void End(void* data, const XML_Char* name) {
    auto& self = Of(data);
    self.Dispatch([&] { self.EndElement(name); });
  }
  static void Characters(void* data, const XML_Char* bytes, int length) {
    auto& self = Of(data);
    self.Dispatch([&] { self.CharacterData(bytes, length); });
  }
  static void Instruction(void* data, const XML_Char* target, const XML_Char* text) {
    auto& self = Of(data);
    self.Dispatch([&] { self.ProcessingInstruction(target, text); });
  }
  static void CommentText(void* data, const XML_Char* text) {
    auto& self = Of(data);
    self.Dispatch([&] { self.Comment(text); });
  }
  static void CdataStart(void* data) {
    auto& self = Of(data);
    self.Dispatch([&] { self.StartCdataSection(); });
  }
  static void CdataEnd(void* data) {
    auto& self = Of(data);
    self.Dispatch([&] { self.EndCdataSection(); });
  }
  static void Other(void* data, const XML_Char* bytes, int length) {
    auto& self = Of(data);
    self.Dispatch([&] { self.DefaultExpand(bytes, length); });
  }
  static void Unparsed(void* data, const XML_Char* entity, const XML_Char* base,
                       const XML_Char* systemId, const XML_Char* publicId,
                       const XML_Char* notation) {
    auto& self = Of(data);
    self.Dispatch([&] { self.UnparsedEntityDecl(entity, base, systemId, publicId, notation); });
  }
  static void Notation(void* data, const XML_Char* notation, const XML_Char* base,
                       const XML_Char* systemId, const XML_Char* publicId) {
    auto& self = Of(data);
    self.Dispatch([&] { self.NotationDecl(notation, base, systemId, publicId); });
  }
  static void NamespaceStart(void* data, const XML_Char* prefix, const XML_Char* uri) {
    auto& self = Of(data);
    self.Dispatch([&] {
      // Expat reports an element's declarations before its start and drops them after its end, so
      // StartElement and EndElement both find them in scope_.
      self.PushDeclaration(prefix, uri);
      self.StartNamespaceDecl(prefix, uri);
    });
  }
  static void NamespaceEnd(void* data, const XML_Char* prefix) {
    auto& self = Of(data);
    self.Dispatch([&] {
      self.EndNamespaceDecl(prefix);
      self.PopDeclaration(prefix);
    });
  }
  static int Standalone(void* data) {
    auto& self = Of(data);
    // The answer stays 1 when the operation raises or Dispatch skips it; the parse is then ended
    // by StopParsing, not by this value. An answer of 0 makes expat fail the document.
    int answer = 1;
    self.Dispatch([&] { answer = self.NotStandalone(); });
    return answer;
  }
  static int External(XML_Parser parser, const XML_Char* context, const XML_Char* base,
                      const XML_Char* systemId, const XML_Char* publicId) {
    // Expat hands this handler the parser itself where the others get the user data.
    auto& self = Of(XML_GetUserData(parser));
    int answer = 1;
    self.Dispatch([&] { answer = self.ExternalEntityRef(context, base, systemId, publicId); });
    return answer;
  }
  static int Encoding(void* data, const XML_Char* name, XML_Encoding* /*info*/) {
    auto& self = Of(data);
    self.Dispatch([&] { self.UnknownEncoding(name); });
    // Nothing describes the encoding, so the document fails here.
    return XML_STATUS_ERROR;
  }
};

CXMLParser::CXMLParser(const char* encoding) {
  parser_ = XML_ParserCreateNS(encoding, kNamespaceSeparator);
  // Without an engine ParseChunk answers 0, yet GetErrorCode answers 0 too, so the code alone does
  // not tell that the parse failed.
  if (parser_ == nullptr) return;
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, &Events::Start, &Events::End);
  XML_SetCharacterDataHandler(parser_, &Events::Characters);
  XML_SetProcessingInstructionHandler(parser_, &Events::Instruction);
  XML_SetCommentHandler(parser_, &Events::CommentText);
  XML_SetCdataSectionHandler(parser_, &Events::CdataStart, &Events::CdataEnd);
  // The Expand variant matters: with XML_SetDefaultHandler expat would pass references to internal
  // entities on unexpanded.
  XML_SetDefaultHandlerExpand(parser_, &Events::Other);
  XML_SetUnparsedEntityDeclHandler(parser_, &Events::Unparsed);
  XML_SetNotationDeclHandler(parser_, &Events::Notation);
  XML_SetNamespaceDeclHandler(parser_, &Events::NamespaceStart, &Events::NamespaceEnd);
  XML_SetNotStandaloneHandler(parser_, &Events::Standalone);
  XML_SetExternalEntityRefHandler(parser_, &Events::External);
  // This handler has a data argument of its own and does not use the user data, hence `this` once
  // more.
  XML_SetUnknownEncodingHandler(parser_, &Events::Encoding, this);
  // Entities that expand a small document into a huge one are refused
  // early: once their text passes a mebibyte at a hundred times the bytes
  // read.
  XML_SetBillionLaughsAttackProtectionActivationThreshold(parser_, kEntityTextAllowed);
}

CXMLParser::~CXMLParser() {
  if (parser_ != nullptr) XML_ParserFree(parser_);
  parser_ = nullptr;
}

std::int32_t CXMLParser::ParseStream(SXStream stream) {
  char piece[kStreamPieceSize];
  for (;;) {
    const std::size_t n = gHost.support->ReadFile(piece, 1, sizeof piece, stream);
    // Only an empty read ends the document; a short one does not. With full reads, 10000 bytes go
    // in as 4096, 4096 and 1808, then a last empty piece lets expat check that the document is
    // complete, so an empty stream answers 0.
    if (n < 1) return ParseChunk(piece, 0, true);
    if (ParseChunk(piece, static_cast<std::int32_t>(n), false) == 0) return 0;
  }
}

std::int32_t CXMLParser::ParseChunk(const char* bytes, std::int32_t length, bool final) {
  if (parser_ == nullptr) return 0;
  // Counted before the parse, so operations called during it see this whole piece in bytesFed().
  bytesFed_ += length > 0 ? length : 0;
  const XML_Status status = XML_Parse(parser_, bytes, length, final ? 1 : 0);
  // Comes before the status is used: a kept error leaves this method as that error, not as an
  // answer of 0.
  RaiseKeptError();
  return status == XML_STATUS_OK ? 1 : 0;
}

std::int32_t CXMLParser::GetErrorCode() const {
  return parser_ == nullptr ? 0 : static_cast<std::int32_t>(XML_GetErrorCode(parser_));
}

bool CXMLParser::RefusedEntities() const {
  return parser_ != nullptr && XML_GetErrorCode(parser_) == XML_ERROR_AMPLIFICATION_LIMIT_BREACH;
}

bool CXMLParser::HasError() {
  // GetErrorText is virtual, so a text supplied by a derived class counts as an error here.
  const CTextStringPtr text(GetErrorText());
  return text && !TextString::IsEmpty(text.get());
}

TextString* CXMLParser::GetErrorText() {
  // Asked first, because a refusal also has a nonzero error code and would otherwise get the
  // general text.
  if (RefusedEntities()) return LoadLocalizedTextString(IDS_XML_ENTITIES_REFUSED);
  if (GetErrorCode() != 0) return LoadLocalizedTextString(IDS_SOAP_PARSE_PROBLEM);
  return TextString::Create("", kTextHostScript);
}

CXMLParser::ExpandedName CXMLParser::SplitExpandedName(const char* name) {
  const auto [uri, local] = CutExpandedName(name);
  return {TextFromUtf8(local.data(), local.size()), TextFromUtf8(uri.data(), uri.size())};
}

CTextStringPtr CXMLParser::QualifyAttributeName(const char* name) {
  const auto [uri, local] = CutExpandedName(name);
  if (uri.empty()) return TextFromUtf8(local.data(), local.size());
  std::string qualified(uri);
  qualified += ':';
  qualified += local;
  return TextFromUtf8(qualified);
}

void CXMLParser::StopParsing() {
  // XML_FALSE makes the stop final: the parse cannot be resumed.
  if (parser_ != nullptr) XML_StopParser(parser_, XML_FALSE);
}

template <typename Body>
void CXMLParser::Dispatch(Body&& body) {
  // Expat may still deliver a few events after a stop; this drops them once an error is kept, so
  // the first error survives. Changes to scope_ are dropped too, so it is not unwound then. After
  // a plain StopParsing nothing is kept, and late events still reach the operations.
  if (keptHostError_ != 0 || keptException_) return;
  try {
    keptHostError_ = CatchHostError(body);
  } catch (...) {
    keptException_ = std::current_exception();
  }
  if (keptHostError_ != 0 || keptException_) StopParsing();
}

void CXMLParser::RaiseKeptError() {
  if (keptException_) {
    const std::exception_ptr kept = keptException_;
    // Cleared before it is raised, like the host error below, so that a later ParseChunk does not
    // raise it again.
    keptException_ = nullptr;
    std::rethrow_exception(kept);
  }
  const std::int32_t code = keptHostError_;
  keptHostError_ = 0;
  Reraise(code);
}

void CXMLParser::PushDeclaration(const char* prefix, const char* uri) {
  // A new entry of a prefix goes after the ones it hides.
  scope_.emplace(prefix != nullptr ? prefix : "", uri != nullptr ? uri : "");
}

void CXMLParser::PopDeclaration(const char* prefix) {
  const auto [first, last] = scope_.equal_range(prefix != nullptr ? prefix : "");
  // Takes the innermost binding: with "a" bound to u1 outside and u2 inside, u2 goes and u1 holds
  // again. A prefix without an entry changes nothing.
  if (first != last) scope_.erase(std::prev(last));
}

}  // namespace vidadi
