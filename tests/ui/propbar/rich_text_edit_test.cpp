// The rich-text controls of the properties toolbar while a text box is
// typed: a word selected in the editor is made bold, red and larger
// through the real buttons, the buttons follow the caret, a control used
// over words of different styles changes only its own, and the styles
// reach the saved file's rich text.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <regex>
#include <string>

#include "core/host/host_tables.h"
#include "host/window/viewer_window.h"
#include "tests/handlers/shapes/shape_window.h"

namespace vidadi {
namespace {

using testing::ShapeWindowTest;

class RichTextEditTest : public ShapeWindowTest {
 protected:
  VerdAnnotEdit RunningEdit() const {
    return gHost.textServices->ActiveEditOfDoc(gHost.verdView->GetActiveDoc());
  }
  /// Waits until the strip, which reads the editor at idle times, shows what it holds.
  static bool Until(const std::function<bool()>& shown) { return QTest::qWaitFor(shown, 5000); }
  void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers, int times) {
    for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  QToolButton& Shown(const char* code) {
    auto* strip = viewer.window().findChild<QToolBar*>(QStringLiteral("propertiesToolbar"));
    if (strip == nullptr) throw std::runtime_error("the window has no properties toolbar");
    for (QToolButton* button : strip->findChildren<QToolButton*>(QString::fromLatin1(code)))
      if (button->isVisibleTo(strip)) return *button;
    std::string shown;
    for (QToolButton* button : strip->findChildren<QToolButton*>())
      if (button->isVisibleTo(strip)) shown += " " + button->objectName().toStdString();
    throw std::runtime_error(std::string("no ") + code + " control is shown; shown:" + shown);
  }
  void PickColor(const char* code, const char* name) {
    for (QAction* action : Shown(code).menu()->actions())
      if (action->text() == QString::fromLatin1(name)) return action->trigger();
    throw std::runtime_error(std::string("the palette has no ") + name);
  }
  /// The /RC of the first FreeText of the file saved now.
  std::string SaveAndReadRichText(const std::string& name) {
    const std::string saved = (samples.folder() / name).string();
    viewer.AnswerFileDialog(saved);
    viewer.Command("SaveAs");
    QPDF pdf;
    pdf.processFile(saved.c_str());
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    for (QPDFObjectHandle a : page.getKey("/Annots").aitems()) {
      if (!a.getKey("/Subtype").isNameAndEquals("/FreeText")) continue;
      QPDFObjectHandle rich = a.getKey("/RC");
      if (rich.isString()) return rich.getUTF8Value();
      if (!rich.isStream()) return {};
      const auto data = rich.getStreamData();
      return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    return {};
  }
};

/// The style attribute of the element holding exactly `word`, or "".
std::string StyleAround(const std::string& xml, const std::string& word) {
  const std::regex element("style=\"([^\"]*)\"[^>]*>" + word + "<");
  std::smatch found;
  return std::regex_search(xml, found, element) ? found[1].str() : std::string();
}

TEST_F(RichTextEditTest, ASelectedWordIsMadeBoldRedAndLargerAndSavedSo) {
  OpenSample();
  // Wide enough for the whole strip (a narrower one tucks controls away).
  viewer.window().resize(1400, verdant::testing::ViewerDriver::kHeight);
  PickTool("FreeText");
  viewer.ClickSteps(ShapeWindowTest::Shown(150, 600), {{ShapeWindowTest::Shown(150, 600), false}});
  ASSERT_NE(RunningEdit(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("plain bold"));
  // The strip is about the text typed, whichever comment holds it.
  auto* title = viewer.window().findChild<QLabel*>(QStringLiteral("propertiesTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(Until([&] { return title->text() == QStringLiteral("Text Properties"); }))
      << title->text().toStdString();
  QToolButton& bold = Shown("rbld");
  EXPECT_FALSE(bold.isChecked());
  EXPECT_THROW(Shown("rplr"), std::runtime_error) << "no paragraph direction in a left-to-right UI";

  Keys(Qt::Key_Left, Qt::ShiftModifier, 4);  // "bold"
  bold.click();
  EXPECT_TRUE(bold.isChecked());
  PickColor("rcsl", "Red");
  // Sizes step by one point and stop at 18: seven presses from 12 give 18.
  for (int i = 0; i < 7; ++i) Shown("rtsi").click();

  Keys(Qt::Key_Home, Qt::NoModifier, 1);  // the caret into "plain": the buttons follow
  Keys(Qt::Key_Right, Qt::NoModifier, 1);
  EXPECT_TRUE(Until([&] { return !bold.isChecked(); }));
  Keys(Qt::Key_End, Qt::NoModifier, 1);
  EXPECT_TRUE(Until([&] { return bold.isChecked(); }));
  // Italic over both words changes only the slant: "bold" stays red and large.
  Keys(Qt::Key_Home, Qt::ShiftModifier, 1);
  QToolButton& italic = Shown("ritl");
  italic.click();
  EXPECT_TRUE(Until([&] { return italic.isChecked(); }));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(RunningEdit(), nullptr);
  const std::string rich = SaveAndReadRichText("styled.pdf");
  const std::string styled = StyleAround(rich, "bold");
  EXPECT_NE(styled.find("font-weight:700"), std::string::npos) << rich;
  EXPECT_NE(styled.find("color:#ff0000"), std::string::npos) << rich;
  EXPECT_NE(styled.find("font-size:18pt"), std::string::npos) << rich;
  EXPECT_NE(styled.find("font-style:italic"), std::string::npos) << rich;
  const std::string plain = StyleAround(rich, "plain ");
  EXPECT_NE(plain.find("font-style:italic"), std::string::npos) << rich;
  for (const char* kept : {"font-weight", "color", "font-size"})
    EXPECT_EQ(plain.find(kept), std::string::npos) << kept << " in " << rich;
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi
