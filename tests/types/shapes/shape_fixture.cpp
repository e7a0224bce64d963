/*
 * Builds property dictionaries, creates annotations from them in an open sample document and reads
 * back what the document then holds. SetUp brings up the live host first, since the atoms, the
 * factory and the document calls go through it. A test passes the result of Props to Create and
 * follows the annotation's handle to its dictionary, its rectangles or the decoded text of its
 * normal appearance. Each test opens its own two-page document, which TearDown closes.
 */
#include "tests/types/shapes/shape_fixture.h"

#include <regex>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "host/document/model/model_document.h"
#include "tests/support/live_host.h"

namespace vidadi::types_tests {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
Fixed F(double value) { return Fixed::FromDouble(value); }

ColorValue Rgb(double r, double g, double b) {
  ColorValue color;
  SetColorValue(color, kColorRGB, F(r), F(g), F(b), Fixed{});
  return color;
}

ColorValue NoColor() {
  ColorValue color;
  SetColorValue(color, kColorNone, Fixed{}, Fixed{}, Fixed{}, Fixed{});
  return color;
}

std::string StreamText(ZilObj stream) {
  const SXStream data = gHost.zil->OpenStream(stream, kZilStreamDecoded);
  std::string text;
  char buffer[4096];
  for (;;) {
    // The loop ends at a read of 0 bytes. Appending by count keeps any null bytes in the stream.
    const std::size_t got = gHost.support->ReadFile(buffer, 1, sizeof buffer, data);
    if (got == 0) break;
    text.append(buffer, got);
  }
  gHost.support->CloseStream(data);
  return text;
}

int CountOperator(const std::string& content, const std::string& op) {
  // The space after the operator is only looked at, not consumed, so it can also start the next
  // match and "S S" counts as two. The operator goes into the pattern as it stands; one such as f*
  // would need escaping.
  const std::regex word("(^|\\s)" + op + "(?=\\s|$)");
  return static_cast<int>(
      std::distance(std::sregex_iterator(content.begin(), content.end(), word), {}));
}

CAgg Props(std::initializer_list<std::pair<const char*, CAgg>> entries) {
  CAgg dict;
  // Makes the value a dictionary even when there are no entries, as in Props({}).
  dict.AsAtomDict();
  for (const auto& [key, value] : entries) dict.EntryByAtom(A(key)) = value;
  return dict;
}

void ShapeTest::SetUp() {
  verdant::testing::LiveHost();
  factory_ = AnnotFactory();
  ASSERT_NE(factory_, nullptr);
  doc_ = verdant::OpenDocument(samples_.WithPages(2));
}

void ShapeTest::TearDown() {
  // A failed ASSERT in SetUp leaves the document null, and TearDown still runs.
  if (doc_ != nullptr) gHost.pdModel->CloseDoc(doc_);
}

CPDAnnot* ShapeTest::Create(const char* subtype, CAgg props) {
  props.EntryByAtom(A("type")) = CAgg(A(subtype));
  // Page 0 is only a default; a page given by the test stays.
  if (!props.HasEntryByAtom(A("page"))) props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
  return factory_->CreateAnnot(doc_, props, AnnotChange::kStampDate);
}

ZilObj ShapeTest::DictOf(CPDAnnot* annot) const {
  return gHost.pdModel->AnnotObject(annot->GetAnnotHandle());
}

bool ShapeTest::HasAppearance(CPDAnnot* annot) const {
  const ZilObj dict = DictOf(annot);
  if (!gHost.zil->DictHasKey(dict, A("AP"))) return false;
  return gHost.zil->DictHasKey(gHost.zil->DictGet(dict, A("AP")), A("N"));
}

std::string ShapeTest::Appearance(CPDAnnot* annot) const {
  if (!HasAppearance(annot)) return {};
  return StreamText(gHost.zil->DictGet(gHost.zil->DictGet(DictOf(annot), A("AP")), A("N")));
}

FixedRect ShapeTest::RectEntry(CPDAnnot* annot, const char* key) const {
  FixedRect rect{};
  ReadRectEntry(DictOf(annot), A(key), rect);
  return rect;
}

}  // namespace vidadi::types_tests
