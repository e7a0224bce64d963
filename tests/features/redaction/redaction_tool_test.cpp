// Redaction marks as a person makes and applies them in the window: the
// tool's drag, the areas the marks give, the apply button and its
// questions, and the saved file without the marked words.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "comments_table.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "features/redaction/redaction_apply.h"
#include "features/redaction/vx_redact.h"
#include "host/render/page_pictures.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

// Runs the command through the shell and returns what it wrote to standard output. A pipe that
// can't be opened gives an empty string, and the command's exit status is dropped, so callers that
// need the status append "echo $?" and read it as text.
std::string Output(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  // fgets takes at most 255 characters at a time, so a longer line arrives in pieces that are
  // joined again here.
  std::array<char, 256> chunk{};
  while (pipe && fgets(chunk.data(), chunk.size(), pipe.get()) != nullptr) out += chunk.data();
  return out;
}

/// "Public Secret Words" in Helvetica 12 at (72, 700); "Secret" spans
/// about x 108..143.
std::string WriteWordsPdf(const std::filesystem::path& folder) {
  const std::string path = (folder / "words.pdf").string();
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  QPDFObjectHandle page =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
  page.replaceKey("/Resources", QPDFObjectHandle::parse("<< /Font << >> >>"));
  // getKey hands back a handle to the same dictionary, not a copy, so the font lands in the page's
  // own resources. "/F1" must match the name the content stream selects with Tf.
  page.getKey("/Resources").getKey("/Font").replaceKey("/F1", font);
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                   &pdf, "BT /F1 12 Tf 72 700 Td (Public Secret Words) Tj ET"));
  QPDFPageDocumentHelper(pdf).addPage(page, false);
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

/// A gray image drawn over 300..400 both ways, and a highlight over
/// 100..200 x 500..520 (one quad).
std::string WriteObjectsPdf(const std::filesystem::path& folder) {
  const std::string path = (folder / "objects.pdf").string();
  QPDF pdf;
  pdf.emptyPDF();
  // Two by two pixels at 8 bits of gray need exactly four bytes; 0x80 is 128 of 255, a middle gray
  // that can be told from both paper and a black fill.
  QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf, std::string(4, '\x80'));
  image.replaceDict(QPDFObjectHandle::parse(
      "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
      "/BitsPerComponent 8 >>"));
  QPDFObjectHandle page =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
  page.replaceKey("/Resources", QPDFObjectHandle::parse("<< /XObject << >> >>"));
  page.getKey("/Resources").getKey("/XObject").replaceKey("/Im1", image);
  // An image is drawn in the unit square; the matrix scales it by 100 and moves it by 300 both
  // ways, which puts it over 300..400.
  page.replaceKey("/Contents",
                  QPDFObjectHandle::newStream(&pdf, "q 100 0 0 100 300 300 cm /Im1 Do Q"));
  // The quad's corners run top left, top right, bottom left, bottom right, the same order the
  // tests use when they build a FixedQuad.
  QPDFObjectHandle highlight = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Annot /Subtype /Highlight /Rect [100 500 200 520] /C [1 1 0] "
      "/QuadPoints [100 520 200 520 100 500 200 500] >>"));
  highlight.replaceKey("/P", page);
  page.replaceKey("/Annots", QPDFObjectHandle::newArray({highlight}));
  QPDFPageDocumentHelper(pdf).addPage(page, false);
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

// Reads the file in binary, unchanged, so it can be searched for PDF names. A file that can't be
// opened gives an empty string, in which any search finds nothing.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// A package (a document with a /Collection) of one blank page that holds
/// words.pdf, with a mark over "Secret", as the embedded file "words.pdf".
std::string WritePackagePdf(const std::filesystem::path& folder) {
  QPDF member;
  member.processFile(WriteWordsPdf(folder).c_str());
  QPDFObjectHandle page = QPDFPageDocumentHelper(member).getAllPages().front().getObjectHandle();
  // The mark has no /QuadPoints, so its rectangle alone says what to remove: 107..144 leaves a
  // point to spare on either side of the word at 108..143.
  QPDFObjectHandle mark = member.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Annot /Subtype /Redact /Rect [107 696 144 712] /IC [0 0 0] >>"));
  mark.replaceKey("/P", page);
  page.replaceKey("/Annots", QPDFObjectHandle::newArray({mark}));
  // The marked copy goes to a file of its own because QPDF still reads from words.pdf while the
  // writer runs; writing over the input would destroy what is yet to be copied.
  const std::string marked = (folder / "marked-words.pdf").string();
  QPDFWriter memberWriter(member, marked.c_str());
  memberWriter.write();

  const std::string path = (folder / "package.pdf").string();
  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper(pdf).addPage(
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>")),
      false);
  pdf.getRoot().replaceKey("/Collection", QPDFObjectHandle::parse("<< /Type /Collection >>"));
  // The first "words.pdf" is the key in the package's table of embedded files, by which the
  // package test finds the document again after saving. The contents come from the marked copy on
  // disk.
  QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(
      "words.pdf", QPDFFileSpecObjectHelper::createFileSpec(pdf, "words.pdf", marked));
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

/// Stands in for the person at the alerts: answers each with the next
/// button number given and keeps the messages shown and their icons.
class ScriptedAlerts {
 public:
  // The presenter keeps a pointer to this object, so the object must stay where it is while alerts
  // can come. Setting the presenter replaces the one before, so tests keep one script alive at a
  // time, each in its own block.
  explicit ScriptedAlerts(std::vector<std::int32_t> answers) : answers_(std::move(answers)) {
    verdant::SetAlertPresenter([this](verdant::AlertRequest& request) {
      shown_.push_back(request.message);
      icons_.push_back(request.iconType);
      // Once the answers run out, the alert's last button is taken. A script of {} therefore still
      // records each alert and never leaves the test waiting for a person.
      if (next_ >= answers_.size()) return request.buttons.back().first;
      return answers_[next_++];
    });
  }
  // The presenter is taken away before the members it writes to are destroyed.
  ~ScriptedAlerts() { verdant::SetAlertPresenter({}); }
  const std::vector<std::string>& shown() const { return shown_; }
  const std::vector<std::int32_t>& icons() const { return icons_; }

 private:
  std::vector<std::int32_t> answers_;
  // Index of the next answer to give; it moves only when a scripted answer is used.
  std::size_t next_ = 0;
  std::vector<std::string> shown_;
  std::vector<std::int32_t> icons_;
};

// Each test starts with words.pdf open in a window. The helpers look up the active document and
// the current page view at each call, so they follow along when a test opens another file; window_
// does not, and stays on the window from SetUp.
class RedactionToolTest : public ::testing::Test {
 protected:
  void SetUp() override { window_ = &viewer.Open(WriteWordsPdf(samples.folder())); }

  PDDoc Doc() const { return gHost.verdView->PDDocOfDoc(gHost.verdView->GetActiveDoc()); }

  // Turns a point on page 0 into whole pixels of the canvas viewport. The result depends on the
  // view at that moment and is off by up to half a pixel from rounding, so it is worked out right
  // before each use.
  QPoint Shown(double x, double y) const {
    double atX = 0, atY = 0;
    gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), 0, x, y, &atX, &atY);
    return {static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY))};
  }

  // Finds an action by its object name, or null when the window has none; tests check for null
  // before they trigger it.
  QAction* Button(const char* name) const {
    return viewer.window().findChild<QAction*>(QString::fromUtf8(name));
  }

  /// Drags out an area with the redaction tool between two page points
  /// (Alt held: also where the drag starts over text).
  void DragMark(double x1, double y1, double x2, double y2) {
    // A failed ASSERT leaves only this helper, not the test that called it. That is one reason why
    // callers check the number of marks right after a drag.
    QAction* tool = Button("Vidadi:Tool:Redact");
    ASSERT_NE(tool, nullptr) << "the tool's button is on the Redaction toolbar";
    tool->trigger();
    viewer.QueueDrag(Shown(x1, y1), Shown(x2, y2), 8, Qt::LeftButton, Qt::AltModifier);
  }

  /// The marks the registry holds for page 0.
  std::vector<CPDAnnot*> Marks() const {
    // The list is copied out of the registry, so it is a snapshot: a mark made or deleted later
    // needs a new call. A page without an entry gives an empty list. The pointers still refer to
    // the live annotations.
    const auto& pages = CVXRedact::Instance()->MarksOf(Doc());
    const auto found = pages.find(0);
    return found == pages.end() ? std::vector<CPDAnnot*>{} : found->second;
  }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  verdant::ViewerWindow* window_ = nullptr;
};

// In a narrow window the buttons behind a toolbar's extension button keep
// their labels: the drop-down has room for them, an icon alone says little.
TEST_F(RedactionToolTest, AtANarrowWidthTheButtonsBehindTheChevronKeepTheirLabels) {
  constexpr int kNarrow = 1024;
  QToolButton* apply = nullptr;
  // An action knows nothing of how it is shown, so the button on the strip is found by going
  // through the tool buttons and comparing their default action.
  for (QToolButton* button : viewer.window().findChildren<QToolButton*>())
    if (button->defaultAction() == Button("Vidadi:Tool:ApplyRedactions")) apply = button;
  ASSERT_NE(apply, nullptr);
  viewer.window().resize(kNarrow, ViewerDriver::kHeight);
  ASSERT_TRUE(verdant::testing::PumpUntil([&] { return apply->isHidden(); }, 5))
      << "at " << kNarrow << " pixels the button goes behind the chevron";
  // The label is waited for separately, as the style need not change in the same turn of the event
  // loop that hides the button.
  EXPECT_TRUE(verdant::testing::PumpUntil(
      [&] { return apply->toolButtonStyle() == Qt::ToolButtonTextBesideIcon; }, 5));
  EXPECT_TRUE(apply->isHidden());  // its label did not bring it back onto the strip
}

TEST_F(RedactionToolTest, ADragMarksWhatOfItLiesOnThePage) {
  // The tolerance is one and a half screen pixels in page points, since a drag can only start and
  // end on whole pixels. At a scale of 1.5 that is exactly one point.
  const double pixel = 1.5 / viewer.canvas().layout().scale();
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    bool marks;
    FixedRect expected;  // page space
  };
  // The first drag runs from right to left and upwards, so it also shows that the corners are put
  // in order. The second ends at x 640 and must be cut at 612, the page's width. The third is 40
  // points high but only half a point wide, which is enough to make no mark.
  const Case cases[] = {
      {"a drag over a word",
       148,
       696,
       109,
       712,
       true,
       {Fixed::FromInt(109), Fixed::FromInt(712), Fixed::FromInt(148), Fixed::FromInt(696)}},
      {"a drag past the page's right edge",
       560,
       100,
       640,
       150,
       true,
       {Fixed::FromInt(560), Fixed::FromInt(150), Fixed::FromInt(612), Fixed::FromInt(100)}},
      {"a drag of less than a point", 300, 300, 300.5, 340, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Marks pile up over the cases, so each is judged by the change in their number: 0 to 1, 1 to
    // 2, then still 2.
    const std::size_t before = Marks().size();
    DragMark(c.x1, c.y1, c.x2, c.y2);
    ASSERT_EQ(Marks().size(), before + (c.marks ? 1 : 0));
    if (!c.marks) continue;
    CAgg rect;
    Marks().back()->GetProperty(CachedAtom("rect").Get(), rect);
    const FixedRect got = rect.AsFixedRect();
    EXPECT_NEAR(got.left.ToDouble(), c.expected.left.ToDouble(), pixel);
    EXPECT_NEAR(got.top.ToDouble(), c.expected.top.ToDouble(), pixel);
    EXPECT_NEAR(got.right.ToDouble(), c.expected.right.ToDouble(), pixel);
    EXPECT_NEAR(got.bottom.ToDouble(), c.expected.bottom.ToDouble(), pixel);
  }
  // Undo takes a mark back out of the registry.
  viewer.Command("Undo");
  // Two of the three drags made a mark, and undoing the last one leaves one.
  EXPECT_EQ(Marks().size(), 1u);
}

// A quad 40 points wide and 12 high from its lower left corner, with corners in the order top
// left, top right, bottom left, bottom right. QuadAt(100, 200) covers 100..140 by 200..212.
FixedQuad QuadAt(int left, int bottom) {
  const Fixed l = Fixed::FromInt(left), r = Fixed::FromInt(left + 40);
  const Fixed b = Fixed::FromInt(bottom), t = Fixed::FromInt(bottom + 12);
  return {{l, t}, {r, t}, {l, b}, {r, b}};
}

TEST_F(RedactionToolTest, MarksGiveOneAreaPerQuadWithTheOverlayOnTheFirst) {
  // Page space grows upwards, so the rectangle is given as left 100, top 300, right 200, bottom
  // 200. In the case without quads these corners become the one expected area.
  const FixedRect rect{Fixed::FromInt(100), Fixed::FromInt(300), Fixed::FromInt(200),
                       Fixed::FromInt(200)};
  ColorValue red;
  SetColorValue(red, kColorRGB, Fixed::FromInt(1), {}, {}, {});
  ColorValue none;
  none.space = kColorNone;
  struct Case {
    const char* what;
    std::vector<FixedQuad> quads;
    ColorValue fill;
    std::vector<FixedQuad> areas;
    std::int32_t space;
  };
  const Case cases[] = {
      {"three quads, red",
       {QuadAt(100, 200), QuadAt(100, 240), QuadAt(150, 280)},
       red,
       {QuadAt(100, 200), QuadAt(100, 240), QuadAt(150, 280)},
       kColorRGB},
      {"no quads and no fill colour",
       {},
       none,
       {{{rect.left, rect.top},
         {rect.right, rect.top},
         {rect.left, rect.bottom},
         {rect.right, rect.bottom}}},
       kColorGray},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(CachedAtom("type").Get()) = CAgg(gHost.core->InternAtom("Redact"));
    props.EntryByAtom(CachedAtom("page").Get()) = CAgg(std::int32_t{0});
    props.EntryByAtom(CachedAtom("rect").Get()) = CAgg(rect);
    props.EntryByAtom(CachedAtom("fillColor").Get()) = CAgg(c.fill);
    props.EntryByAtom(CachedAtom("overlayText").Get()) =
        CAgg(CHostText("Removed", HostTextForm::kPDFText));
    CAgg& quads = props.EntryByAtom(CachedAtom("quads").Get());
    // Called before the loop so that the entry is an array even when the case has no quads to add.
    quads.AsArray();
    for (const FixedQuad& quad : c.quads) quads.AsArray().PushBack(CAgg(quad));
    CPDAnnot* mark = AnnotFactory()->CreateAnnot(Doc(), props, AnnotChange::kQuiet);
    ASSERT_NE(mark, nullptr);

    // The overlay form is placed at the lower left of the mark's rectangle
    // as it stands (fitted around the quads when there are some).
    CAgg markRect;
    mark->GetProperty(CachedAtom("rect").Get(), markRect);
    markRect.ConvertTo(kAggFixedRect);
    const FixedRect placed = markRect.AsFixedRect();
    const CollectedAreas collected = CollectRedactionAreas(Doc());
    ASSERT_EQ(collected.areas.size(), c.areas.size());
    // Three quads give three areas but still one mark: areas are counted by quad, marks by
    // annotation.
    ASSERT_EQ(collected.marks.size(), 1u);
    for (std::size_t i = 0; i < c.areas.size(); ++i) {
      const RedactionArea& area = collected.areas[i];
      EXPECT_EQ(area.quad, c.areas[i]) << i;
      EXPECT_EQ(area.fillColor.space, c.space);
      // One check serves both cases: the first component is full red in RGB, and in the case
      // without a fill colour it is gray level 1, which is white.
      EXPECT_EQ(area.fillColor.components[0], Fixed::FromInt(1));
      // A mark's overlay form stands for its fill and text, on its first
      // area only.
      EXPECT_EQ(gHost.zil->ObjectType(area.overlayStream) == kZilStream, i == 0) << i;
      EXPECT_EQ(area.opacity, 0.0);
      EXPECT_EQ(area.overlayText, nullptr);
      EXPECT_EQ(area.placement.h, placed.left);
      EXPECT_EQ(area.placement.v, placed.bottom);
      EXPECT_EQ(area.reserved, -1);
    }
    // The mark is removed before the next case, because the areas are collected from the whole
    // document and a leftover mark would add its own to the count.
    mark->Delete(false);
    EXPECT_TRUE(Marks().empty()) << "a deleted mark leaves the registry";
  }
}

TEST_F(RedactionToolTest, TheApplyButtonAsksThenRemovesTheMarkedWord) {
  QAction* apply = Button("Vidadi:Tool:ApplyRedactions");
  ASSERT_NE(apply, nullptr) << "the apply button is on the Redaction toolbar";
  DragMark(107, 712, 144, 696);
  ASSERT_EQ(Marks().size(), 1u);

  ASSERT_TRUE(apply->isEnabled()) << "a document with marks may have them applied";
  {
    // The answer is the number of the button, not its place in the list: 1 goes ahead and 2
    // declines, in the confirmation and in the offer that follows it.
    const ScriptedAlerts person({2});  // the confirmation declined: nothing changes
    apply->trigger();
    EXPECT_EQ(person.shown().size(), 1u);
    EXPECT_EQ(Marks().size(), 1u);
  }

  {
    const ScriptedAlerts person({1, 2});  // confirmed; hidden information kept
    apply->trigger();
    EXPECT_EQ(person.shown().size(), 2u) << "the offer to remove hidden information follows";
    EXPECT_TRUE(Marks().empty());
    // The confirmation asks; the offer warns of what it would remove.
    EXPECT_EQ(person.icons(), (std::vector<std::int32_t>{kVerdAlertQuestion, kVerdAlertCaution}));
  }
  {
    const ScriptedAlerts person({});
    // The marks were just applied, so this second run finds none: it returns false after a single
    // alert, which the empty script closes with the last button.
    EXPECT_FALSE(ApplyRedactionsTo(Doc(), nullptr, true));
    ASSERT_EQ(person.shown().size(), 1u);
    EXPECT_EQ(person.icons().front(), kVerdAlertNote) << "no marks is news, not a failure";
  }
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
  EXPECT_NE(gHost.pdModel->DocFlags(Doc()) & kPDDocRequiresFullSave, 0u);
  // With the ordinary needs-save flag cleared, the document must still count as modified. This
  // shows that the state does not rest on that flag alone.
  gHost.pdModel->ClearDocFlags(Doc(), kPDDocNeedsSave);
  EXPECT_TRUE(window_->document()->modified()) << "until it is saved, closing asks first";

  // No script is in place here: the marks are gone, so saving has nothing to ask about them.
  ASSERT_TRUE(window_->Save());
  EXPECT_FALSE(window_->document()->modified());
  EXPECT_EQ(gHost.pdModel->DocFlags(Doc()) & kPDDocRequiresFullSave, 0u);
  const std::string saved = window_->document()->savePath();
  // The "-" sends the text to standard output. Looking for "Public" and "Words" as well keeps an
  // empty result, such as from a failed command, from passing as a removed word.
  const std::string text = Output("pdftotext -q '" + saved + "' -");
  EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
  EXPECT_NE(text.find("Public"), std::string::npos) << text;
  EXPECT_NE(text.find("Words"), std::string::npos) << text;
  // The shell throws away qpdf's own messages and prints only its exit status, where 0 means
  // neither errors nor warnings.
  EXPECT_EQ(Output("qpdf --check '" + saved + "' >/dev/null 2>&1; echo $?"), "0\n");
}

// A new mark shows as marked, not as applied, once the pointer leaves it
// (straight from where the drag ended): an outline with the page inside;
// with the pointer over it, the fill it will leave.
TEST_F(RedactionToolTest, ANewMarkIsOutlinedAwayFromThePointerAndFilledUnderIt) {
  DragMark(300, 340, 400, 300);
  ASSERT_EQ(Marks().size(), 1u);
  // Samples the middle of the mark, (350, 320) in 300..400 by 300..340, well away from the
  // outline. Pending events run first so that the pointer's move has taken effect before the
  // drawing is waited for.
  const auto centreIsDark = [&] {
    QApplication::processEvents();
    viewer.WaitUntilDrawn();
    const QImage shot = viewer.Grab();
    const QPoint centre = Shown(350, 320);
    // The grabbed picture is in device pixels while Shown gives logical ones, so the point is
    // scaled: (120, 80) at a ratio of 2 is read at (240, 160).
    return qGray(shot.pixel(QPointF(QPointF(centre) * shot.devicePixelRatio()).toPoint())) < 64;
  };
  struct Step {
    double x, y;
    bool dark;
    const char* what;
  };
  for (const Step& step : {Step{500, 500, false, "away, straight from the drag's end"},
                           Step{350, 320, true, "over it"}, Step{500, 500, false, "away again"}}) {
    QTest::mouseMove(viewer.canvas().viewport(), Shown(step.x, step.y));
    EXPECT_EQ(centreIsDark(), step.dark) << step.what;
  }
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
}

TEST_F(RedactionToolTest, TheWindowDrawsTheAppliedPageAgainWithTheFillOverTheWord) {
  DragMark(107, 712, 144, 696);
  ASSERT_EQ(Marks().size(), 1u);
  ASSERT_TRUE(viewer.WaitUntilDrawn());
  const verdant::PagePictures& pictures = window_->document()->pictures();
  // The count of page pictures drawn so far, taken before applying, so the end of the test can
  // tell a fresh picture from the old one.
  const std::uint64_t drawn = pictures.drawnCount(verdant::PagePictures::Kind::kPage);
  QTest::mouseMove(viewer.canvas().viewport(), Shown(125, 704));  // over the mark
  {
    const ScriptedAlerts person({1, 2});
    Button("Vidadi:Tool:ApplyRedactions")->trigger();
  }
  ASSERT_TRUE(Marks().empty());
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();

  // The mark has left the comment layer: what shows over the word now is
  // the page's own picture, which must have been drawn again with the
  // mark's black fill where the word was.
  const QImage shot = viewer.Grab();
  // The area looked at, 110..141 by 699..709, lies a few points inside the mark, so soft edges
  // don't count. Page y runs up and screen y runs down, and normalized() puts the corners in order
  // whichever way the view turns them.
  const QRect word = QRect(Shown(110, 709), Shown(141, 699)).normalized();
  // An area that is nearly empty would make the share of dark pixels below meaningless.
  ASSERT_GT(word.width(), 10);
  int dark = 0;
  for (int y = word.top(); y <= word.bottom(); ++y)
    for (int x = word.left(); x <= word.right(); ++x)
      dark += qGray(shot.pixel(QPointF(QPointF(x, y) * shot.devicePixelRatio()).toPoint())) < 64;
  // More than nine tenths must be dark: of 50 by 16 pixels, more than 720. Black letters on white
  // paper leave far too much white to reach that.
  EXPECT_GT(dark, word.width() * word.height() * 9 / 10) << "the old picture, word and all";
  EXPECT_GT(pictures.drawnCount(verdant::PagePictures::Kind::kPage), drawn);

  // The pointer leaving where the mark was is no failure: the mark is gone.
  QTest::mouseMove(viewer.canvas().viewport(), Shown(300, 300));
  QApplication::processEvents();
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
}

TEST_F(RedactionToolTest, SavingWithMarksNotYetAppliedAsksFirst) {
  DragMark(107, 712, 144, 696);
  ASSERT_EQ(Marks().size(), 1u);
  const std::string path = window_->document()->savePath();
  // A digest of the file on disk, compared after each save to tell whether the file was really
  // written.
  const std::string before = Output("md5sum < '" + path + "'");
  {
    const ScriptedAlerts person({2});  // No: the file stays as it was
    EXPECT_FALSE(window_->Save());
    EXPECT_EQ(person.shown().size(), 1u);
    EXPECT_EQ(Output("md5sum < '" + path + "'"), before);
  }
  {
    const ScriptedAlerts person({1});  // Yes: saved with the mark unapplied
    EXPECT_TRUE(window_->Save());
    EXPECT_EQ(person.shown().size(), 1u);
    EXPECT_NE(Output("md5sum < '" + path + "'"), before);
  }
  // Without marks nothing is asked.
  Marks().front()->Delete(true);
  // If the question did come, this answer would decline it and Save would return false, so both
  // checks below would fail.
  const ScriptedAlerts person({2});
  EXPECT_TRUE(window_->Save());
  EXPECT_TRUE(person.shown().empty());
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
}

TEST_F(RedactionToolTest, AMarksContextMenuBeginsWithApplying) {
  DragMark(107, 712, 144, 696);
  ASSERT_EQ(Marks().size(), 1u);
  DeviceRect rect{};
  gHost.verdView->AnnotDeviceRect(viewer.canvas().pageView(), Marks()[0]->GetAnnotHandle(), &rect,
                                  nullptr);
  QStringList offered;
  bool separatorSecond = false;
  // The timer is set before the click because a context menu may run its own event loop, in which
  // case the click does not return until the menu closes. The timer then fires inside that loop,
  // notes the items and chooses the first with Return. If no menu is open it does nothing, and the
  // list stays empty.
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* action : menu->actions()) offered << action->text();
    separatorSecond = menu->actions().size() > 1 && menu->actions()[1]->isSeparator();
    menu->setActiveAction(menu->actions().front());
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // The script must be in place before the click, as choosing the item can bring up the
  // confirmation and the offer while the click is still being handled.
  const ScriptedAlerts person({1, 2});
  QTest::mouseClick(viewer.canvas().viewport(), Qt::RightButton, {},
                    {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  ASSERT_FALSE(offered.isEmpty());
  EXPECT_EQ(offered.front(), QStringLiteral("Apply Redactions"));
  EXPECT_TRUE(separatorSecond);
  EXPECT_TRUE(Marks().empty()) << "the item applied the marks";
}

TEST_F(RedactionToolTest, ADoubleClickMarksTheCommentOrPictureUnderIt) {
  viewer.Open(WriteObjectsPdf(samples.folder()));
  QAction* tool = Button("Vidadi:Tool:Redact");
  ASSERT_NE(tool, nullptr);
  const FixedQuad highlightQuad{{Fixed::FromInt(100), Fixed::FromInt(520)},
                                {Fixed::FromInt(200), Fixed::FromInt(520)},
                                {Fixed::FromInt(100), Fixed::FromInt(500)},
                                {Fixed::FromInt(200), Fixed::FromInt(500)}};
  struct Case {
    const char* what;
    double x, y;
    bool marks;
    std::vector<FixedQuad> quads;
    FixedRect rect;
  };
  // A picture gives a mark with a rectangle only, while a highlight passes its quads on to the
  // mark. A double click on bare paper makes nothing.
  const Case cases[] = {
      {"the picture",
       350,
       340,
       true,
       {},
       {Fixed::FromInt(300), Fixed::FromInt(400), Fixed::FromInt(400), Fixed::FromInt(300)}},
      {"the highlight",
       150,
       510,
       true,
       {highlightQuad},
       {Fixed::FromInt(100), Fixed::FromInt(520), Fixed::FromInt(200), Fixed::FromInt(500)}},
      {"the bare page", 450, 600, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = Marks().size();
    tool->trigger();
    const QPoint at = Shown(c.x, c.y);
    viewer.ClickSteps(at, {{at, false}, {at, true}, {at, false}});
    ASSERT_EQ(Marks().size(), before + (c.marks ? 1 : 0));
    if (!c.marks) continue;
    CPDAnnot* mark = Marks().back();
    CAgg quads;
    mark->GetProperty(CachedAtom("quads").Get(), quads);
    std::vector<FixedQuad> got;
    // A mark without quads may give a value that is no array; the list then stays empty, which is
    // what the picture's case expects.
    if (quads.GetKind() == kAggArray)
      for (std::size_t i = 0; i < quads.AsArray().size(); ++i)
        got.push_back(quads.AsArray()[i].AsFixedQuad());
    EXPECT_EQ(got, c.quads);
    CAgg rect;
    mark->GetProperty(CachedAtom("rect").Get(), rect);
    rect.ConvertTo(kAggFixedRect);
    const FixedRect gotRect = rect.AsFixedRect();
    if (c.quads.empty()) {
      EXPECT_EQ(gotRect, c.rect);
    } else {  // a mark's rectangle is made to hold its quads, and the source's
      // Top is the larger value in page space, so holding the source's rectangle means left and
      // bottom no greater, top and right no smaller.
      EXPECT_LE(gotRect.left, c.rect.left);
      EXPECT_GE(gotRect.top, c.rect.top);
      EXPECT_GE(gotRect.right, c.rect.right);
      EXPECT_LE(gotRect.bottom, c.rect.bottom);
    }
  }
  // Clicks slower than a double click, by the events' own clock, are two
  // clicks in place: they mark nothing.
  {
    const std::size_t before = Marks().size();
    tool->trigger();
    const QPoint picture = Shown(350, 340);
    // Taken from the platform's setting rather than fixed, so it is too slow everywhere: an
    // interval of 400 ms gives 900 ms.
    const int slow = 2 * QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
    viewer.ClickSteps(picture, {{picture, false}, {picture, true, slow}, {picture, false}});
    EXPECT_EQ(Marks().size(), before);
  }
  // The highlight itself stays.
  std::int32_t highlights = 0;
  // Keeps the page acquired until the end of the test, while its annotations are counted. The
  // redaction marks are on the same page, so only those of the highlight's subtype count.
  const ScopedPDPage page(gHost.pdModel->AcquirePage(Doc(), 0));
  for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page.get()); ++i)
    highlights += gHost.pdModel->VidadIubtype(gHost.pdModel->PageAnnotAt(page.get(), i)) ==
                  gHost.core->InternAtom("Highlight");
  EXPECT_EQ(highlights, 1);
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
}

TEST_F(RedactionToolTest, AnotherPlugInAppliesTheMarksWithoutQuestions) {
  // The table is looked up by name and version, as another plug-in would do it, rather than by
  // calling the function directly.
  const auto* comments = reinterpret_cast<const VerdSelectorTable*>(
      gHost.core->ImportTable(gHost.core->InternAtom(kCommentsTableName), kCommentsTableVersion));
  ASSERT_NE(comments, nullptr);
  // The signature given here is not checked against the procedure behind the selector, so it must
  // be changed together with it.
  const auto apply = FromVerdProc<void(VXDoc, bool)>(
      gHost.core->CallbackProc(comments->selectors[kCommentsApplyRedactions]));
  ASSERT_NE(apply, nullptr);
  DragMark(107, 712, 144, 696);
  ASSERT_EQ(Marks().size(), 1u);
  const ScriptedAlerts person({});
  // This entry takes the viewer's document, not the PDDoc that Doc() returns. The empty script
  // would still record any alert, which is how the test knows that none was shown.
  apply(gHost.verdView->GetActiveDoc(), false);
  EXPECT_TRUE(person.shown().empty());
  EXPECT_TRUE(Marks().empty());
}

TEST_F(RedactionToolTest, ThePdfDocumentsOfAPackageHaveTheirMarksApplied) {
  verdant::ViewerWindow& window = viewer.Open(WritePackagePdf(samples.folder()));
  QAction* apply = Button("Vidadi:Tool:ApplyRedactions");
  ASSERT_NE(apply, nullptr);
  EXPECT_TRUE(apply->isEnabled()) << "a package's documents may hold marks";
  {
    const ScriptedAlerts person({2});  // saving with its document's marks unapplied: No
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(person.shown().size(), 1u);
  }
  {
    const ScriptedAlerts person({1, 2});  // confirmed; hidden information kept
    apply->trigger();
    // Two alerts mean the confirmation and the offer. With no marks found there would be a single
    // note, as the package's own page has none.
    ASSERT_EQ(person.shown().size(), 2u) << "marks were found in the package's document";
  }
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
  ASSERT_TRUE(window.Save());

  QPDF saved;
  saved.processFile(window.document()->savePath().c_str());
  auto files = QPDFEmbeddedFileDocumentHelper(saved).getEmbeddedFiles();
  ASSERT_EQ(files.count("words.pdf"), 1u);
  // Gives the embedded file's bytes with the stream's filters undone, so they can be written out
  // as a PDF of their own.
  const std::shared_ptr<Buffer> data = files["words.pdf"]->getEmbeddedFileStream().getStreamData();
  const std::string member = (samples.folder() / "member-out.pdf").string();
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before pdftotext and qpdf open it.
  std::ofstream(member, std::ios::binary)
      .write(reinterpret_cast<const char*>(data->getBuffer()),
             static_cast<std::streamsize>(data->getSize()));
  const std::string text = Output("pdftotext -q '" + member + "' -");
  EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
  EXPECT_NE(text.find("Public"), std::string::npos) << text;
  EXPECT_EQ(Output("qpdf --check '" + member + "' >/dev/null 2>&1; echo $?"), "0\n");
  EXPECT_EQ(Bytes(member).find("/Redact"), std::string::npos) << "the mark went with the words";
}

}  // namespace
}  // namespace vidadi
