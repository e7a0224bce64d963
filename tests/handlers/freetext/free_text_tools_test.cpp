// The text box, callout and typewriter tools as a person uses them: pick
// the tool, click, type, end the edit with Escape or a click away; the
// text is in the comment, and in the saved file.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLocale>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include <cstdio>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/freetext/typewriter_font.h"
#include "handlers/freetext/typewriter_steppers.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/handlers/shapes/shape_window.h"
#include "tests/support/look_folder.h"
#include "types/freetext/callout_editing.h"
#include "types/freetext/callout_geometry.h"

namespace vidadi {
namespace {

using testing::ShapeWindowTest;

// Works the text tools with clicks and keys in a real window, then checks the comment's model, its
// box and the saved file. The small functions here read a comment through the factory's model,
// while ExpectShownInItsFont reads a saved file with qpdf and outside programs, apart from the
// code that wrote it. In the fixture, PickTool and a click start an edit, Type or Commit feeds the
// focused widget, and Escape ends it. The default locale is shared by the whole process, so tests
// that change it put it back.
CPDAnnot& Wrapped(PDAnnot annot) {
  CPDAnnot* found = AnnotFactory()->FindOrCreateAnnot(0, annot);
  EXPECT_NE(found, nullptr);
  return *found;
}

std::string Contents(PDAnnot annot) {
  CHostText text;
  Wrapped(annot).GetTextProperty(gHost.core->InternAtom("contents"), text);
  std::size_t length = 0;
  const char* bytes = text.GetBytesWithEncodingArg(&length, HostTextForm::kScript, 0);
  // The bytes are copied while `text` is still alive, and a null result reads as an empty string.
  return bytes == nullptr ? std::string() : std::string(bytes, length);
}

DoubleRect Box(PDAnnot annot) {
  CAgg rect;
  Wrapped(annot).GetProperty(gHost.core->InternAtom("rect"), rect);
  DoubleRect box;
  box.AssignFixedRect(rect.AsFixedRect());
  // Normalized so that callers can take the width as right minus left and the height as top minus
  // bottom.
  return box.Normalize();
}

// Returns what the command prints. Its error output is dropped and its exit status isn't looked
// at, so a command that fails looks like one that printed nothing; callers have to check for that.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    pclose(pipe);
  }
  return text;
}

/// The dark pixels of a picture of a page, drawn at 72 dpi, inside a box of
/// the page (whose top is `pageTop`).
int InkIn(const QImage& picture, QPDFObjectHandle rect, double pageTop) {
  const auto at = [&](int i) { return rect.getArrayItem(i).getNumericValue(); };
  int ink = 0;
  // A PDF rectangle is left, bottom, right, top with y rising, while picture rows run downwards.
  // On a page 792 high, a box from 500 to 560 covers rows 232 to 291. One pixel equals one point
  // at 72 dpi, and the page's lower left corner is taken to be 0, 0. Points outside the picture
  // are skipped, so a picture that failed to load counts as no ink.
  for (int y = static_cast<int>(pageTop - at(3)); y < static_cast<int>(pageTop - at(1)); ++y)
    for (int x = static_cast<int>(at(0)); x < static_cast<int>(at(2)); ++x)
      if (picture.valid(x, y) && qGray(picture.pixel(x, y)) < 160) ++ink;
  return ink;
}

/// What a typed text of a script is saved as.
struct ScriptText {
  // Names the text in failure messages. The test switches locale by the key of its map, so key and
  // field must agree.
  const char* locale;
  // Also the key for finding a comment again: the contents must equal this text, with `more` added
  // after the second edit.
  const char* typed;
  const char* more;       // typed into it once the saved file is opened again
  const char* daFont;     // the standard font "DA" names; null: a face embedded whole
  const char* cssFamily;  // the family of the rich text's default style; null: any
};

/// Checks the saved file: each text's "DA" names a font of the form's
/// resources that shows its script, its default style names no Latin font,
/// every font its appearance uses is embedded, and both renderers draw it.
void ExpectShownInItsFont(const std::string& path, const std::map<std::string, ScriptText>& texts,
                          bool more) {
  SCOPED_TRACE(path);
  QPDF pdf;
  pdf.processFile(path.c_str());
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  const double pageTop = page.getKey("/MediaBox").getArrayItem(3).getNumericValue();
  QPDFObjectHandle formFonts = pdf.getRoot().getKey("/AcroForm").getKey("/DR").getKey("/Font");
  // The pictures stay in the test output folder for a look.
  const std::filesystem::path out = verdant::testing::LookFolder("vidadi_typewriter_scripts");
  // The pictures are named after the file, so those of "scripts.pdf" and "scripts-again.pdf" don't
  // overwrite each other.
  const std::string name = std::filesystem::path(path).stem().string();
  const std::string poppler = (out / (name + "-poppler")).string();
  // With -singlefile the program adds just ".png" to the name, with no page number, which is the
  // name loaded below. A missing program gives a status other than zero and ends the check here.
  ASSERT_EQ(
      std::system(("pdftoppm -r 72 -png -singlefile '" + path + "' '" + poppler + "'").c_str()), 0);
  const std::string mupdf = (out / (name + "-mupdf.png")).string();
  ASSERT_EQ(
      std::system(("mutool draw -q -r 72 -o '" + mupdf + "' '" + path + "' 1 2>/dev/null").c_str()),
      0);
  const QImage pictures[] = {QImage(QString::fromStdString(poppler + ".png")),
                             QImage(QString::fromStdString(mupdf))};
  int found = 0;
  for (QPDFObjectHandle annot : page.getKey("/Annots").aitems()) {
    if (!annot.getKey("/Subtype").isNameAndEquals("/FreeText")) continue;
    const std::string contents = annot.getKey("/Contents").getUTF8Value();
    const ScriptText* text = nullptr;
    for (const auto& [key, entry] : texts)
      if (contents == std::string(entry.typed) + (more ? entry.more : "")) text = &entry;
    // A comment whose contents match no entry ends the check, so text damaged on saving shows up
    // here with its contents printed.
    ASSERT_NE(text, nullptr) << contents;
    SCOPED_TRACE(text->locale);
    ++found;
    std::smatch da;
    // Kept in a named string because the match results point into it. From "/KaMi 12 Tf" the first
    // group takes "KaMi", without the slash that getKey needs back.
    const std::string daText = annot.getKey("/DA").getUTF8Value();
    ASSERT_TRUE(std::regex_search(daText, da, std::regex("/([^ /]+) [0-9.]+ Tf"))) << daText;
    QPDFObjectHandle font = formFonts.getKey("/" + da[1].str());
    ASSERT_TRUE(font.isDictionary()) << da[1] << " is in the form's resources";
    // Two ways of showing a script are accepted. A named standard font must be a composite one
    // (Type0); otherwise the font must carry its own TrueType program, which a PDF keeps under
    // /FontFile2 of the descriptor.
    if (text->daFont != nullptr) {
      EXPECT_EQ(da[1].str(), text->daFont);
      EXPECT_TRUE(font.getKey("/Subtype").isNameAndEquals("/Type0"));
    } else {
      EXPECT_TRUE(font.getKey("/FontDescriptor").getKey("/FontFile2").isStream())
          << da[1] << " is embedded";
    }
    const std::string style = annot.getKey("/DS").getUTF8Value();
    for (const char* latin : {"Helvetica", "Courier", "Times"})
      EXPECT_EQ(style.find(latin), std::string::npos) << style;
    if (text->cssFamily != nullptr) {
      // A search rather than a comparison, since the style string holds more than the family name.
      EXPECT_NE(style.find(text->cssFamily), std::string::npos) << style;
    }
    for (const QImage& picture : pictures)
      EXPECT_GT(InkIn(picture, annot.getKey("/Rect"), pageTop), 20) << "glyphs are drawn";
  }
  // Catches comments that are missing from the page, which the loop above would pass over in
  // silence.
  EXPECT_EQ(found, static_cast<int>(texts.size()));
  // Every font of the page's appearances travels in the file.
  std::istringstream fonts(Output("pdffonts '" + path + "'"));
  std::string line;
  int rows = 0;
  while (std::getline(fonts, line)) {
    std::istringstream words(line);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
    // Skips the heading, the row of dashes and lines too short to describe a font.
    if (w.size() < 7 || w[0] == "name" || w[0].starts_with("---")) continue;
    ++rows;
    // Counted from the end because a font type may be several words. A row such as "ABCDEF+Face
    // CID TrueType Identity-H yes yes yes 12 0" has nine words, and word 4 is the "emb" column;
    // the object number and its generation close the row.
    EXPECT_EQ(w[w.size() - 5], "yes") << line;
  }
  // Without this, empty output from a missing program would pass, as the loop would have no row to
  // reject.
  EXPECT_GE(rows, 1);
}

class FreeTextToolsTest : public ShapeWindowTest {
 protected:
  VerdAnnotEdit RunningEdit() const {
    // Null when no edit is running in the active document; the tests use that to tell whether a
    // click started one and Escape ended it.
    return gHost.textServices->ActiveEditOfDoc(gHost.verdView->GetActiveDoc());
  }
  void Click(QPoint at) { viewer.ClickSteps(at, {{at, false}}); }
  void Type(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    // A failed assertion leaves just this helper, not the test that called it, so the checks after
    // the call still run.
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, text);
  }
  /// Text as an input method commits it, as for scripts typed by no key.
  void Commit(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QInputMethodEvent event;
    event.setCommitString(text);
    // Delivered before the call returns, so the event can live on the stack and the text has
    // arrived when the next step runs.
    QApplication::sendEvent(focus, &event);
  }
  void Escape() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }
  /// Saves the document as a file of the sample folder; its path.
  std::string Save(const std::string& name) {
    const std::string saved = (samples.folder() / name).string();
    // The answer is set up before the command runs, because SaveAs asks for the file while it is
    // being carried out.
    viewer.AnswerFileDialog(saved);
    viewer.Command("SaveAs");
    return saved;
  }
  /// The /Contents of the first FreeText of the file saved now.
  std::string SaveAndRead(const std::string& name) {
    // Looks at the first page alone, and gives an empty string when it has no FreeText, so a lost
    // comment fails the comparison with the typed text.
    const std::string saved = Save(name);
    QPDF pdf;
    pdf.processFile(saved.c_str());
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    for (QPDFObjectHandle a : page.getKey("/Annots").aitems())
      if (a.getKey("/Subtype").isNameAndEquals("/FreeText"))
        return a.getKey("/Contents").getUTF8Value();
    return {};
  }
};

TEST_F(FreeTextToolsTest, ATextBoxIsTypedAndKeptOnEveryPageRotation) {
  for (int rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE("a page turned by " + std::to_string(rotation));
    // The sample is opened afresh for each rotation, which is why exactly one box is expected
    // every time.
    OpenSample(rotation);
    PickTool("FreeText");
    Click(Shown(150, 600));
    ASSERT_NE(RunningEdit(), nullptr) << "typing starts at once";
    const std::vector<PDAnnot> made = AnnotsOf("FreeText");
    ASSERT_EQ(made.size(), 1u);
    // Measured before typing, as the later checks compare the typed box with the clicked one.
    const DoubleRect clicked = Box(made.back());
    // The box is 108 points long along the lines, whichever way they run.
    const bool across = rotation % 180 != 0;
    // On a page turned by 90 or 270 the lines run along the page's own y axis, so the 108 points
    // are found in the height; at 0 and 180 they are in the width.
    EXPECT_NEAR(across ? clicked.top - clicked.bottom : clicked.right - clicked.left, 108, 0.5);
    Type(QStringLiteral("Hello there"));
    Escape();  // ends a text box's edit and keeps what was typed
    EXPECT_EQ(RunningEdit(), nullptr);
    EXPECT_EQ(Contents(made.back()), "Hello there");
    const DoubleRect typed = Box(made.back());
    EXPECT_GE(typed.right - typed.left, clicked.right - clicked.left - 0.01) << "never shrinks";
    EXPECT_GE(typed.top - typed.bottom, clicked.top - clicked.bottom - 0.01);
    EXPECT_EQ(SaveAndRead("typed-" + std::to_string(rotation) + ".pdf"), "Hello there");
  }
}

TEST_F(FreeTextToolsTest, EachToolPutsItsBoxOnThePageClickedNotTheOneAtTheTop) {
  viewer.Open(samples.WithPages(2));
  viewer.canvas().SetZoom(0.3);  // both pages in view, the first at the top
  const VXPageView view = viewer.canvas().pageView();
  // The view must count the first page as its current one; otherwise a tool that used the current
  // page instead of the clicked one would pass unnoticed.
  ASSERT_EQ(gHost.verdView->PageViewPageNumber(view), 0);
  // Counts a page's annotations; the scoped page releases its handle when the lambda returns.
  const auto onPage = [](std::int32_t index) {
    const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->GetActiveDoc());
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, index));
    return gHost.pdModel->PageAnnotCount(page.get());
  };
  double y = 740;  // near the second page's top
  for (const char* tool : {"FreeText", "FreeTextTypeWriter"}) {
    SCOPED_TRACE(tool);
    double atX = 0, atY = 0;
    // Asks for the place of a point on page index 1, the second page, and rounds it to the nearest
    // pixel for the click.
    gHost.verdView->PagePointToDevice(view, 1, 150, y, &atX, &atY);
    const QPoint at(static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY)));
    ASSERT_TRUE(viewer.canvas().rect().contains(at))
        << "the second page shows: " << at.x() << "," << at.y() << " in " << viewer.canvas().width()
        << "x" << viewer.canvas().height();
    // Both pages are counted for each tool anew, since the first tool has already left a box
    // behind.
    const std::int32_t top = onPage(0);
    const std::int32_t before = onPage(1);
    PickTool(tool);
    Click(at);
    ASSERT_NE(RunningEdit(), nullptr);
    Type(QStringLiteral("second"));
    Escape();
    EXPECT_EQ(onPage(1), before + 1);
    EXPECT_EQ(onPage(0), top) << "nothing on the page at the top";
    // The typewriter clicks 60 units lower, at 680, to miss the text box just made at 740; a click
    // on existing text could open it instead of making a new one.
    y -= 60;
  }
}

TEST_F(FreeTextToolsTest, ALongLineMakesAClickedBoxTallerNotWider) {
  OpenSample();
  PickTool("FreeText");
  Click(Shown(100, 600));
  const PDAnnot box = AnnotsOf("FreeText").back();
  // Taken while the box is still empty, so it holds the width and top edge that must not move.
  const DoubleRect before = Box(box);
  Type(QStringLiteral("a line of words much longer than one hundred and eight points"));
  Click(Shown(400, 200));  // a click away ends the edit
  const DoubleRect after = Box(box);
  EXPECT_NEAR(after.right - after.left, before.right - before.left, 0.01);
  // The text has to wrap onto further lines, so about twice the first height is the least
  // expected; the 1 allows for rounding.
  EXPECT_GT(after.top - after.bottom, 2 * (before.top - before.bottom) - 1);
  // Page y rises, so growing downwards means the top stays and the bottom gets smaller.
  EXPECT_NEAR(after.top, before.top, 0.01) << "it grows downwards";
}

TEST_F(FreeTextToolsTest, TypewriterTextFitsWhatWasTyped) {
  OpenSample();
  PickTool("FreeTextTypeWriter");
  Click(Shown(100, 600));
  ASSERT_NE(RunningEdit(), nullptr);
  const PDAnnot text = AnnotsOf("FreeText").back();
  Type(QStringLiteral("Typed"));
  Escape();
  const double shortWidth = Box(text).right - Box(text).left;
  EXPECT_EQ(Contents(text), "Typed");
  EXPECT_GT(shortWidth, 10);
  // Typing more widens it; the box follows the text both ways.
  PickTool("FreeTextTypeWriter");
  // Two points inside the left edge at half height is on the text itself. The caret may land near
  // the start, so End is pressed before typing goes on.
  Click(Shown(Box(text).left + 2, (Box(text).top + Box(text).bottom) / 2));
  ASSERT_NE(RunningEdit(), nullptr) << "a click on it types into it";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  Type(QStringLiteral(" on and on"));
  Escape();
  EXPECT_EQ(Contents(text), "Typed on and on");
  // The text grows from 5 characters to 15, so more than double the width is expected whatever the
  // widths of the letters.
  EXPECT_GT(Box(text).right - Box(text).left, shortWidth * 2);
}

TEST_F(FreeTextToolsTest, TheTypewriterTypesInAFontOfTheUsersWritingSystem) {
  struct Case {
    const char* locale;
    std::int16_t script;
    const char* font;
  };
  const Case cases[] = {
      {"C", kVerdScriptRoman, "Courier"},
      {"en_GB", kVerdScriptRoman, "Courier"},
      {"ja_JP", kVerdScriptJapanese, "Noto Serif CJK JP"},
      {"zh_TW", kVerdScriptTradChinese, "Noto Serif CJK TC Light"},
      {"he_IL", kVerdScriptHebrew, "Noto Serif Hebrew"},
      {"ru_RU", kVerdScriptCyrillic, "Times-Roman"},
  };
  OpenSample();
  for (const Case& c : cases) {
    // The script code and the typewriter's font are both asked for after the switch, so they must
    // follow the locale at run time and not keep an earlier answer.
    QLocale::setDefault(QLocale(QString::fromUtf8(c.locale)));
    EXPECT_EQ(gHost.verdViewUI->GetScriptCode(), c.script) << c.locale;
    EXPECT_STREQ(TypewriterDefaultFont(), c.font) << c.locale;
  }
  // A standard font is the one the text is saved in, too.
  QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
  // Typed while en_GB is still the default locale, for which the table above gives Courier.
  PickTool("FreeTextTypeWriter");
  Click(Shown(100, 600));
  ASSERT_NE(RunningEdit(), nullptr);
  Type(QStringLiteral("Typed"));
  Escape();
  // Put back before the checks, so an assertion that ends the test can't leave the changed locale
  // to later tests.
  QLocale::setDefault(QLocale::system());
  CPDAnnot& typed = Wrapped(AnnotsOf("FreeText").back());
  CAgg font;
  typed.GetProperty(gHost.core->InternAtom("textFont"), font);
  // The font name is stored as an atom, and reading it as one needs this kind.
  ASSERT_EQ(font.GetKind(), kAggAtom);
  EXPECT_STREQ(gHost.core->AtomText(font.AsAtom()), "Courier");
  // In the typewriter's own defaults, not the text box's red.
  CAgg color;
  typed.GetProperty(gHost.core->InternAtom("strokeColor"), color);
  // Every component must be zero, whereas a red would have one that isn't.
  for (const Fixed part : color.AsColor().components) EXPECT_EQ(part, Fixed{}) << "not red";
}

TEST_F(FreeTextToolsTest, TextOfAnotherScriptIsSavedInAFontThatShowsIt) {
  const std::map<std::string, ScriptText> texts = {
      {"ja_JP", {"ja_JP", "日本語のテキスト", "です", "KaMi", "HeiseiMin"}},
      {"ar_EG", {"ar_EG", "مرحبا بالعالم", " اليوم", nullptr, nullptr}},
  };
  OpenSample();
  double y = 600;
  // The map is walked in key order, so the Arabic text is typed first, at y 600, and the Japanese
  // one at 500. The gap of 100 keeps the second click off the first text.
  for (const auto& [locale, text] : texts) {
    QLocale::setDefault(QLocale(QString::fromUtf8(locale.c_str())));
    PickTool("FreeTextTypeWriter");
    Click(Shown(100, y));
    ASSERT_NE(RunningEdit(), nullptr);
    // Committed as an input method would do it, because these characters don't come from single
    // key presses.
    Commit(QString::fromUtf8(text.typed));
    Escape();
    y -= 100;
  }
  QLocale::setDefault(QLocale::system());
  const std::string saved = Save("scripts.pdf");
  ExpectShownInItsFont(saved, texts, false);

  // Opened again and typed on, each keeps its font.
  viewer.Open(saved);
  // The handles belong to the document just opened again; those from before it must not be used
  // here.
  const std::vector<PDAnnot> made = AnnotsOf("FreeText");
  ASSERT_EQ(made.size(), texts.size());
  for (const PDAnnot annot : made) {
    const std::string contents = Contents(annot);
    // Matched by contents, so the test doesn't depend on the order in which the file lists its
    // comments.
    const auto text = std::find_if(texts.begin(), texts.end(), [&](const auto& entry) {
      return entry.second.typed == contents;
    });
    ASSERT_NE(text, texts.end()) << contents;
    // The locale is the one the text was first typed under, so the added characters are entered in
    // the same setting.
    QLocale::setDefault(QLocale(QString::fromUtf8(text->first.c_str())));
    PickTool("FreeTextTypeWriter");
    const DoubleRect box = Box(annot);
    Click(Shown((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    ASSERT_NE(RunningEdit(), nullptr) << "a click on it types into it";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    Commit(QString::fromUtf8(text->second.more));
    Escape();
    EXPECT_EQ(Contents(annot), std::string(text->second.typed) + text->second.more);
  }
  QLocale::setDefault(QLocale::system());
  // Saved under another name, and checked against `typed` and `more` together, so the font must
  // hold for the added characters as well.
  ExpectShownInItsFont(Save("scripts-again.pdf"), texts, true);
}

TEST(TypewriterStepsTest, TheSpacingFollowsTheSizeAndNeverCrowdsTheLines) {
  std::vector<double> spacings;
  // Steps of a quarter from 6 to 64, 233 in all. Quarters are exact in binary, so the results can
  // be compared without a tolerance.
  for (double s = 6; s <= 64; s += 0.25) spacings.push_back(s);
  struct Case {
    double spacing, oldSize, newSize, followed;
  };
  // The spacing is scaled by new size over old size and put on a step: 24 × 10 / 20 is 12; 14.5 ×
  // 13 / 12 is about 15.71 and becomes 15.75; 60 × 20 / 10 is 120 and stops at 64, the last step.
  for (const Case& c : {Case{24, 20, 10, 12}, Case{14.5, 12, 13, 15.75}, Case{60, 10, 20, 64}})
    EXPECT_EQ(SpacingForSize(spacings, c.spacing, c.oldSize, c.newSize), c.followed)
        << c.spacing << " at " << c.oldSize << " to " << c.newSize;
  // At size 12 the lower limit is 1.2 × 12 = 14.4. The steps around it are 14.25, which is too
  // close, and 14.5.
  EXPECT_EQ(AllowedSpacing(spacings, 14.25, 12), 14.5) << "the first step not below 14.4";
  EXPECT_EQ(AllowedSpacing(spacings, 20, 12), 20);
  // One step closer than 14.5 would be 14.25, under the limit of 14.4; from 14.75 the next step is
  // 14.5, which is still allowed.
  EXPECT_FALSE(MaySpaceCloser(14.5, 12));
  EXPECT_TRUE(MaySpaceCloser(14.75, 12));
}

TEST_F(FreeTextToolsTest, TheTypewritersStepsChangeTheTextBeingTyped) {
  OpenSample();
  QToolBar* bar = viewer.window().findChild<QToolBar*>(QStringLiteral("Typewriter"));
  ASSERT_NE(bar, nullptr);
  // Finds a toolbar action by its object name and returns the tool buttons inside its widget. An
  // unknown name gives an empty list, which the size checks below turn into a failure before a
  // button is used. Index 1 is the button that increases the value.
  const auto steps = [&](const char* name) -> std::vector<QToolButton*> {
    for (QAction* action : bar->actions())
      if (action->objectName() == QLatin1String(name))
        if (QWidget* face = bar->widgetForAction(action)) {
          const QList<QToolButton*> found = face->findChildren<QToolButton*>();
          return std::vector<QToolButton*>(found.begin(), found.end());
        }
    return {};
  };
  std::vector<QToolButton*> size = steps("Typewriter:FontSizeButtons");
  std::vector<QToolButton*> spacing = steps("Typewriter:FontLeadingButtons");
  ASSERT_EQ(size.size(), 2u);
  ASSERT_EQ(spacing.size(), 2u);
  EXPECT_FALSE(size[1]->isEnabled()) << "nothing is typed yet";

  PickTool("FreeTextTypeWriter");
  Click(Shown(100, 600));
  ASSERT_NE(RunningEdit(), nullptr);
  ASSERT_TRUE(size[1]->isEnabled());
  Type(QStringLiteral("Typed"));
  const PDAnnot text = AnnotsOf("FreeText").back();
  const auto number = [&](const char* key) {
    CAgg value;
    Wrapped(text).GetProperty(gHost.core->InternAtom(key), value);
    // Converted first, so the number can be read as a double whichever numeric kind the property
    // is stored in.
    value.ConvertTo(kAggDouble);
    return value.AsDouble();
  };
  // Taken before the size changes, for comparison with the box after the edit has ended.
  const double before = Box(text).top - Box(text).bottom;
  for (int i = 0; i < 3; ++i) size[1]->click();  // larger, three steps
  const double grown = number("textSize");
  EXPECT_GT(grown, 9);
  // Read after the three size steps and before the spacing button, so the next check sees the
  // effect of that one click alone.
  const double followed = number("linespacing");
  EXPECT_GT(followed, 0) << "the spacing follows the size";
  spacing[1]->click();
  // One click moves the spacing by a single step of the list, 0.25.
  EXPECT_NEAR(number("linespacing"), followed + 0.25, 1e-6);
  Escape();
  EXPECT_EQ(RunningEdit(), nullptr);
  EXPECT_FALSE(size[1]->isEnabled()) << "the steps wait for the next text";
  // Ending the edit must keep the size chosen while typing.
  EXPECT_NEAR(number("textSize"), grown, 1e-6);
  EXPECT_GT(Box(text).top - Box(text).bottom, before) << "the box fits the larger text";
}

TEST_F(FreeTextToolsTest, ACalloutsLineFollowsItsBoxWhileTyping) {
  OpenSample();
  PickTool("FreeTextCallout");
  const QPoint tip = Shown(150, 450);
  const QPoint centre = Shown(300, 600);
  viewer.ClickSteps(tip, {{tip, false}, {centre, true, 400}, {centre, false}});
  ASSERT_NE(RunningEdit(), nullptr);
  CPDAnnot& callout = Wrapped(AnnotsOf("FreeText").back());
  // The geometry at the start of the edit; the box and the tip are compared with it later.
  const CalloutGeometry start = GetCalloutProperties(callout);
  for (int line = 0; line < 4; ++line) {
    Type(QStringLiteral("another line"));
    // Return starts a new line here and doesn't end the edit, so four rounds make the box grow by
    // several lines.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // Read while the edit is still running: the line has to follow the box during typing, not just
  // once the edit is over.
  const CalloutGeometry typing = GetCalloutProperties(callout);
  EXPECT_GT(typing.box.top - typing.box.bottom, start.box.top - start.box.bottom + 20)
      << "the box grows as lines are typed";
  EXPECT_NE(EdgeOfPoint(typing.line.end, typing.box), kNoEdge) << "the line stays on the box";
  EXPECT_NEAR(typing.line.start.x, start.line.start.x, 1e-3) << "its tip stays where it points";
  Escape();
  const CalloutGeometry typed = GetCalloutProperties(callout);
  // Checked again because ending the edit may lay out the box once more; the line must still meet
  // an edge, and the height may differ by no more than 1.
  EXPECT_NE(EdgeOfPoint(typed.line.end, typed.box), kNoEdge);
  EXPECT_NEAR(typed.box.top - typed.box.bottom, typing.box.top - typing.box.bottom, 1);
}

TEST_F(FreeTextToolsTest, ACalloutIsMadeWithTwoClicksAndTyped) {
  OpenSample();
  PickTool("FreeTextCallout");
  const QPoint tip = Shown(150, 500);
  const QPoint centre = Shown(300, 600);
  viewer.ClickSteps(tip, {{tip, false}, {centre, true, 400}, {centre, false}});
  ASSERT_NE(RunningEdit(), nullptr);
  const PDAnnot callout = AnnotsOf("FreeText").back();
  // All three tools make FreeText comments, so the intent is what shows that this one is a
  // callout.
  EXPECT_EQ(Wrapped(callout).GetIntent(), gHost.core->InternAtom("FreeTextCallout"));
  Type(QStringLiteral("Look here"));
  Escape();
  EXPECT_EQ(Contents(callout), "Look here");
}

}  // namespace
}  // namespace vidadi
