#pragma once
// A window on a two-page sample with Squares made through the model and a
// test handler for them that may be moved with others, for the authoring
// tests.

#include <gtest/gtest.h>

#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/double_rect.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/handlers/viewer/annot/test_square_handler.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi::testing {

/// Squares that move and resize with others, as the real handler's do.
class MovableSquareHandler : public TestSquareHandler {
 public:
  std::uint8_t GetHandlerFlags() override { return 0xCE; }
};

class AuthoringTest : public ::testing::Test {
 protected:
  void SetUp() override { viewer.Open(samples.WithPages(2)); }

  PDDoc Doc() { return viewer.window().document()->doc(); }
  VXDoc ViewerDoc() { return gHost.verdView->DocOfPDDoc(Doc()); }
  VXPageView View() { return viewer.canvas().pageView(); }
  ScopedPDPage Page(int number = 0) {
    return ScopedPDPage(gHost.pdModel->AcquirePage(Doc(), number));
  }

  /// A new Square of the page, its lower left corner at (x, y).
  PDAnnot MakeSquare(double x, double y, double size = 20, int page = 0) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(gHost.core->InternAtom("type")) = CAgg(gHost.core->InternAtom("Square"));
    props.EntryByAtom(gHost.core->InternAtom("page")) = CAgg(std::int32_t{page});
    props.EntryByAtom(gHost.core->InternAtom("rect")) =
        CAgg(DoubleRect{.bottom = y, .left = x, .right = x + size, .top = y + size});
    CPDAnnot* made = AnnotFactory()->CreateAnnot(Doc(), props, AnnotChange::kQuiet);
    if (made == nullptr) throw std::runtime_error("no Square was made");
    return made->GetAnnotHandle();
  }
  CPDAnnot& Wrapped(PDAnnot annot) {
    return *AnnotFactory()->FindOrCreateAnnot(kNoPageHint, annot);
  }
  FixedRect Rect(PDAnnot annot) {
    FixedRect rect{};
    gHost.pdModel->GetAnnotRect(annot, &rect);
    return rect;
  }
  bool Selected(PDAnnot annot) { return gHost.verdView->IsAnnotInSelection(View(), annot); }
  std::int32_t SelectedCount() { return gHost.verdView->AnnotSelectionCount(ViewerDoc()); }
  std::int32_t AnnotCount(int page = 0) { return gHost.pdModel->PageAnnotCount(Page(page).get()); }

  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  MovableSquareHandler handler;
};

}  // namespace vidadi::testing
