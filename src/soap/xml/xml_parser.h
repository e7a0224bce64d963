#pragma once
// CXMLParser: one namespace-aware, event-driven parse of one XML document.
//
// The parser routes every engine event to a virtual operation and keeps the
// namespace declarations in scope. A namespaced element or attribute name
// reaches StartElement and EndElement in expanded form: the namespace URI,
// kNamespaceSeparator, then the local name; a name without a namespace is
// the local name alone. SplitExpandedName and QualifyAttributeName read it.
//
// External entities are never loaded, internal ones that expand a small
// document into a huge one stop the parse with an error that says so, and a
// document in an encoding the engine does not know fails with an
// unknown-encoding error. A host error
// raised by an operation stops the parse and is raised again by ParseStream
// or ParseChunk once the engine has returned. Main thread only.

#include <cstdint>
#include <exception>
#include <map>
#include <string>

#include "core/text/text_string.h"
#include "verd_types.h"

struct XML_ParserStruct;

namespace vidadi {

class CXMLParser {
 public:
  /// Sits between a namespace URI and a local name in expanded names. It is
  /// no XML character, so it can occur in neither half.
  static constexpr char kNamespaceSeparator = '\x01';

  /// Prefix (empty for the default namespace) to URI, UTF-8 as read. Equal
  /// prefixes keep their order, so the last of a prefix is the innermost.
  using NamespaceScope = std::multimap<std::string, std::string>;

  struct ExpandedName {
    CTextStringPtr localName;
    CTextStringPtr nameSpace;  // empty when the name has none
  };

  /// A null encoding lets the document say which it uses.
  explicit CXMLParser(const char* encoding = nullptr);
  virtual ~CXMLParser();
  CXMLParser(const CXMLParser&) = delete;
  CXMLParser& operator=(const CXMLParser&) = delete;

  /// Reads the stream to its end in pieces; 1 when the whole document was
  /// parsed without error, else 0 (reading stops at the first error).
  std::int32_t ParseStream(SXStream stream);
  /// Feeds one piece; the last piece carries `final`. 1 while all is well.
  std::int32_t ParseChunk(const char* bytes, std::int32_t length, bool final);

  /// The engine's error code; 0 when there is none.
  std::int32_t GetErrorCode() const;
  /// True when GetErrorText gives a text that is not empty.
  bool HasError();
  /// A new record (the caller's): the parse problem when the engine reported
  /// an error, else an empty text.
  virtual TextString* GetErrorText();
  /// True when the parse stopped at entities that expanded too far.
  bool RefusedEntities() const;

  static ExpandedName SplitExpandedName(const char* name);
  /// The namespace URI, ":" and the local name; a name without a namespace
  /// as it is.
  static CTextStringPtr QualifyAttributeName(const char* name);

  const NamespaceScope& namespaceScope() const { return scope_; }
  /// The document's bytes handed to the engine so far.
  std::int64_t bytesFed() const { return bytesFed_; }

 protected:
  // The events. Strings are UTF-8 and the engine's for the call only;
  // attributes are name, value pairs ending with a null.
  virtual void StartElement(const char* /*name*/, const char** /*attributes*/) {}
  virtual void EndElement(const char* /*name*/) {}
  virtual void CharacterData(const char* /*bytes*/, std::int32_t /*length*/) {}
  virtual void ProcessingInstruction(const char* /*target*/, const char* /*data*/) {}
  virtual void Comment(const char* /*text*/) {}
  virtual void StartCdataSection() {}
  virtual void EndCdataSection() {}
  /// Markup without an operation of its own, internal entities expanded.
  virtual void DefaultExpand(const char* /*bytes*/, std::int32_t /*length*/) {}
  virtual void UnparsedEntityDecl(const char* /*entityName*/, const char* /*base*/,
                                  const char* /*systemId*/, const char* /*publicId*/,
                                  const char* /*notationName*/) {}
  virtual void NotationDecl(const char* /*notationName*/, const char* /*base*/,
                            const char* /*systemId*/, const char* /*publicId*/) {}
  /// After the scope took the declaration; the prefix is null for the
  /// default namespace, the URI null when it is undeclared.
  virtual void StartNamespaceDecl(const char* /*prefix*/, const char* /*uri*/) {}
  /// Before the scope drops the declaration.
  virtual void EndNamespaceDecl(const char* /*prefix*/) {}
  /// Answers whether to go on (1) with a document that is not standalone.
  virtual std::int32_t NotStandalone() { return 1; }
  /// Told of a reference to an external entity, which is never loaded;
  /// answers whether to go on (1).
  virtual std::int32_t ExternalEntityRef(const char* /*context*/, const char* /*base*/,
                                         const char* /*systemId*/, const char* /*publicId*/) {
    return 1;
  }
  /// Told of an encoding the engine does not know; the document then fails.
  virtual void UnknownEncoding(const char* /*encodingName*/) {}

  /// Ends the parse from within an operation: the parse answers 0 and the
  /// engine reports an aborted document.
  void StopParsing();

 private:
  struct Events;
  friend struct Events;

  /// Runs an operation's body, keeping a raised error for after the engine
  /// returns; nothing runs once the parse was stopped by one.
  template <typename Body>
  void Dispatch(Body&& body);
  /// Raises the error an operation kept, if any.
  void RaiseKeptError();
  void PushDeclaration(const char* prefix, const char* uri);
  void PopDeclaration(const char* prefix);

  XML_ParserStruct* parser_ = nullptr;
  std::int64_t bytesFed_ = 0;
  NamespaceScope scope_;
  std::int32_t keptHostError_ = 0;
  std::exception_ptr keptException_;
};

}  // namespace vidadi
