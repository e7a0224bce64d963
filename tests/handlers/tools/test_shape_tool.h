/*
 * Lets tests watch the click strategies at work through real annotation tools. A press enters by
 * DoClick(), goes to a creator, and comes back through callbacks as page-space points, which one
 * tool turns into a square comment and the other just stores in public lists. Both tools call
 * Register() last in their constructors, once their creators are set up. The callbacks hold the
 * tool's own address, so a tool has to stay in place while its creator may still call it.
 */
#pragma once
// A comment tool for the tests: squares made with the two-click strategy,
// and a button for it in a chosen flyout group.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "handlers/tools/multi_click_creator.h"
#include "handlers/tools/one_click_creator.h"
#include "handlers/tools/two_click_creator.h"
#include "handlers/tools/vx_annot_tool.h"
#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi::testing {

// The creator's two callbacks are kept apart: one makes the comment through Make(), the other only
// counts in finished. A test can so tell a drag that ended from one that produced a comment.
class TestSquareTool : public CVXAnnotTool {
 public:
  explicit TestSquareTool(const char* type)
      : type_(type),
        creator_([this](const CreationPage& page, const DoublePoint& a,
                        const DoublePoint& b) { Make(page, a, b); },
                 [this] { ++finished; }, PointConstraint::kSquare, nullptr) {
    // The look while dragging: the box filled in blue.
    creator_.SetPreview([](CContentStreamWriter& writer, const DoublePoint& a,
                           const DoublePoint& b) {
      ColorValue blue;
      SetColorValue(blue, kColorRGB, Fixed{}, Fixed{}, Fixed::FromInt(1), Fixed{});
      writer.SetFillColor(blue);
      // Takes a corner and a size, so the smaller coordinates and absolute differences serve a
      // drag in any direction: from (320, 400) to (200, 500) gives corner (200, 400), width 120
      // and height 100.
      writer.Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
      writer.Fill();
    });
    Register();
  }

  SXAtom GetType() override { return type_.Get(); }
  SXAtom GetAnnotType() override { return square_.Get(); }
  bool DoClick(const PagePointer& press) override {
    // When PreClick() has dealt with the press, no shape is begun, yet the press still counts as
    // handled.
    if (PreClick(press)) return true;
    creator_.Begin(press);
    return true;
  }

  std::vector<CPDAnnot*> made;
  int finished = 0;
  /// Run when the points are in, before the comment is made.
  std::function<void()> beforeMake;

 private:
  void Make(const CreationPage& page, const DoublePoint& a, const DoublePoint& b) {
    // Runs before the document is looked up and the comment created, so a test can change the
    // state at just that moment. An empty function is skipped, as calling it would throw.
    if (beforeMake) beforeMake();
    DoubleRect rect;
    rect.left = std::min(a.x, b.x);
    rect.right = std::max(a.x, b.x);
    rect.bottom = std::min(a.y, b.y);
    rect.top = std::max(a.y, b.y);
    NewAnnot shape(square_.Get(), page.page());
    // The rectangle must be among the properties before CreateAnnot() is called with them, in the
    // fixed-point form used for page rectangles.
    shape.props.EntryByAtom(gHost.core->InternAtom("rect")) = CAgg(FixedRectFromDoubleRect(rect));
    const VXDoc doc = gHost.verdView->DocOfPageView(page.pageView());
    // A null result means no comment was made, and it is left out, so the list holds only usable
    // pointers.
    if (CPDAnnot* annot = CreateAnnot(doc, shape, AnnotChange::kRecordAndStamp))
      made.push_back(annot);
  }

  CachedAtom type_;
  CachedAtom square_{"Square"};
  TwoClickAnnotCreator creator_;
};

/// A tool that runs the one-click or the multi-click strategy and keeps
/// what reached the strategy's procedures, in page space.
class TestRecordingTool : public CVXAnnotTool {
 public:
  enum class Strategy { kOneClick, kMultiClick };

  // Both creators are always built, but DoClick() gives presses only to the one chosen here, so
  // the other's lists stay empty.
  TestRecordingTool(const char* type, Strategy strategy)
      : type_(type),
        strategy_(strategy),
        oneClick_([this](const CreationPage&, const DoublePoint& at) { clicked.push_back(at); },
                  [this](const CreationPage&, const DoubleRect& rect) { dragged.push_back(rect); }),
        multiClick_(
            [this](const CreationPage&, const std::vector<DoublePoint>& vertices) {
              shapes.push_back(vertices);
            },
            [this] { ++finished; }, 3, true) {
    Register();
  }

  SXAtom GetType() override { return type_.Get(); }
  // This tool records points and makes no comments, so it has no annotation type to name.
  SXAtom GetAnnotType() override { return kNullAtom; }
  bool DoClick(const PagePointer& press) override {
    if (strategy_ == Strategy::kOneClick) {
      oneClick_.Begin(press);
    } else {
      multiClick_.Begin(press);
    }
    return true;
  }

  // The one-click strategy fills clicked with single points and dragged with rectangles; the
  // multi-click one fills shapes, with one list of vertices for each finished shape.
  std::vector<DoublePoint> clicked;
  std::vector<DoubleRect> dragged;
  std::vector<std::vector<DoublePoint>> shapes;
  // Counted by the multi-click strategy alone; with the one-click strategy it stays 0.
  int finished = 0;

 private:
  CachedAtom type_;
  Strategy strategy_;
  OneClickAnnotCreator oneClick_;
  MultiClickAnnotCreator multiClick_;
};

class TestToolButton : public CVXAnnotToolButton {
 public:
  // The icon name is kept as a bare pointer, so its text must live as long as the button, as a
  // string literal does. Without one, GetIconName() returns null.
  TestToolButton(const char* name, const char* group, const char* icon = nullptr)
      : name_(name), group_(group), icon_(icon) {}

  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return IDS_VIDADI_COMMENTING_TOOLBAR; }
  SXAtom GetGroupType() override { return group_.Get(); }
  const char* GetIconName() override { return icon_; }

 private:
  CachedAtom name_;
  CachedAtom group_;
  const char* icon_;
};

}  // namespace vidadi::testing
