#pragma once
// URI references (RFC 3986) parsed by a character state machine: strict
// parsing refuses an illegal character, lenient parsing escapes it. Scheme
// and host come out lower-cased; an absolute URI loses its dot segments.
// No host calls; any thread.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace vidadi {

/// A text that is no URI reference, or the value of a part it lacks.
class IllegalURIReference : public std::runtime_error {
 public:
  explicit IllegalURIReference(const std::string& text) : std::runtime_error(text) {}
};

class URIComponent {
 public:
  bool specified() const { return specified_; }
  /// The text; throws IllegalURIReference for a component not specified.
  const std::string& Value() const;
  void Set(std::string text) {
    text_ = std::move(text);
    specified_ = true;
  }
  void Append(const std::string& text) { text_ += text; }
  void Append(char c) { text_ += c; }
  std::string& text() { return text_; }

 private:
  bool specified_ = false;
  std::string text_;
};

class URI {
 public:
  enum Kind { kAbsolute = 0, kAbsoluteWithFragment = 1, kRelative = 2 };
  static constexpr int kStrict = 0;

  /// Parses `text`; mode kStrict throws IllegalURIReference for an illegal
  /// character, any other mode escapes it as "%xx".
  explicit URI(const std::string& text, int mode = kStrict);

  std::string ToString() const;

  Kind kind() const { return kind_; }
  const URIComponent& scheme() const { return scheme_; }
  const URIComponent& authority() const { return authority_; }
  const URIComponent& path() const { return path_; }
  const URIComponent& query() const { return query_; }
  const URIComponent& fragment() const { return fragment_; }

 private:
  void Parse(const std::string& text, bool lenient);

  Kind kind_ = kRelative;
  URIComponent scheme_;
  URIComponent authority_;
  URIComponent path_;
  URIComponent query_;
  URIComponent fragment_;
};

/// The bytes from `from` to the smaller of `to` and the length: letters,
/// digits and ! ' ( ) * , - . / : _ ~ stay, every other byte becomes "%xx".
std::string PercentEscape(const std::string& text, std::size_t from, std::size_t to);
/// The range with each "%xx" replaced by its byte; a "%" without two
/// hexadecimal digits throws PRException.
std::string PercentUnescape(const std::string& text, std::size_t from, std::size_t to);

/// RFC 3986 section 5.2.4.
std::string RemoveDotSegments(const std::string& path);

}  // namespace vidadi
