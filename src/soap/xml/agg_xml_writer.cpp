/*
 * Writes an element tree as XML text on demand, while the host reads from a stream. Each read
 * reaches CAggXMLWriter::Read, which runs Step until its buffer out_ holds enough bytes or the
 * tree is finished. Step works on the top of open_, a stack of the nodes begun but not ended,
 * which takes the place of recursion and lets the work stop between any two steps. Namespace
 * scopes are pushed with start tags and popped when the element ends.
 */
#include "soap/xml/agg_xml_writer.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "net/codec/xml_escape.h"
#include "soap/xml/xml_text.h"
#include "soap/xml/xml_tree_keys.h"

namespace vidadi {

using namespace xml_keys;

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>\n";
constexpr std::size_t kStreamPieceSize = 1024;

std::int32_t ReadWriter(void* buffer, std::int32_t count, void* data) {
  try {
    // A stream procedure answers -1: the reader sees a failed read.
    return Guarded(-1, WarnOnError("write XML", ""),
                   [&] { return static_cast<CAggXMLWriter*>(data)->Read(buffer, count); });
  } catch (...) {
    return -1;  // nothing but a failed read reaches the host
  }
}

void ReleaseWriter(void* data) { delete static_cast<CAggXMLWriter*>(data); }

bool IsEncoded(CAgg& node) {
  CAgg* encoded = FindEntry(node, kEncoded);
  return encoded != nullptr && encoded->AsBool();
}

CAggArray* ChildrenOf(CAgg& node) {
  CAgg* children = FindEntry(node, kChildren);
  if (children == nullptr || children->GetKind() != kAggArray) return nullptr;
  return &children->AsArray();
}

}  // namespace

SXStream OpenCAggXMLStream(const CAgg& tree, bool withDeclaration) {
  auto writer = std::make_unique<CAggXMLWriter>(tree, withDeclaration);
  // Until this returns, the unique_ptr owns the writer and deletes it if the call raises.
  // Afterwards ReleaseWriter does so; releasing earlier would leak the writer on a failure.
  const SXStream stream =
      gHost.support->NewProcedureReadStream(&ReadWriter, &ReleaseWriter, writer.get());
  writer.release();  // the stream's from now on
  return stream;
}

CAggXMLWriter::CAggXMLWriter(const CAgg& tree, bool withDeclaration)
    : tree_(tree), declarationDone_(!withDeclaration) {
  // The stack points at the writer's own tree_ member, so the writer has to stay at one address
  // while it is read.
  open_.push_back(OpenNode{&tree_});
}

std::int32_t CAggXMLWriter::Read(void* buffer, std::int32_t size) {
  // A step that raised may have left half a tag in out_, so later reads fail too instead of going
  // on from there.
  if (failed_) RaiseHostError(kErrGeneral, "the XML text was cut off by a failure before");
  if (done_ || size <= 0) return 0;
  if (!declarationDone_) {
    out_ += kDeclaration;
    declarationDone_ = true;
  }
  const auto wanted = static_cast<std::size_t>(size);
  // A read comes back short only at the end of the document. With reads of 10 bytes, the 22-byte
  // declaration serves the first two without a step; the third starts with 2 bytes left and steps
  // through the tree for more.
  while (out_.size() < wanted && !finished_) {
    failed_ = true;  // until the step comes back
    finished_ = Step();
    failed_ = false;
  }
  const std::size_t n = std::min(wanted, out_.size());
  std::memcpy(buffer, out_.data(), n);
  out_.erase(0, n);
  done_ = finished_ && out_.empty();
  return static_cast<std::int32_t>(n);
}

bool CAggXMLWriter::Step() {
  if (open_.empty()) return true;
  // A step that pushes a child answers false, so a node that answers true is still on top when it
  // is popped.
  CAgg& node = *open_.back().node;
  const SXAtom type = NodeType(node);
  bool finished = true;
  if (type == kProcessing.Get()) {
    WriteInstruction(node);
  } else if (type == kElement.Get()) {
    finished = StepElement(open_.back());
  } else if (type == kTextNode.Get()) {
    finished = StepText(node);
  }
  // A node of any other type writes nothing.
  if (finished) open_.pop_back();
  return open_.empty();
}

bool CAggXMLWriter::StepElement(OpenNode& open) {
  CAgg& node = *open.node;
  CAggArray* children = ChildrenOf(node);
  // An element without children takes a single step and never enters the phases, so the scope that
  // WriteStartTag pushed is popped here.
  if (children == nullptr || children->empty()) {
    WriteStartTag(node);
    out_ += "/>\n";
    PopScope();
    return true;
  }
  // An element <a> with the text child "hi" goes through here four times: it writes <a>, pushes
  // the child, finds no further child once "hi" is written, then writes </a>.
  switch (open.phase) {
    case Phase::kStartTag:
      WriteStartTag(node);
      out_ += '>';
      ++depth_;
      open.phase = Phase::kChildren;
      return false;
    case Phase::kChildren:
      if (open.nextChild < children->size()) {
        // The index moves on before the child is pushed, so the element resumes with the next
        // child when this one is popped.
        CAgg* child = &(*children)[open.nextChild++];
        open_.push_back(OpenNode{child});  // `open` is not used after this
      } else {
        open.phase = Phase::kEndTag;
      }
      return false;
    case Phase::kEndTag:
      --depth_;
      out_ += "</";
      out_ += QualifiedName(node, true);
      out_ += '>';
      // The root's end tag is written at depth 0 and gets no line break after it.
      if (depth_ > 0) out_ += '\n';
      PopScope();
      return true;
  }
  return true;
}

bool CAggXMLWriter::StepText(CAgg& node) {
  CAgg* text = FindEntry(node, kText);
  if (text == nullptr) return true;
  const bool encoded = IsEncoded(node);
  if (text->GetKind() != kAggStream) {
    const std::string utf8 = Utf8Of(text->AsTextString());
    if (encoded)
      AppendEscapedUtf8(out_, utf8, XmlEscapeMode::kContent);
    else
      out_ += utf8;
    return true;
  }
  // A stream is written a piece per step. One that fails part-way fails the
  // document: ending the text there would hand on a cut text as whole.
  char piece[kStreamPieceSize];
  std::size_t n = 0;
  const SXStream stream = text->AsStream();
  const std::int32_t failed =
      CatchHostError([&] { n = gHost.support->ReadFile(piece, 1, sizeof piece, stream); });
  if (failed != 0)
    RaiseHostError(failed, "a stream written into XML failed part-way: " + HostErrorText(failed));
  // Only an empty read ends the stream. If reads fill the buffer while they can, 2500 bytes arrive
  // as 1024, 1024, 452 and 0, in four steps.
  if (n == 0) return true;
  const std::string_view bytes(piece, n);
  if (encoded)
    AppendEscapedBytes(out_, bytes, XmlEscapeMode::kContent);
  else
    out_ += bytes;
  return false;
}

void CAggXMLWriter::WriteInstruction(CAgg& node) {
  out_ += "<?";
  // No scope is pushed for an instruction, so Step has none to pop for it.
  out_ += QualifiedName(node, false);
  WriteAttributes(node);
  out_ += "?>\n";
}

void CAggXMLWriter::WriteStartTag(CAgg& node) {
  // This scope must stay until the element ends, since the end tag's QualifiedName is resolved in
  // it as well.
  PushScope(node);
  out_ += '<';
  out_ += QualifiedName(node, true);  // before the attributes: it may add one
  WriteAttributes(node);
}

void CAggXMLWriter::WriteAttributes(CAgg& node) {
  CAgg* attributes = FindEntry(node, kAttr);
  if (attributes == nullptr) return;
  std::string declarations;  // of namespaces that attributes name and the scope lacks
  const auto write = [&](const std::string& name, CAgg& value) {
    out_ += ' ';
    out_ += AttributeName(name, declarations);
    out_ += "=\"";
    AppendEscapedUtf8(out_, Utf8Of(value.AsTextString()), XmlEscapeMode::kAttribute);
    out_ += '"';
  };
  if (attributes->GetKind() == kAggAtomDict) {
    for (auto& [atom, value] : attributes->AsAtomDict()) write(gHost.core->AtomText(atom), value);
  } else if (attributes->GetKind() == kAggStringDict) {
    for (auto& [name, value] : attributes->AsStringDict()) write(Utf8Of(name.get()), value);
  }
  // Added after the loop, because each attribute name may still contribute a declaration.
  out_ += declarations;
}

}  // namespace vidadi
