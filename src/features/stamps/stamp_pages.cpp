/*
 * Turns a form into a page of a stamp file. AppendFormPage is the core: it brings the form into
 * the target document, measures where its matrix puts it, makes a page of that size and writes
 * contents that paint it. CopyPageAsForm first makes a form of an existing page and then goes the
 * same way. Bad forms raise host errors, while RemoveStampFile answers false instead.
 */
#include "features/stamps/stamp_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "appearance/pageform/page_form_builder.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"

namespace vidadi::stamps {

namespace {

constexpr const char* kFormName = "Fm0";

// Anything but an integer or a fixed number counts as 0.
double Number(ZilObj obj) {
  const std::int32_t type = gHost.zil->ObjectType(obj);
  if (type == kZilInteger) return static_cast<double>(gHost.zil->IntegerValue(obj));
  if (type == kZilFixed) return gHost.zil->RealValue(obj);
  return 0;
}

struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;
};

/// The form's box through its matrix.
Box PlacedBox(ZilObj form) {
  // The box is checked before its elements are read. The matrix is optional: without one of six
  // elements the identity stands, and the box comes out as it is.
  const ZilObj box = gHost.zil->DictGet(form, pdf_names::gBBox.Get());
  if (gHost.zil->ObjectType(box) != kZilArray || gHost.zil->ElementCount(box) < 4)
    RaiseHostError(kErrBadParameter, "the stamp's form has no bounding box");
  double m[6] = {1, 0, 0, 1, 0, 0};
  const ZilObj matrix = gHost.zil->DictGet(form, pdf_names::gMatrix.Get());
  if (gHost.zil->ObjectType(matrix) == kZilArray && gHost.zil->ElementCount(matrix) >= 6)
    for (int i = 0; i < 6; ++i) m[i] = Number(gHost.zil->ArrayGet(matrix, i));
  // Starts inside out, so that the first corner sets all four sides.
  Box out{1e30, 1e30, -1e30, -1e30};
  // All four corners are needed because a matrix may turn the box. With the box 0 0 100 50 and the
  // matrix 0 1 -1 0 0 0, a corner (x, y) lands on (-y, x), which gives left -50, bottom 0, right
  // 0, top 100.
  for (const int xi : {0, 2})
    for (const int yi : {1, 3}) {
      const double x = Number(gHost.zil->ArrayGet(box, xi));
      const double y = Number(gHost.zil->ArrayGet(box, yi));
      const double px = m[0] * x + m[2] * y + m[4];
      const double py = m[1] * x + m[3] * y + m[5];
      out.left = std::min(out.left, px);
      out.right = std::max(out.right, px);
      out.bottom = std::min(out.bottom, py);
      out.top = std::max(out.top, py);
    }
  return out;
}

ZilObj ContentStream(ZilDoc zdoc, const std::string& content) {
  const SXStream source = gHost.support->OpenMemoryStream(content.data(), content.size());
  ZilObj stream{};
  // The error is held back so that the source is closed on failure too; only then is it raised
  // again.
  const std::int32_t error = CatchHostError([&] {
    stream = gHost.zil->NewStream(zdoc, source, 0, false, gHost.zil->NewNull(),
                                  gHost.zil->NewNull(), static_cast<std::int64_t>(content.size()));
  });
  gHost.support->CloseStream(source);
  Reraise(error);
  return stream;
}

}  // namespace

std::int32_t AppendFormPage(PDDoc doc, ZilObj form) {
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc);
  if (gHost.zil->ObjectType(form) != kZilStream)
    RaiseHostError(kErrBadParameter, "a stamp page needs a form");
  // The page's resources may refer only to objects of their own document, so a foreign form is
  // copied before it is measured and used.
  if (gHost.zil->DocOfObject(form) != zdoc) form = gHost.zil->CopyObject(form, zdoc, true);
  const Box box = PlacedBox(form);
  const FixedRect media{Fixed::FromDouble(box.left), Fixed::FromDouble(box.top),
                        Fixed::FromDouble(box.right), Fixed::FromDouble(box.bottom)};
  const ScopedPDPage page(gHost.pdModel->NewPage(doc, -1, &media));
  const ZilObj dict = gHost.pdModel->PageObject(page.get());
  const ZilObj resources = GetZilDictEntry(dict, pdf_names::gResources.Get(), false);
  const ZilObj forms = GetZilDictEntry(resources, pdf_names::gXObject.Get(), false);
  gHost.zil->DictPut(forms, gHost.core->InternAtom(kFormName), form);
  // No cm operator is needed: Do applies the form's matrix itself, and the media box already lies
  // where that matrix puts the form.
  gHost.pdModel->SetPageContents(page.get(),
                                 ContentStream(zdoc, std::string("q /") + kFormName + " Do Q\n"));
  return gHost.pdModel->PageNumberOfPage(page.get());
}

std::int32_t CopyPageAsForm(PDDoc doc, PDDoc sourceDoc, std::int32_t sourcePage) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(sourceDoc, sourcePage));
  const ZilObj form = BuildAppearanceForPage(gHost.pdModel->ZilDocOfDoc(doc), page.get(),
                                             PageFormRequest{}, nullptr);
  if (gHost.zil->ObjectType(form) != kZilStream)
    RaiseHostError(kErrGeneral, "the page could not be made into a form");
  ReorientAppearanceForm(form, 0, nullptr);
  return AppendFormPage(doc, form);
}

void MarkCompressed(PDDoc doc, std::int32_t page) {
  const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
  gHost.zil->DictPut(gHost.pdModel->PageObject(held.get()), pdf_names::gCompressed.Get(),
                     gHost.zil->NewBool(gHost.pdModel->ZilDocOfDoc(doc), false, true));
}

bool RemoveStampFile(const std::string& path) {
  // False is this call's failure, which callers check; the reason is said here.
  return Guarded(false, WarnOnError("remove the stamp file", path), [&] {
    const SXPath file =
        gHost.support->MakePath(nullptr, host_names::gPOSIXPath.Get(), path.c_str(), nullptr);
    const std::int32_t code = gHost.support->RemoveFile(nullptr, file);
    // The path is released before the result is judged, so a refused removal does not leak it.
    gHost.support->ReleasePath(nullptr, file);
    return code == 0;
  });
}

}  // namespace vidadi::stamps
