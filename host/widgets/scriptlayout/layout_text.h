#pragma once
// Dialog layout text (verd_script_dialog_suite.h) read into a tree of
// elements. Reading checks the grammar only; what the heads and keys mean
// is the builder's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace verdant::widgets::layout {

/// A measure: a number, a word, an operation on two measures, or a call
/// with arguments (named ones keep their key).
struct Measure {
  enum class Kind { kNumber, kText, kWord, kOperator, kCall };
  Kind kind = Kind::kNumber;
  double number = 0;
  std::string text;  // a quoted text, a word, an operator ("+") or a call's name
  struct Argument {
    std::string key;  // empty for a positional argument
    std::unique_ptr<Measure> value;
  };
  std::vector<Argument> arguments;  // two operands of an operator, a call's arguments
};

struct Attribute {
  std::string key;
  enum class Kind { kText, kRaw, kMeasure } kind = Kind::kText;
  std::string text;  // a quoted text (unescaped) or a raw identifier
  std::unique_ptr<Measure> measure;
};

struct Element {
  std::string head;
  std::vector<Attribute> attributes;
  std::vector<Element> children;

  const Attribute* Find(const std::string& key) const;
  /// The text of a quoted or raw attribute, or `fallback`.
  std::string Text(const std::string& key, const std::string& fallback = {}) const;
  /// A boolean attribute is written as 'true'.
  bool Flag(const std::string& key) const;
};

/// The deepest nesting of elements (and of measures) a layout may have.
inline constexpr int kMaxLayoutDepth = 64;

/// Reads a whole layout: the "dialog" element and its children. Raises
/// kErrGeneral saying where and why for text that is not a layout.
Element ReadLayoutText(const std::string& text);

}  // namespace verdant::widgets::layout
