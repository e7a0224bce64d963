#pragma once
// CVXToolButton: the base of every toolbar button the plug-in puts into the
// host. It makes the host button from a few answers of its subclass (name,
// help text, label), places it on a toolbar and routes the host's execute,
// enable, marked and visibility procedures to its virtual operations, each
// inside a host exception frame.

#include <cstdint>
#include <optional>

#include "core/agg/color_value.h"
#include "string_ids.h"
#include "verd_toolbars.h"
#include "verd_types.h"

namespace vidadi {

class CVXToolButton {
 public:
  CVXToolButton() = default;
  /// Releases the host button, so no host call reaches a button that is going.
  virtual ~CVXToolButton();
  CVXToolButton(const CVXToolButton&) = delete;
  CVXToolButton& operator=(const CVXToolButton&) = delete;

  /// Makes the host button and puts it on the toolbar beside the button
  /// named `neighbour` (null or not found: at an end, as `position` says).
  virtual void Place(const char* neighbour, std::int16_t position, VerdToolbar toolbar);
  /// Makes the host button (once) and hands it its procedures and texts.
  virtual void CreateHostButton();

  /// The name the button's host name is made from (MakeToolButtonName).
  virtual SXAtom GetName() = 0;
  virtual StringId GetHelpTextId() = 0;
  /// The text on the button; none by default.
  /// The image name of the button's picture (see GetCachedIcon), or null.
  virtual const char* GetIconName() { return nullptr; }
  virtual std::optional<StringId> GetLabelId() { return std::nullopt; }
  virtual std::int16_t GetLabelPriority() { return kDefaultLabelPriority; }
  virtual void Execute() {}
  virtual bool IsEnabled() { return true; }
  virtual bool IsMarked() { return false; }
  virtual bool IsVisible() { return visible_; }
  virtual bool IsSeparator() { return false; }
  /// Read by the properties toolbar; false by default.
  virtual bool OptionFlag() { return false; }
  /// The colour the button shows (the one its tool draws with); none by
  /// default.
  virtual bool GetColor(ColorValue& /*out*/) { return false; }

  /// Asks GetColor again and shows a colour that changed, or came or went.
  void UpdateColor();

  /// Replaces the tip over the host button.
  void SetHelpText(const char* text);
  VerdToolButton hostButton() const { return hostButton_; }

  static constexpr std::int16_t kDefaultLabelPriority = 300;

 private:
  VerdToolButton hostButton_ = nullptr;
  bool visible_ = true;
  std::optional<ColorValue> shownColor_;  // in RGB
};

/// The atom of "Vidadi:Tool:" and the name's text.
SXAtom MakeToolButtonName(SXAtom name);

}  // namespace vidadi
