/*
 * Writes an element of a compact tree as XML text piece by piece, for a host read stream or as one
 * string. Read starts the root once, calls Step until out_ holds enough, and delivers from its
 * front. Step handles the next child of the innermost entry of open_, and Start pushes an entry
 * for an element with children, so this stack replaces recursion and a read can pause between
 * children. Each entry has its own copy of the namespace bindings, dropped with its end tag.
 */
#include "soap/xml/compact_xml_writer.h"

#include <algorithm>
#include <cstring>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "net/codec/xml_escape.h"

namespace vidadi {

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>\n";
constexpr char kXmlNamespace[] = "http://www.w3.org/XML/1998/namespace";

std::int32_t ReadWriter(void* buffer, std::int32_t count, void* data) {
  try {
    // A stream procedure answers -1: the reader sees a failed read.
    return Guarded(-1, [&] { return static_cast<CCompactXMLWriter*>(data)->Read(buffer, count); });
  } catch (...) {
    return -1;  // nothing but a failed read reaches the host
  }
}

void ReleaseWriter(void* data) { delete static_cast<CCompactXMLWriter*>(data); }

/// A prefix of the scope bound to the namespace: the default one first when
/// `mayBeDefault`, else "" with `found` false.
std::string PrefixFor(const CompactXMLTree::Declarations& scope, const std::string& uri,
                      bool mayBeDefault, bool& found) {
  found = true;
  // The xml prefix needs no declaration in XML, and Start keeps it out of the scope, so it is
  // answered before the search.
  if (uri == kXmlNamespace) return "xml";
  if (const auto standard = scope.find("");
      mayBeDefault && standard != scope.end() && standard->second == uri)
    return "";
  for (const auto& [prefix, bound] : scope)
    if (!prefix.empty() && bound == uri) return prefix;
  found = false;
  return "";
}

/// Binds a prefix of our own to the namespace, in the scope and in the tag.
std::string DeclareFresh(CompactXMLTree::Declarations& scope, const std::string& uri,
                         std::string& tag) {
  std::string prefix;
  // The empty prefix forces the first round; with ns1 already in scope, the second round gives
  // ns2.
  for (int n = 1; prefix.empty() || scope.contains(prefix); ++n) prefix = "ns" + std::to_string(n);
  scope[prefix] = uri;
  tag += " xmlns:" + prefix + "=\"";
  AppendEscapedUtf8(tag, uri, XmlEscapeMode::kAttribute);
  tag += '"';
  return prefix;
}

}  // namespace

SXStream OpenCompactXMLStream(std::shared_ptr<const CompactXMLTree> tree,
                              const CompactXMLElement& element, bool withDeclaration) {
  auto writer = std::make_unique<CCompactXMLWriter>(std::move(tree), element, withDeclaration);
  const SXStream stream =
      gHost.support->NewProcedureReadStream(&ReadWriter, &ReleaseWriter, writer.get());
  writer.release();  // the stream's from now on
  return stream;
}

std::string CompactXMLText(std::shared_ptr<const CompactXMLTree> tree,
                           const CompactXMLElement& element) {
  CCompactXMLWriter writer(std::move(tree), element, false);
  std::string text;
  char block[1024];
  // An element of 2500 bytes arrives as 1024, 1024 and 452 bytes; the fourth read answers 0 and
  // ends the loop.
  for (std::int32_t n; (n = writer.Read(block, sizeof block)) > 0;)
    text.append(block, static_cast<std::size_t>(n));
  return text;
}

CCompactXMLWriter::CCompactXMLWriter(std::shared_ptr<const CompactXMLTree> tree,
                                     const CompactXMLElement& element, bool withDeclaration)
    : tree_(std::move(tree)), root_(element), withDeclaration_(withDeclaration) {}

std::int32_t CCompactXMLWriter::Read(void* buffer, std::int32_t size) {
  if (done_ || size <= 0) return 0;
  if (!started_) {
    started_ = true;
    if (withDeclaration_) out_ += kDeclaration;
    if (!root_.IsEmpty()) Start(root_);
  }
  // One Step can produce more than was asked for, and the rest waits in out_: with 10 bytes wanted
  // and 4 held, a step adding 20 leaves 14 for the next read.
  const auto wanted = static_cast<std::size_t>(size);
  while (out_.size() < wanted && !open_.empty()) Step();
  const std::size_t n = std::min(wanted, out_.size());
  std::memcpy(buffer, out_.data(), n);
  out_.erase(0, n);
  done_ = open_.empty() && out_.empty();
  return static_cast<std::int32_t>(n);
}

void CCompactXMLWriter::Start(const CompactXMLElement& element) {
  CompactXMLTree::Declarations scope =
      open_.empty() ? CompactXMLTree::Declarations() : open_.back().scope;
  std::string declarations;
  for (const auto& [prefix, uri] : element.Declarations()) {
    // An empty default declaration is not copied: the branch for elements of no namespace writes
    // it where one needs it.
    if (prefix == "xml" || (prefix.empty() && uri.empty())) continue;
    const auto bound = scope.find(prefix);
    if (bound != scope.end() && bound->second == uri) continue;
    scope[prefix] = uri;
    declarations += prefix.empty() ? " xmlns=\"" : " xmlns:" + prefix + "=\"";
    AppendEscapedUtf8(declarations, uri, XmlEscapeMode::kAttribute);
    declarations += '"';
  }
  std::string name;
  const std::string& uri = element.NameSpace();
  if (uri.empty()) {
    // An element of no namespace: the default one must not hold for it.
    if (const auto standard = scope.find("");
        standard != scope.end() && !standard->second.empty()) {
      // Recorded as well as written, so that children of no namespace do not undeclare the default
      // again.
      scope[""] = "";
      declarations += " xmlns=\"\"";
    }
  } else {
    bool found = false;
    std::string prefix = PrefixFor(scope, uri, true, found);
    if (!found) prefix = DeclareFresh(scope, uri, declarations);
    if (!prefix.empty()) name = prefix + ":";
  }
  name += element.LocalName();
  std::string attributes;
  element.ForEachAttribute([&](const std::string& key, const std::string& value) {
    attributes += ' ';
    // The URI may hold colons itself, so the last one cuts: "urn:x:id" gives "urn:x" and "id".
    const std::size_t colon = key.rfind(':');
    if (colon != std::string::npos) {
      // Keyed by namespace and local name: a prefix bound to the namespace.
      const std::string attributeUri = key.substr(0, colon);
      bool found = false;
      // In XML the default namespace does not apply to attributes, so only a named prefix will do.
      std::string prefix = PrefixFor(scope, attributeUri, false, found);
      if (!found) prefix = DeclareFresh(scope, attributeUri, declarations);
      attributes += prefix + ":" + key.substr(colon + 1);
    } else {
      attributes += key;
    }
    attributes += "=\"";
    AppendEscapedUtf8(attributes, value, XmlEscapeMode::kAttribute);
    attributes += '"';
  });
  // Only now is the tag put together: an attribute may have added a declaration to both `scope`
  // and `declarations`, up to the last one.
  out_ += '<';
  out_ += name;
  out_ += declarations;
  out_ += attributes;
  const CompactXMLTree::NodeId first = tree_->FirstChild(element.id());
  if (first == CompactXMLTree::kNone) {
    out_ += "/>\n";
    return;
  }
  out_ += '>';
  open_.push_back(Open{std::move(name), std::move(scope), first});
}

void CCompactXMLWriter::Step() {
  Open& open = open_.back();
  const CompactXMLTree::NodeId child = open.next;
  if (child == CompactXMLTree::kNone) {
    out_ += "</";
    out_ += open.name;
    out_ += '>';
    open_.pop_back();
    if (!open_.empty()) out_ += '\n';
    return;
  }
  // Advanced before Start runs, because its push_back may move the entries of open_ and leave
  // `open` dangling.
  open.next = tree_->NextSibling(child);
  if (tree_->IsText(child)) {
    // The parser decoded the text: written again, it is escaped.
    AppendEscapedUtf8(out_, tree_->TextOf(child), XmlEscapeMode::kContent);
    return;
  }
  Start(CompactXMLElement(tree_.get(), child));  // `open` is not used after this
}

}  // namespace vidadi
