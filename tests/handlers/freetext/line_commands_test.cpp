// A line's own commands from its context menu in the real window: Flip Line,
// and on a dimension line the label in front of its measurement, asked for
// in the label editor.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "handlers/shapes/dimension_label.h"
#include "host/viewer/pages/page_canvas.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/handlers/shapes/shape_window.h"

namespace vidadi {
namespace {

using testing::ShapeWindowTest;

// Checks dimension labels at two levels: first the functions that split and join the text, then
// the context menu commands in a real window. The window tests open a generated PDF, right-click
// the line and let timers answer the menu and the label editor. Those timers are set before the
// event that opens each popup, and they retry until it is there. Results are read from the
// annotation's properties, so the expectations rely on the menu being finished when Choose
// returns.
TEST(DimensionLabelTest, TheLabelIsTheFirstLineAndTheRestFollowsTheBreaks) {
  struct Case {
    std::u16string text, label, rest;
  };
  // Text without a break is all measurement. A "\r\n" counts as one break, and the space after it
  // is dropped, so "Wall\r\n 12.5 mm" gives "Wall" and "12.5 mm". A break at the very start ends
  // no label and stays in the rest.
  const Case cases[] = {
      {u"12.5 mm", u"", u"12.5 mm"},
      {u"Wall\r\n 12.5 mm", u"Wall", u"12.5 mm"},
      {u"\r12.5 mm", u"", u"\r12.5 mm"},
      {u"Wall\n", u"Wall", u""},
  };
  for (const Case& c : cases) {
    const DimensionLabel parts = SplitDimensionLabel(c.text);
    EXPECT_EQ(parts.label, c.label);
    EXPECT_EQ(parts.rest, c.rest);
  }
  EXPECT_EQ(JoinDimensionLabel(u"Wall", u"12.5 mm"), u"Wall\r12.5 mm");
  // Both "12.5 mm" and "\r12.5 mm" split to an empty label, so this holds whichever form the join
  // returns.
  EXPECT_EQ(SplitDimensionLabel(JoinDimensionLabel(u"", u"12.5 mm")).label, u"")
      << "an emptied label leaves the line unlabelled";
}

class LineCommandsTest : public ShapeWindowTest {
 protected:
  /// A dimension line over (100 500) to (300 500) measuring "12.5 mm",
  /// its leaders 20 points long.
  void OpenWithDimensionLine() {
    QPDF pdf;
    pdf.processFile(samples.WithPages(1).c_str());
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    // The contents have no line break, so the line starts unlabelled and its menu offers to add a
    // label. With /LL 20 the line is drawn at y = 520, inside the /Rect top of 525.
    QPDFObjectHandle line = QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Line /IT /LineDimension /L [100 500 300 500] /LL 20 "
        "/Rect [95 480 305 525] /C [1 0 0] /Contents (12.5 mm) >>");
    line.replaceKey("/P", page);
    page.replaceKey("/Annots", QPDFObjectHandle::newArray({pdf.makeIndirectObject(line)}));
    const std::string path = (samples.folder() / "dimension.pdf").string();
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
    viewer.Open(path);
  }
  CPDAnnot& Line() const { return *AnnotFactory()->FindOrCreateAnnot(0, AnnotsOf("Line").at(0)); }
  std::u16string Contents() const {
    CAgg value;
    Line().GetProperty(gHost.core->InternAtom("contents"), value);
    // The clone is converted to Unicode so its characters can be collected as UTF-16 units, and
    // the smart pointer owns it.
    const CTextStringPtr text(TextString::CloneAs(value.AsTextString(), kTextUnicode));
    std::u16string units;
    for (std::int32_t i = 0; i < TextString::GetCharCount(text.get()); ++i)
      units.push_back(TextString::GetCharAt(text.get(), i));
    return units;
  }
  double Number(const char* name) const {
    CAgg value;
    Line().GetProperty(gHost.core->InternAtom(name), value);
    // Converts the local copy, so the number can be read as a double whatever numeric type the
    // property has.
    value.ConvertTo(kAggDouble);
    return value.AsDouble();
  }
  DoublePoint Point(std::size_t index) const {
    CAgg points;
    Line().GetProperty(gHost.core->InternAtom("points"), points);
    DoublePoint out;
    // Coordinates arrive as fixed point, which is why the tests compare them with a tolerance of
    // 1e-3.
    out.AssignFixedPoint(points.AsArray()[index].AsFixedPoint());
    return out;
  }

  /// Right-clicks the line and chooses an item; what the menu offered is
  /// kept. With `label`, the label editor that the item opens gets it
  /// typed and Return.
  void Choose(const QString& item, const QString& label = {}, bool cancel = false) {
    offered.clear();
    // Queued before the click, because the menu may run its own event loop and keep mouseClick
    // from returning until it closes.
    QTimer::singleShot(20, [this, item, label, cancel] { PickIn(item, label, cancel); });
    // The line stands its leaders' length above its end points.
    QTest::mouseClick(viewer.canvas().viewport(), Qt::RightButton, {}, Shown(200, 520));
  }
  void PickIn(const QString& item, const QString& label, bool cancel) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The menu is not up yet: try again in 20 ms without blocking the event loop that has to show
    // it.
    if (menu == nullptr) {
      QTimer::singleShot(20, [=, this] { PickIn(item, label, cancel); });
      return;
    }
    // Recorded before anything is chosen, so the list is complete even when the wanted item is
    // absent.
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) offered << action->text();
    for (QAction* action : menu->actions()) {
      if (action->text() != item) continue;
      // A null label means the item opens no label editor; an empty but non-null string would
      // still be typed. The timer has to be set before Return, since the editor may hold up that
      // key event until it closes.
      if (!label.isNull()) QTimer::singleShot(50, [=] { TypeLabel(label, cancel); });
      menu->setActiveAction(action);
      QTest::keyClick(menu, Qt::Key_Return);
      return;
    }
    // The item was not offered. Closing the menu lets Choose return, and the test then fails on
    // its expectations instead of hanging.
    QTest::keyClick(menu, Qt::Key_Escape);
  }
  static void TypeLabel(const QString& label, bool cancel) {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Focus reaches a line edit only once the editor is open, so poll until then.
    if (field == nullptr) {
      QTimer::singleShot(20, [=] { TypeLabel(label, cancel); });
      return;
    }
    // The field may hold the current label; selecting it makes typing replace it, giving "North
    // wall" and not "WallNorth wall".
    field->selectAll();
    QTest::keyClicks(field, label);
    QTest::keyClick(field, cancel ? Qt::Key_Escape : Qt::Key_Return);
  }

  // Item texts of the last menu opened by Choose, without separators.
  QStringList offered;
};

TEST_F(LineCommandsTest, ALabelIsAddedEditedAndDeletedInFrontOfTheMeasurement) {
  OpenWithDimensionLine();
  Choose(QStringLiteral("Add Label…"), QStringLiteral("Wall"));
  EXPECT_EQ(Contents(), u"Wall\r12.5 mm");

  Choose(QStringLiteral("Edit Label…"), QStringLiteral("North wall"), true);
  EXPECT_EQ(Contents(), u"Wall\r12.5 mm") << "a cancelled editor changes nothing";
  // The menu recorded here was opened with "Wall" already set, so it shows the items for a
  // labelled line.
  EXPECT_TRUE(offered.contains(QStringLiteral("Delete Label")));
  EXPECT_FALSE(offered.contains(QStringLiteral("Add Label…")));

  Choose(QStringLiteral("Edit Label…"), QStringLiteral("North wall"));
  EXPECT_EQ(Contents(), u"North wall\r12.5 mm");
  Choose(QStringLiteral("Delete Label"));
  // The break goes together with the label, which restores the original contents exactly.
  EXPECT_EQ(Contents(), u"12.5 mm");
}

TEST_F(LineCommandsTest, FlippingTwiceRestoresTheLineAndItsLeaders) {
  OpenWithDimensionLine();
  Choose(QStringLiteral("Flip Line"));
  EXPECT_NEAR(Point(0).x, 300, 1e-3) << offered.join(",").toStdString();
  EXPECT_NEAR(Point(1).x, 100, 1e-3);
  // The side a leader length points to depends on the line's direction. Swapping the ends reverses
  // that direction, so 20 must become -20 for the line to stay at y = 520, where the second right
  // click expects it.
  EXPECT_NEAR(Number("leaderLength"), -20, 1e-3) << "the leaders stay on their side of the page";
  Choose(QStringLiteral("Flip Line"));
  EXPECT_NEAR(Point(0).x, 100, 1e-3);
  EXPECT_NEAR(Number("leaderLength"), 20, 1e-3);
}

TEST_F(LineCommandsTest, MeasuringPreferencesOpenAtTheirPageWhoseBoxKeepsLinesOnTheAxes) {
  // The preference belongs to the shared host, not to this window, so its value is kept and put
  // back at the end for other tests.
  const bool before = gHost.verdView->GetPrefBool("Measuring", "UseOrtho", false);
  // Starting from off makes the single click on the box below turn the setting on.
  gHost.verdViewUI->SetPrefBool("Measuring", "UseOrtho", false);
  OpenWithDimensionLine();
  QString page;
  bool shownOff = false;
  QStringList rawKeys;
  // Registered before the menu item opens the dialog; the locals it captures by reference are
  // checked after Choose returns.
  viewer.AnswerDialog([&](QDialog* window) {
    const auto* list = window->findChild<QListWidget*>(QStringLiteral("pageList"));
    page = list->currentItem()->text();
    auto* box = window->findChild<QCheckBox*>(QStringLiteral("useOrtho"));
    ASSERT_NE(box, nullptr);
    shownOff = !box->isChecked();
    // Looks through the labels around the box for storage names such as the key itself, which
    // users should not see.
    for (const QLabel* label : box->parentWidget()->findChildren<QLabel*>())
      if (label->text().contains(QStringLiteral("UseOrtho")) ||
          label->text().contains(QStringLiteral("section")) ||
          label->text().contains(QStringLiteral("preferences")))
        rawKeys << label->text();
    box->click();
    window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  Choose(QStringLiteral("Measuring Preferences…"));
  EXPECT_EQ(offered.last(), QStringLiteral("Measuring Preferences…")) << "it closes the menu";
  EXPECT_EQ(page, QStringLiteral("Measuring"));
  EXPECT_TRUE(shownOff) << "the page shows the stored setting";
  EXPECT_TRUE(rawKeys.isEmpty()) << "the page shows labels, not where it stores them: "
                                 << rawKeys.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(gHost.verdView->GetPrefBool("Measuring", "UseOrtho", false)) << "OK stores it";
  // Reports whatever failures the viewer collected along the way as failures of this test.
  for (const QString& failure : viewer.failures()) ADD_FAILURE() << failure.toStdString();
  gHost.verdViewUI->SetPrefBool("Measuring", "UseOrtho", before);
}

}  // namespace
}  // namespace vidadi
