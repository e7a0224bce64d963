/*
 * Runs each test against the live host with a fresh two-page document, and builds or reads
 * annotations for it. Annotations come about in two ways: Create goes through the implementation
 * factory and draws the result, while PlaceForeign writes a bare dictionary straight onto the
 * page, which AddForeign then wraps. The readers go back to the stored PDF objects, so tests
 * compare what the document holds and not what a wrapper remembers. SetUp must have run before any
 * of the member helpers, since they work on its factory and document.
 */
#include "tests/types/note/icon_fixture.h"

#include <cmath>
#include <cstring>

#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "core/text/scoped_pd_page.h"
#include "host/document/model/model_document.h"
#include "tests/support/live_host.h"

namespace vidadi::icon_tests {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
Fixed F(double value) { return Fixed::FromDouble(value); }

ColorValue Rgb(double r, double g, double b) {
  ColorValue color;
  // RGB has three components, so the fourth is passed as zero.
  SetColorValue(color, kColorRGB, F(r), F(g), F(b), Fixed{});
  return color;
}

std::string StreamText(ZilObj stream) {
  const SXStream data = gHost.zil->OpenStream(stream, kZilStreamDecoded);
  std::string text;
  char buffer[4096];
  // Reading goes on until a call delivers nothing, so streams longer than the buffer come out
  // whole. Appending by count also keeps zero bytes.
  for (std::size_t got; (got = gHost.support->ReadFile(buffer, 1, sizeof buffer, data)) > 0;)
    text.append(buffer, got);
  gHost.support->CloseStream(data);
  return text;
}

std::string RectText(ZilObj dict, const char* key) {
  FixedRect r{};
  ReadRectEntry(dict, A(key), r);
  std::string text;
  // The order is PDF's, not that of the struct's fields. Rounding hides fixed-point remainders, so
  // 17.6 reads as 18.
  for (const Fixed v : {r.left, r.bottom, r.right, r.top}) {
    if (!text.empty()) text += ' ';
    text += std::to_string(static_cast<int>(std::lround(v.ToDouble())));
  }
  return text;
}

CAgg Props(std::initializer_list<std::pair<const char*, CAgg>> entries) {
  CAgg dict;
  // Makes the value a dictionary even without entries, so Props({}) is an empty dictionary and not
  // an empty value. When a key is given twice, the last one wins.
  dict.AsAtomDict();
  for (const auto& [key, value] : entries) dict.EntryByAtom(A(key)) = value;
  return dict;
}

bool SameObject(ZilObj a, ZilObj b) { return gHost.zil->CompareObjects(a, b) == 0; }

void IconAnnotTest::SetUp() {
  verdant::testing::LiveHost();
  factory_ = AnnotFactory();
  // A failure here leaves SetUp before the document is opened. TearDown still runs then, which is
  // why it checks doc_ for null.
  ASSERT_NE(factory_, nullptr);
  doc_ = verdant::OpenDocument(samples_.WithPages(2));
}

void IconAnnotTest::TearDown() {
  if (doc_ != nullptr) gHost.pdModel->CloseDoc(doc_);
}

// The properties are taken by value, so adding the type and the default page 0 does not touch the
// caller's dictionary.
CPDAnnot* IconAnnotTest::Create(const char* subtype, CAgg props) {
  props.EntryByAtom(A("type")) = CAgg(A(subtype));
  if (!props.HasEntryByAtom(A("page"))) props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
  std::unique_ptr<CPDAnnotImpl> impl = factory_->CreateImpl(doc_, props);
  if (impl == nullptr) return nullptr;
  // The handle is fetched before the implementation is released, because it is all that the
  // factory needs to wrap the annotation anew. Tests thus get an annotation that was found through
  // its handle, not the object that created it.
  const PDAnnot handle = impl->GetAnnotHandle();
  impl.reset();
  CPDAnnot* annot = factory_->FindOrCreateAnnot(0, handle);
  if (annot != nullptr) annot->UpdateAppearance(true);
  return annot;
}

CPDAnnot* IconAnnotTest::AddForeign(const char* subtype, const char* rect,
                                    const std::function<void(ZilObj, ZilDoc)>& fill) {
  return factory_->FindOrCreateAnnot(0, PlaceForeign(subtype, rect, fill));
}

PDAnnot IconAnnotTest::PlaceForeign(const char* subtype, const char* rect,
                                    const std::function<void(ZilObj, ZilDoc)>& fill) {
  const ZilDoc zdoc = ZDoc();
  const ZilObj dict = gHost.zil->NewDict(zdoc, true, 8);
  gHost.zil->DictPut(dict, A("Type"), gHost.zil->NewName(zdoc, false, A("Annot")));
  gHost.zil->DictPut(dict, A("Subtype"), gHost.zil->NewName(zdoc, false, A(subtype)));
  double corners[4] = {};
  // Numbers missing from the text leave their corners at 0.
  std::sscanf(rect, "%lf %lf %lf %lf", &corners[0], &corners[1], &corners[2], &corners[3]);
  const ZilObj array = gHost.zil->NewArray(zdoc, false, 4);
  for (int i = 0; i < 4; ++i)
    gHost.zil->ArrayPut(array, i, gHost.zil->NewReal(zdoc, false, corners[i]));
  gHost.zil->DictPut(dict, A("Rect"), array);
  // Runs after the basic keys, so it may overwrite them, and before the dictionary joins the page,
  // so the host is handed a finished annotation.
  if (fill) fill(dict, zdoc);
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  const PDAnnot handle = gHost.pdModel->AnnotFromObject(dict);
  gHost.pdModel->AddAnnot(page.get(), kPDAnnotAppend, handle);
  return handle;
}

ZilObj IconAnnotTest::DictOf(CPDAnnot* annot) const {
  return gHost.pdModel->AnnotObject(annot->GetAnnotHandle());
}

ZilObj IconAnnotTest::Normal(CPDAnnot* annot) const {
  const ZilObj ap = gHost.zil->DictGet(DictOf(annot), A("AP"));
  // Without an appearance dictionary the answer is a null object, so callers can ask for its type
  // without a check of their own.
  if (gHost.zil->ObjectType(ap) != kZilDict) return gHost.zil->NewNull();
  return gHost.zil->DictGet(ap, A("N"));
}

ZilDoc IconAnnotTest::ZDoc() const { return gHost.pdModel->ZilDocOfDoc(doc_); }

ZilObj IconAnnotTest::NewForm(const char* content, int width, int height) const {
  const ZilDoc zdoc = ZDoc();
  // The length comes from strlen, so the content must not contain a zero byte.
  const SXStream source = gHost.support->OpenMemoryStream(content, std::strlen(content));
  const ZilObj form =
      gHost.zil->NewStream(zdoc, source, 0, true, gHost.zil->NewNull(), gHost.zil->NewNull(), -1);
  gHost.support->CloseStream(source);
  gHost.zil->DictPut(form, A("Type"), gHost.zil->NewName(zdoc, false, A("XObject")));
  gHost.zil->DictPut(form, A("Subtype"), gHost.zil->NewName(zdoc, false, A("Form")));
  // The struct takes left, top, right, bottom, which makes the stored box 0 0 width height.
  WriteRectEntry(zdoc, form, A("BBox"),
                 FixedRect{Fixed{}, Fixed::FromInt(height), Fixed::FromInt(width), Fixed{}});
  return form;
}

}  // namespace vidadi::icon_tests
