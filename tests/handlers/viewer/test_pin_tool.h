#pragma once
// A plug-in tool for the tests: remembers what its clicks got, and can be
// told to fail inside a click.

#include <string>
#include <vector>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "handlers/viewer/vx_tool.h"

namespace vidadi::testing {

struct SeenClick {
  VXPageView view = nullptr;
  double x = 0, y = 0;
  std::int16_t modifiers = 0, clickCount = 0;
  int page = -1;
  double pageX = 0, pageY = 0;
  bool inClick = false;
};

class TestPinTool : public CVXTool {
 public:
  explicit TestPinTool(const char* type) : type_(type) { Register(); }

  SXAtom GetType() override { return type_.Get(); }
  bool DoClick(const PagePointer& press) override {
    SeenClick click{press.pageView, press.device.x, press.device.y, press.modifiers, press.clicks};
    click.inClick = IsInClick();
    // What the tool is handed: the page and the point on it came with the press.
    click.page = press.page;
    click.pageX = press.onPage.x;
    click.pageY = press.onPage.y;
    clicks.push_back(click);
    if (failClicks) RaiseHostError(kErrGeneral, "raised by the test");
    return true;
  }
  void Activate(bool persistent) override {
    CVXTool::Activate(persistent);
    ++activations;
  }
  void Deactivate() override { ++deactivations; }

  std::vector<SeenClick> clicks;
  bool failClicks = false;
  int activations = 0;
  int deactivations = 0;

 private:
  CachedAtom type_;
};

}  // namespace vidadi::testing
