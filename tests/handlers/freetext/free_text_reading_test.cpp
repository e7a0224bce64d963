// FreeText comments made by other programs: the kind their intent names
// handles them, one with an intent no kind claims is still a text box,
// opening one whose text is only plain contents loses nothing, and no kind
// of them offers Reply on the page, as in the comments list.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "handlers/popups/popup_commands.h"
#include "host/viewer/pages/page_canvas.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "selection/selected_vidadi.h"
#include "tests/handlers/shapes/shape_window.h"
#include "verd_annot_handler_record.h"

namespace vidadi {
namespace {

using testing::ShapeWindowTest;

class FreeTextReadingTest : public ShapeWindowTest {
 protected:
  /// A one-page file with a FreeText of plain contents and no appearance
  /// at (100 500 250 560); `intent` as given (a name, a string, or none),
  /// and a square away from it when asked.
  void OpenWithFreeText(const std::string& intent, bool withSquare = false) {
    QPDF pdf;
    pdf.processFile(samples.WithPages(1).c_str());
    QPDFObjectHandle annot = QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /FreeText /Rect [100 500 250 560] /DA (/Helv 12 Tf 0 g) "
        "/Contents (Words from elsewhere) " +
        intent + " >>");
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    annot.replaceKey("/P", page);
    std::vector<QPDFObjectHandle> annots{pdf.makeIndirectObject(annot)};
    if (withSquare)
      annots.push_back(pdf.makeIndirectObject(QPDFObjectHandle::parse(
          "<< /Type /Annot /Subtype /Square /Rect [300 100 400 200] /C [1 0 0] >>")));
    page.replaceKey("/Annots", QPDFObjectHandle::newArray(annots));
    const std::string path = (samples.folder() / "made-elsewhere.pdf").string();
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
    viewer.Open(path);
  }
  PDAnnot TheFreeText() const { return AnnotsOf("FreeText").at(0); }
  std::string Contents() const {
    CPDAnnot* annot = AnnotFactory()->FindOrCreateAnnot(0, TheFreeText());
    CHostText text;
    annot->GetTextProperty(gHost.core->InternAtom("contents"), text);
    std::size_t length = 0;
    const char* bytes = text.GetBytesWithEncodingArg(&length, HostTextForm::kScript, 0);
    return bytes == nullptr ? std::string() : std::string(bytes, length);
  }
  VerdAnnotEdit RunningEdit() const {
    return gHost.textServices->ActiveEditOfDoc(gHost.verdView->GetActiveDoc());
  }
  /// Opens it with the text box tool, the caret where clicked.
  void ClickIntoIt() {
    PickTool("FreeText");
    const QPoint at = Shown(200, 530);
    viewer.ClickSteps(at, {{at, false}});
  }
};

TEST_F(FreeTextReadingTest, OpeningPlainContentsStartsFromThemAndKeepsThemUntouched) {
  OpenWithFreeText("");
  ClickIntoIt();
  ASSERT_NE(RunningEdit(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(Contents(), "Words from elsewhere") << "an edit without changes writes nothing";

  ClickIntoIt();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" and here"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(Contents(), "Words from elsewhere and here");
}

TEST_F(FreeTextReadingTest, DeletingEveryCharacterLeavesAnEmptyBox) {
  OpenWithFreeText("");
  ClickIntoIt();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_EQ(AnnotsOf("FreeText").size(), 1u) << "the box stays";
  EXPECT_EQ(Contents(), "");
}

TEST_F(FreeTextReadingTest, EveryIntentIsDrawnHitAndOpened) {
  // A name no kind claims, and a string where a name belongs, read as a
  // text box; the callout's own name reaches the callout's handler.
  for (const char* intent : {"/IT /FreeTextSomethingElse", "/IT (FreeTextCallout)", ""}) {
    SCOPED_TRACE(intent);
    OpenWithFreeText(intent);
    VerdAnnotHandlerRecord* handler =
        gHost.verdView->AnnotHandlerOfType(gHost.core->InternAtom("FreeText"));
    ASSERT_NE(handler, nullptr);
    const QPoint middle = Shown(175, 530);
    EXPECT_TRUE(handler->PtInAnnot(handler, viewer.canvas().pageView(), TheFreeText(), middle.x(),
                                   middle.y()));
    EXPECT_GE(handler->GetLayer(handler, TheFreeText(), viewer.canvas().pageView()), 0);
    ClickIntoIt();
    EXPECT_NE(RunningEdit(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
}

// Text boxes, callouts and typewriter text take no replies: the page's
// menu offered Reply for them all the same, made an empty reply and then
// had no note to type it in. The square beside them takes replies.
TEST_F(FreeTextReadingTest, NoKindOfFreeTextIsOfferedReplyOnThePage) {
  for (const char* intent : {"", "/IT /FreeTextCallout", "/IT /FreeTextTypewriter"}) {
    SCOPED_TRACE(intent);
    OpenWithFreeText(intent, true);
    const VXDoc doc = gHost.verdView->DocOfPageView(viewer.canvas().pageView());
    SelectAnnot(doc, *AnnotFactory()->FindOrCreateAnnot(0, TheFreeText()));
    EXPECT_FALSE(CanReplyToSelectedAnnot(viewer.canvas().pageView()));
    SelectAnnot(doc, *AnnotFactory()->FindOrCreateAnnot(0, AnnotsOf("Square").at(0)));
    EXPECT_TRUE(CanReplyToSelectedAnnot(viewer.canvas().pageView()));
  }
}

}  // namespace
}  // namespace vidadi
