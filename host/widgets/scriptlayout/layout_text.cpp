/*
 * Turns layout text into a tree of elements by recursive descent, moving one byte position through
 * the text. Elements nest in elements, attributes hold a quoted text, a bare word or a measure,
 * and a measure is read as sums of products of terms. Where the next token cannot settle the case,
 * the position is marked and set back for a second reading. A mistake raises an error at once, so
 * callers get a whole tree or none.
 */
#include "host/widgets/scriptlayout/layout_text.h"

#include <cctype>
#include <cstdlib>

#include "host/runtime/core/host_errors.h"

namespace verdant::widgets::layout {

namespace {

// The cast matters: isalpha and isalnum are undefined for a negative char, which a byte of UTF-8
// can be.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  Element Layout() {
    Element dialog = ElementAt(0);
    if (dialog.head != "dialog") Fail("a layout begins with dialog(");
    Skip();
    if (at_ != text_.size()) Fail("text follows the end of the dialog");
    return dialog;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    RaiseError(kErrGeneral, "dialog layout text, at byte " + std::to_string(at_) + ": " + why);
  }

  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])) != 0) ++at_;
  }
  bool Peek(char c) {
    Skip();
    return at_ < text_.size() && text_[at_] == c;
  }
  void Expect(char c) {
    if (!Peek(c)) Fail(std::string("expected '") + c + "'");
    ++at_;
  }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++at_;
    return true;
  }

  std::string Word() {
    Skip();
    if (at_ >= text_.size() || !IsWordStart(text_[at_])) Fail("expected a name");
    const std::size_t start = at_;
    while (at_ < text_.size() && IsWordChar(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

  std::string Quoted() {
    Expect('\'');
    std::string out;
    while (true) {
      if (at_ >= text_.size()) Fail("a quoted text does not end");
      const char c = text_[at_++];
      if (c == '\'') return out;
      // A backslash takes the next byte as it stands: \' gives a quote, and \n gives the letter n.
      if (c == '\\') {
        if (at_ >= text_.size()) Fail("a quoted text ends in a backslash");
        out.push_back(text_[at_++]);
      } else {
        out.push_back(c);
      }
    }
  }

  std::unique_ptr<Measure> Term(int depth) {
    if (depth > kMaxLayoutDepth) Fail("a measure is nested too deep");
    auto measure = std::make_unique<Measure>();
    Skip();
    if (at_ >= text_.size()) Fail("expected a measure");
    const char c = text_[at_];
    if (c == '(') {
      ++at_;
      measure = Sum(depth + 1);
      Expect(')');
      return measure;
    }
    if (c == '\'') {
      measure->kind = Measure::Kind::kText;
      measure->text = Quoted();
      return measure;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-') {
      const char* begin = text_.c_str() + at_;
      char* end = nullptr;
      // strtod finds the end of the number itself, at the latest at the terminator of c_str(). A
      // minus belongs to the number only where a term begins; in 4 -1 it is Sum that takes it, as
      // an operator.
      measure->number = std::strtod(begin, &end);
      if (end == begin) Fail("expected a number");
      at_ += static_cast<std::size_t>(end - begin);
      return measure;
    }
    measure->text = Word();
    if (!Take('(')) {
      measure->kind = Measure::Kind::kWord;
      return measure;
    }
    measure->kind = Measure::Kind::kCall;
    if (Take(')')) return measure;
    do {
      Measure::Argument argument;
      // A word may be the argument's key or the start of its value, and only a colon tells which.
      // In f(x: 2, y + 1), x becomes a key; after y no colon follows, so the position goes back
      // and Sum reads y + 1 whole.
      const std::size_t mark = at_;
      Skip();
      if (at_ < text_.size() && IsWordStart(text_[at_])) {
        std::string key = Word();
        if (Take(':')) {
          argument.key = std::move(key);
        } else {
          at_ = mark;
        }
      }
      argument.value = Sum(depth + 1);
      measure->arguments.push_back(std::move(argument));
    } while (Take(','));
    Expect(')');
    return measure;
  }

  // Each link of a chain of operators nests what came before it one level deeper, so a chain
  // counts against the depth too: a long one would otherwise make a tree as deep as the text is
  // long, which every walk over it (the builder's, the destructor's) recurses through.
  std::unique_ptr<Measure> Product(int depth) {
    std::unique_ptr<Measure> left = Term(depth);
    while (Peek('*') || Peek('/')) {
      if (++depth > kMaxLayoutDepth) Fail("a measure is nested too deep");
      const char op = text_[at_++];
      left = Operation(std::move(left), op, Term(depth));
    }
    return left;
  }

  // Operators of one rank group to the left and products bind tighter: 9 - 4 - 2 becomes (9 - 4) -
  // 2, and 1 + 2 * 3 has 2 * 3 as its right operand.
  std::unique_ptr<Measure> Sum(int depth) {
    std::unique_ptr<Measure> left = Product(depth);
    while (Peek('+') || Peek('-')) {
      if (++depth > kMaxLayoutDepth) Fail("a measure is nested too deep");
      const char op = text_[at_++];
      left = Operation(std::move(left), op, Product(depth));
    }
    return left;
  }

  static std::unique_ptr<Measure> Operation(std::unique_ptr<Measure> left, char op,
                                            std::unique_ptr<Measure> right) {
    auto made = std::make_unique<Measure>();
    made->kind = Measure::Kind::kOperator;
    made->text = std::string(1, op);
    made->arguments.push_back({{}, std::move(left)});
    made->arguments.push_back({{}, std::move(right)});
    return made;
  }

  Attribute AttributeAt() {
    Attribute attribute;
    attribute.key = Word();
    Expect(':');
    Skip();
    if (at_ >= text_.size()) Fail("expected a value");
    if (text_[at_] == '\'') {
      const std::size_t mark = at_;
      attribute.text = Quoted();
      if (!Peek(',') && !Peek(')')) {  // a quoted text inside a measure: read it as one
        at_ = mark;
        attribute.kind = Attribute::Kind::kMeasure;
        attribute.measure = Sum(0);
      }
      return attribute;
    }
    // A word stays raw only when the attribute ends right after it. In key: a + 1 the word a is
    // given back and read again as part of a measure.
    if (IsWordStart(text_[at_])) {
      const std::size_t mark = at_;
      attribute.text = Word();
      if (Peek(',') || Peek(')')) {
        attribute.kind = Attribute::Kind::kRaw;
        return attribute;
      }
      at_ = mark;
    }
    attribute.kind = Attribute::Kind::kMeasure;
    attribute.measure = Sum(0);
    return attribute;
  }

  Element ElementAt(int depth) {
    // The dialog itself is depth 0, so 64 levels may lie below it.
    if (depth > kMaxLayoutDepth)
      Fail("elements are nested deeper than " + std::to_string(kMaxLayoutDepth));
    Element element;
    element.head = Word();
    Expect('(');
    if (!Take(')')) {
      do element.attributes.push_back(AttributeAt());
      while (Take(','));
      Expect(')');
    }
    // An element ends in a semicolon or in a block of children; an empty block gives the same tree
    // as the semicolon.
    if (Take(';')) return element;
    Expect('{');
    while (!Take('}')) {
      if (at_ >= text_.size()) Fail("an element's children do not end");
      element.children.push_back(ElementAt(depth + 1));
    }
    return element;
  }

  // Held by reference, so the text must outlive the reader, as it does in ReadLayoutText.
  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

// Of two attributes with the same key, the first one is found.
const Attribute* Element::Find(const std::string& key) const {
  for (const Attribute& attribute : attributes)
    if (attribute.key == key) return &attribute;
  return nullptr;
}

std::string Element::Text(const std::string& key, const std::string& fallback) const {
  const Attribute* found = Find(key);
  // The kind decides, not whether `text` is empty: AttributeAt can leave a quoted text there in an
  // attribute that turned out to be a measure.
  return found == nullptr || found->kind == Attribute::Kind::kMeasure ? fallback : found->text;
}

// Both true and 'true' count; a missing key, a measure or another spelling such as True gives
// false.
bool Element::Flag(const std::string& key) const { return Text(key) == "true"; }

Element ReadLayoutText(const std::string& text) { return Reader(text).Layout(); }

}  // namespace verdant::widgets::layout
