/*
 * Supplies one simple annotation kind for the model's tests and the factory that produces it. The
 * factory makes a new annotation in two steps, constructing it with a rectangle and then applying
 * every given property, or wraps a handle that already exists. Building the appearance puts a new
 * AP entry with a single N stream into the annotation's dictionary, clears the dirty mark and
 * raises a counter shared by all objects, so a test can tell a rebuild from a skipped one.
 */
#include "plain_square.h"

#include <cstring>

#include "agg.h"
#include "agg_containers.h"
#include "host_tables.h"

namespace vidadi::model_tests {

namespace {

constexpr const char kAppearance[] = "0 0 1 rg 0 0 10 10 re f";

FixedRect RectOf(CAgg& props) {
  const SXAtom rect = gHost.core->InternAtom("rect");
  if (!props.HasEntryByAtom(rect)) {
    // Members run left, top, right, bottom, so a missing rect becomes the 10 by 10 square that
    // kAppearance fills.
    return FixedRect{Fixed::FromInt(0), Fixed::FromInt(10), Fixed::FromInt(10), Fixed::FromInt(0)};
  }
  return CAgg(props.EntryByAtom(rect)).AsFixedRect();
}

}  // namespace

PlainSquare::PlainSquare(PDDoc doc, const FixedRect& rect, SXAtom subtype)
    : CPDAnnotImpl(doc, FixedPoint{rect.left, rect.bottom}, FixedPoint{rect.right, rect.top},
                   subtype) {}

void PlainSquare::BuildAppearance(bool force) {
  // Force overrides the dirty check but not the page check: with a negative page index nothing is
  // written and the dirty mark stays as it was.
  if (GetPageIndex(-1) < 0 || !(force || IsAppearanceDirty())) return;
  const ZilTable& zil = *gHost.zil.table;
  const ZilObj dict = GetObject();
  const ZilDoc doc = zil.DocOfObject(dict);
  const SXStream source = gHost.support->OpenMemoryStream(kAppearance, std::strlen(kAppearance));
  const ZilObj stream = zil.NewStream(doc, source, 0, false, zil.NewNull(), zil.NewNull(),
                                      static_cast<std::int64_t>(std::strlen(kAppearance)));
  gHost.support->CloseStream(source);
  const ZilObj forms = zil.NewDict(doc, false, 1);
  zil.DictPut(forms, gHost.core->InternAtom("N"), stream);
  zil.DictPut(dict, gHost.core->InternAtom("AP"), forms);
  ClearAppearanceDirty();
  ++builds;
}

std::unique_ptr<CPDAnnotImpl> PlainSquareFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                       CAgg& props) {
  auto impl = std::make_unique<PlainSquare>(doc, RectOf(props), subtype);
  impl->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  return impl;
}

std::unique_ptr<CPDAnnotImpl> PlainSquareFactory::Wrap(SXAtom, std::int32_t pageHint,
                                                       PDAnnot handle) {
  return std::make_unique<PlainSquare>(pageHint, handle);
}

}  // namespace vidadi::model_tests
