#pragma once
// DialogLayout: a script's dialog description written as dialog layout text
// (the host's verd_script_dialog_suite.h), and what the text cannot say and
// the running dialog applies itself: which items show script pictures and
// which panes get a coloured or gradient background.
//
// Owned by one script dialog core; main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"

namespace vidadi {

/// The pixels of a script icon for one picture item, 4 bytes a pixel.
struct PictureRecord {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

struct BackgroundRecord {
  std::string itemId;  // empty for the dialog itself
  std::int32_t color = 0;
  std::int32_t direction = 0;
  std::int32_t gradient = 0;
  bool dialog = false;
};

/// Elements nested deeper than this make no layout (the host reads no more).
inline constexpr int kMaxDescriptionDepth = 60;

class DialogLayout {
 public:
  /// The layout text of a whole description (a text-keyed dictionary);
  /// untrusted dialogs get the warning title and label. Nothing when the
  /// description nests elements deeper than kMaxDescriptionDepth.
  std::optional<std::string> DialogText(CAgg& description, bool untrusted);
  /// The text of one element and its children; empty for an element without
  /// a usable type.
  std::string ElementText(CAgg& element, int depth = 0);

  std::map<std::string, PictureRecord>& pictures() { return pictures_; }
  const std::vector<BackgroundRecord>& backgrounds() const { return backgrounds_; }

 private:
  std::map<std::string, PictureRecord> pictures_;
  std::vector<BackgroundRecord> backgrounds_;
  bool tooDeep_ = false;
};

/// The measure text of a value; `separator` joins an array's elements.
std::string MeasureExpression(CAgg& value, char separator);
/// The font id of an element's "font", "bold" and "italic"; -1 without "font".
std::int32_t FontCodeOf(CAgg& element);
/// "'" + the text with "'" and "\" escaped + "'".
std::string QuotedLayoutText(const std::string& text);
/// True for a word of letters, digits and "_" that does not begin with a digit.
bool IsLayoutIdentifier(const std::string& text);

/// The colour, direction and gradient codes of a background's texts.
std::optional<std::int32_t> BackColorCode(const std::string& text);
std::int32_t GradientDirectionCode(const std::string& text);
std::int32_t GradientTypeCode(const std::string& text);

}  // namespace vidadi
