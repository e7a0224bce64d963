#pragma once
// Helpers of the XML tests, which run against the live host.

#include <gtest/gtest.h>

#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "soap/xml/agg_xml_writer.h"
#include "soap/xml/xml_text.h"
#include "soap/xml/xml_to_agg.h"
#include "soap/xml/xml_tree_keys.h"
#include "tests/support/live_host.h"

namespace vidadi::xml_testing {

class XmlTest : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

/// Parses the document from a host stream into the converter.
inline std::int32_t Parse(CXML2CAgg& converter, const std::string& document) {
  const SXStream stream = gHost.support->OpenMemoryStream(document.data(), document.size());
  const std::int32_t status = converter.ParseStream(stream);
  gHost.support->CloseStream(stream);
  return status;
}

inline std::string Utf8(CAgg& value) { return Utf8Of(value.AsTextString()); }

/// The text of a node's entry; "<none>" when it has none.
inline std::string Entry(CAgg& node, CachedAtom& key) {
  CAgg* entry = xml_keys::FindEntry(node, key);
  return entry == nullptr ? "<none>" : Utf8(*entry);
}

inline CAggArray& Children(CAgg& node) {
  return node.EntryByAtom(xml_keys::kChildren.Get()).AsArray();
}

inline std::string Attribute(CAgg& node, const char* name) {
  CAgg& attributes = node.EntryByAtom(xml_keys::kAttr.Get());
  if (!attributes.HasEntryByName(name)) return "<none>";
  return Utf8(attributes.EntryByName(name));
}

/// The whole document the writer makes of the tree, read `piece` bytes at a
/// time.
inline std::string Write(const CAgg& tree, bool withDeclaration, std::size_t piece = 4096) {
  const SXStream stream = OpenCAggXMLStream(tree, withDeclaration);
  std::string document;
  std::string buffer(piece, '\0');
  for (;;) {
    const std::size_t n = gHost.support->ReadFile(buffer.data(), 1, piece, stream);
    if (n == 0) break;
    document.append(buffer, 0, n);
  }
  gHost.support->CloseStream(stream);
  return document;
}

}  // namespace vidadi::xml_testing
