/*
 * Turns qpdf's stream of content objects back into text, cut into elements, while following the
 * matrices, line width and text settings that decide where things are painted. Objects collect as
 * operands until an operator arrives; the operator acts on them and may close the pending text as
 * an element with its box. The same parser has a second mode, switched on by passing a map of
 * marks, in which painted boxes are also added to the open marked-content id and painted forms are
 * parsed recursively. The two public parse functions at the end choose the mode, and nothing
 * parsed is kept between calls.
 */
#include "host/document/content/page_elements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>

namespace verdant {
namespace {

/// A 2D affine map [a b c d e f] as content streams write it.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  /// This map applied after `inner`: "inner cm" inside a state of this CTM.
  Affine After(const Affine& inner) const {
    // Points are row vectors, so this is inner times this, and the order matters. With a CTM that
    // scales by 2 and an inner shift of (10, 0), e becomes 10 * 2 + 0 = 20: the shift is scaled
    // too.
    return {inner.a * a + inner.b * c,     inner.a * b + inner.b * d,
            inner.c * a + inner.d * c,     inner.c * b + inner.d * d,
            inner.e * a + inner.f * c + e, inner.e * b + inner.f * d + f};
  }
  void Map(double x, double y, double& outX, double& outY) const {
    outX = a * x + c * y + e;
    outY = b * x + d * y + f;
  }
  // The square root of the determinant's size is a mean scale: a = 2 and d = 8 give 4. Rotation
  // leaves it unchanged, and the absolute value keeps mirrored maps from yielding a negative root.
  double Scale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

/// Operators that paint a path, and whether they stroke it.
struct PaintOp {
  std::string_view name;
  bool strokes;
};
// "n" is listed although it paints nothing, because it ends the current path like the others;
// PaintPath treats it apart by name.
constexpr std::array<PaintOp, 10> kPaintOps{{{"S", true},
                                             {"s", true},
                                             {"f", false},
                                             {"F", false},
                                             {"f*", false},
                                             {"B", true},
                                             {"B*", true},
                                             {"b", true},
                                             {"b*", true},
                                             {"n", false}}};
constexpr std::array<std::string_view, 7> kPathOps{"m", "l", "c", "v", "y", "h", "re"};
constexpr std::array<std::string_view, 4> kShowOps{"Tj", "TJ", "'", "\""};

// Glyphs are taken as at most one em wide and spanning -0.3 .. 1.2 em, so
// a text's box is never smaller than what it paints.
constexpr double kGlyphWidthEm = 1.0;
constexpr double kDescentEm = 0.3;
constexpr double kAscentEm = 1.2;
constexpr int kClipRenderModes = 4;  // Tr 4..7 add the text to the clip

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view op) {
  return std::find(names.begin(), names.end(), op) != names.end();
}

// A missing or mistyped operand counts as 0 rather than raising an error, so damaged content still
// parses.
double Number(const QPDFObjectHandle& object) {
  QPDFObjectHandle copy = object;
  return copy.isNumber() ? copy.getNumericValue() : 0.0;
}

/// How deep forms painted inside forms are walked for marked content.
constexpr std::size_t kFormNesting = 8;

/// What a walk of marked content shares with the walks of its forms.
struct FormWalk {
  FormMarkedAreas* formAreas = nullptr;  // ids of forms with their own /StructParents
  std::vector<QPDFObjGen> open;          // the forms being walked, outermost first
};

// Holds a reference and bare pointers to what the caller passes, so all of these must outlive the
// parser. With marks null, text is estimated from its byte count and forms are not entered; with
// marks set, fonts are looked up and text is measured.
class ContentParser final : public QPDFObjectHandle::ParserCallbacks {
 public:
  explicit ContentParser(PageContent& content, MarkedAreas* marks = nullptr,
                         const FontMetricsOf* metricsOf = nullptr, FormWalk* forms = nullptr)
      : content_(content), marks_(marks), metricsOf_(metricsOf), forms_(forms) {}

  /// Content drawn inside a form starts in the form's space.
  void StartAt(const Affine& ctm) { state_.ctm = ctm; }

  void handleObject(QPDFObjectHandle object) override {
    if (object.isInlineImage()) {
      std::string data = object.getInlineImageValue();
      // Image data is copied byte for byte. The EI that follows must be set off by white space, so
      // a blank is added only when the data does not already end in one.
      Append(data);
      if (data.empty() || !std::isspace(static_cast<unsigned char>(data.back()))) Append(" ");
      return;
    }
    if (!object.isOperator()) {
      operands_.push_back(object);
      // Operands end in a blank and operators in a line feed. LastOperatorStart finds the start of
      // an operation by that line feed, so changing the layout here breaks the split between state
      // and body.
      Append(object.unparse() + " ");
      return;
    }
    const std::string op = object.getOperatorValue();
    // ID gets a single blank because the image data begins right after one white-space character.
    Append(op == "ID" ? op + " " : op + "\n");
    Handle(op);
    // Cleared only after Handle returns, since several steps of one operator, such as the two that
    // serve Do, read the same operands.
    operands_.clear();
  }

  void handleEOF() override {
    // Whatever is left closed no element. That includes a q group that lacks its Q, so its text is
    // still written out, but as trailing state.
    content_.trailingState += pending_;
    pending_.clear();
  }

 private:
  struct GState {
    Affine ctm;
    double lineWidth = 1;
  };

  void Append(const std::string& text) { pending_ += text; }

  double Operand(std::size_t index) const {
    return index < operands_.size() ? Number(operands_[index]) : 0.0;
  }

  void Handle(const std::string& op) {
    if (op == "q") {
      // Only the outermost q starts a group, so "q q ... Q Q" becomes one element, not two.
      if (depth_++ == 0) StartGroup();
      stack_.push_back(state_);
      return;
    }
    if (op == "Q") {
      // A Q without a q changes neither state nor depth; its text just stays in the pending text.
      if (!stack_.empty()) {
        state_ = stack_.back();
        stack_.pop_back();
      }
      if (depth_ > 0 && --depth_ == 0) FinishElement(group_);
      return;
    }
    if (op == "BDC" || op == "BMC") {
      // An entry is pushed even when there is no id, so that each EMC removes the entry of its own
      // opening operator.
      openMarks_.push_back(op == "BDC" ? MarkedId() : -1);
      return;
    }
    if (op == "EMC") {
      if (!openMarks_.empty()) openMarks_.pop_back();
      return;
    }
    if (op == "cm") {
      state_.ctm = state_.ctm.After(
          {Operand(0), Operand(1), Operand(2), Operand(3), Operand(4), Operand(5)});
    } else if (op == "w") {
      state_.lineWidth = Operand(0);
    } else if (op == "BT") {
      inText_ = true;
      textMatrix_ = lineMatrix_ = Affine{};
      MarkStart();
    } else if (op == "ET") {
      // Must be cleared before FinishPainting, which closes no element while a text object is
      // open. The area was already marked string by string, hence the true.
      inText_ = false;
      FinishPainting(text_, true);
      text_ = PageArea{};
    } else if (op == "Tf") {
      fontSize_ = Operand(1);
      // Font metrics matter only to measured text, so the lookup is skipped when there are no
      // marks.
      if (marks_ != nullptr) SelectFont();
    } else if (op == "Tc") {
      charSpacing_ = Operand(0);
    } else if (op == "Tw") {
      wordSpacing_ = Operand(0);
    } else if (op == "TL") {
      leading_ = Operand(0);
    } else if (op == "Tz") {
      scaling_ = Operand(0) / 100.0;
    } else if (op == "Tr") {
      if (Operand(0) >= kClipRenderModes) text_.unbounded = true;
    } else if (op == "Tm") {
      textMatrix_ =
          lineMatrix_ = {Operand(0), Operand(1), Operand(2), Operand(3), Operand(4), Operand(5)};
    } else if (op == "Td" || op == "TD") {
      // TD also sets the leading: "0 -14 TD" makes it 14, and a later T* then moves down by 14
      // again.
      if (op == "TD") leading_ = -Operand(1);
      NextLine(Operand(0), Operand(1));
    } else if (op == "T*") {
      NextLine(0, -leading_);
    } else if (OneOf(kShowOps, op)) {
      // The two quote operators go to the next line before they show their string.
      if (op != "TJ" && op != "Tj") NextLine(0, -leading_);
      ShowText();
    } else if (OneOf(kPathOps, op)) {
      // Only the first segment of a path marks the start, and it must do so before inPath_ is set,
      // because MarkStart returns early inside a path.
      if (!inPath_) MarkStart();
      inPath_ = true;
      AddPathPoints(op);
    } else if (op == "W" || op == "W*") {
      // Only noted here; the clip takes effect with the painting operator that ends the path,
      // where PaintPath reads and resets the flag.
      clipping_ = true;
    } else if (const PaintOp* paint = FindPaint(op)) {
      PaintPath(*paint);
    } else if (op == "Do") {
      MarkStart();
      FinishPainting(XObjectArea());
      // Runs after the form's box has been counted for the id open around the Do, so ids inside
      // the form add to that and do not replace it.
      if (marks_ != nullptr && forms_ != nullptr) WalkForm();
    } else if (op == "BI") {
      MarkStart();
    } else if (op == "EI") {
      FinishPainting(UnitSquare());
    } else if (op == "sh") {
      MarkStart();
      PageArea everywhere;
      everywhere.unbounded = true;
      FinishPainting(everywhere);
    }
  }

  static const PaintOp* FindPaint(std::string_view op) {
    for (const PaintOp& paint : kPaintOps) {
      if (paint.name == op) return &paint;
    }
    return nullptr;
  }

  /// The painting starts at the operator just read: the text before it is state.
  void MarkStart() {
    // Inside a group, a text object or a path the painting belongs to something already begun, so
    // the split point stays put.
    if (depth_ > 0 || inText_ || inPath_) return;
    const std::size_t lastOp = LastOperatorStart();
    stateEnd_ = lastOp;
  }

  // For "1 0 0 RG\n0 0 m\n" the search begins before the final line feed, finds the one at index 8
  // and returns 9, where "0 0 m" starts. With no earlier line feed the operation starts at 0.
  std::size_t LastOperatorStart() const {
    // The operator and its operands were appended last; operands start
    // after the previous line feed (operators end their line).
    const std::size_t before =
        pending_.size() > 1 ? pending_.rfind('\n', pending_.size() - 2) : std::string::npos;
    return before == std::string::npos ? 0 : before + 1;
  }

  void StartGroup() {
    // Set directly rather than through MarkStart, which would return because the depth has already
    // been raised.
    stateEnd_ = LastOperatorStart();
    group_ = PageArea{};
  }

  void FinishPainting(const PageArea& area, bool text = false) {
    // Marks are counted at any depth, whereas elements are closed only outside groups.
    if (!text) Mark(area);
    // Inside a group the box just widens the group's area; the outermost Q closes the element.
    if (depth_ > 0) {
      group_.Add(area);
      return;
    }
    if (inText_) return;
    FinishElement(area);
  }

  // State and body together are exactly the pending text, so joining the elements in order loses
  // nothing. stateEnd_ is an offset into that text and has to go back to 0 when the text is
  // cleared.
  void FinishElement(const PageArea& area) {
    auto element = std::make_unique<ContentElement>();
    element->state = pending_.substr(0, stateEnd_);
    element->body = pending_.substr(stateEnd_);
    element->area = area;
    content_.elements.push_back(std::move(element));
    pending_.clear();
    stateEnd_ = 0;
  }

  void AddPoint(PageArea& area, double x, double y) const {
    double px = 0, py = 0;
    state_.ctm.Map(x, y, px, py);
    area.Add(px, py);
  }

  // Points are mapped when the segment is read, so path_ is in page space. An operator without
  // operands, such as h, adds none, and an odd last operand is ignored.
  void AddPathPoints(const std::string& op) {
    if (op == "re") {
      const double x = Operand(0), y = Operand(1), w = Operand(2), h = Operand(3);
      AddPoint(path_, x, y);
      AddPoint(path_, x + w, y);
      AddPoint(path_, x, y + h);
      AddPoint(path_, x + w, y + h);
      return;
    }
    // Control points bound their curves, so every operand pair counts.
    for (std::size_t i = 0; i + 1 < operands_.size(); i += 2)
      AddPoint(path_, Operand(i), Operand(i + 1));
  }

  void PaintPath(const PaintOp& paint) {
    PageArea area = path_;
    // The margin on each side is the full line width, scaled: width 3 under a scale of 2 grows the
    // box by 6. Widths under 1, including the hairline 0, count as 1.
    if (paint.strokes) area.Grow(std::max(state_.lineWidth, 1.0) * state_.ctm.Scale());
    const bool clipped = clipping_;
    path_ = PageArea{};
    inPath_ = false;
    clipping_ = false;
    if (paint.name == "n") {
      // A clip without paint is state for what follows.
      if (depth_ == 0 && !inText_) stateEnd_ = pending_.size();
      return;
    }
    // A clip painted along with its path must not be dropped with it.
    if (clipped) area.unbounded = true;
    FinishPainting(area);
  }

  // Images fill the unit square of the current space. Under "200 0 0 100 50 60 cm" the box runs
  // from (50, 60) to (250, 160).
  PageArea UnitSquare() const {
    PageArea area;
    AddPoint(area, 0, 0);
    AddPoint(area, 1, 0);
    AddPoint(area, 0, 1);
    AddPoint(area, 1, 1);
    return area;
  }

  /// The XObject the "Do" just read paints; null when the name leads nowhere.
  QPDFObjectHandle NamedXObject() {
    if (operands_.empty() || !operands_.back().isName() || !content_.resources.isDictionary())
      return QPDFObjectHandle::newNull();
    QPDFObjectHandle xobjects = content_.resources.getKey("/XObject");
    if (!xobjects.isDictionary()) return QPDFObjectHandle::newNull();
    QPDFObjectHandle xobject = xobjects.getKey(operands_.back().getName());
    return xobject.isStream() ? xobject : QPDFObjectHandle::newNull();
  }

  static std::string SubtypeOf(QPDFObjectHandle xobject) {
    QPDFObjectHandle subtype = xobject.getDict().getKey("/Subtype");
    return subtype.isName() ? subtype.getName() : std::string();
  }

  /// Where a form's own space lies on the page: its matrix in the CTM.
  Affine FormToPage(QPDFObjectHandle dict) {
    Affine matrix;
    QPDFObjectHandle m = dict.getKey("/Matrix");
    if (m.isMatrix()) {
      const QPDFObjectHandle::Matrix v = m.getArrayAsMatrix();
      matrix = {v.a, v.b, v.c, v.d, v.e, v.f};
    }
    // The form's matrix is applied first and the CTM second. A form without a usable matrix keeps
    // the identity.
    return state_.ctm.After(matrix);
  }

  /// Walks the marked content inside the form the "Do" just read paints.
  /// A form inside itself, or nested past the bound, is counted by its box
  /// alone.
  void WalkForm() {
    QPDFObjectHandle form = NamedXObject();
    if (form.isNull() || SubtypeOf(form) != "/Form") return;
    const QPDFObjGen id = form.getObjGen();
    // The list is shared by all nested parsers of one walk. It holds the forms on the current path
    // only, so a form painted twice in a row is walked twice, while one that reaches itself is
    // stopped.
    std::vector<QPDFObjGen>& open = forms_->open;
    if (open.size() >= kFormNesting || std::find(open.begin(), open.end(), id) != open.end())
      return;
    QPDFObjectHandle dict = form.getDict();
    MarkedAreas* target = marks_;
    if (dict.getKey("/StructParents").isInteger()) {
      if (forms_->formAreas == nullptr) return;
      // The reference stays valid while nested walks add entries, because std::map does not move
      // its elements. The check against open forms also keeps a nested walk from erasing this
      // entry.
      target = &(*forms_->formAreas)[id];
    }
    // The inner parser needs somewhere to put its elements, but they are dropped on return; only
    // the marks written to the target remain.
    PageContent inside;
    // A form without its own resources resolves names through those of the content that paints it.
    inside.resources =
        dict.getKey("/Resources").isDictionary() ? dict.getKey("/Resources") : content_.resources;
    ContentParser parser(inside, target, metricsOf_, forms_);
    parser.StartAt(FormToPage(dict));
    open.push_back(id);
    try {
      QPDFObjectHandle::parseContentStream(form, &parser);
    } catch (...) {
      // The list outlives this call, so the form is taken off before the exception travels on.
      open.pop_back();
      throw;
    }
    open.pop_back();
    // Drops the entry made above when the form marked nothing, so the result lists only forms with
    // painted ids.
    if (target != marks_ && target->empty()) forms_->formAreas->erase(id);
  }

  PageArea XObjectArea() {
    PageArea area;
    // The answer for anything unresolved: unbounded but still empty, so it limits nothing and adds
    // no rectangle to a mark.
    area.unbounded = true;
    QPDFObjectHandle xobject = NamedXObject();
    if (xobject.isNull()) return area;
    QPDFObjectHandle dict = xobject.getDict();
    const std::string subtype = SubtypeOf(xobject);
    if (subtype == "/Image") return UnitSquare();
    QPDFObjectHandle bbox = dict.getKey("/BBox");
    if (subtype != "/Form" || !bbox.isRectangle()) return area;
    const QPDFObjectHandle::Rectangle box = bbox.getArrayAsRectangle();
    // All four corners are mapped, because under a rotation two opposite corners alone would not
    // span the box.
    const Affine map = FormToPage(dict);
    PageArea mapped;
    for (const auto& [x, y] : {std::pair{box.llx, box.lly}, std::pair{box.urx, box.lly},
                               std::pair{box.llx, box.ury}, std::pair{box.urx, box.ury}}) {
      double px = 0, py = 0;
      map.Map(x, y, px, py);
      mapped.Add(px, py);
    }
    return mapped;
  }

  void NextLine(double tx, double ty) {
    // Moves from the start of the current line, not from where the last string ended, and then
    // restarts the text position there.
    lineMatrix_ = lineMatrix_.After({1, 0, 0, 1, tx, ty});
    textMatrix_ = lineMatrix_;
  }

  void ShowText() {
    if (marks_ != nullptr) return ShowMeasuredText();
    std::size_t bytes = 0;
    for (QPDFObjectHandle operand : operands_) {
      if (operand.isString()) bytes += operand.getStringValue().size();
      if (operand.isArray()) {
        for (QPDFObjectHandle item : operand.getArrayAsVector())
          if (item.isString()) bytes += item.getStringValue().size();
      }
    }
    // Ten bytes at size 12 give a width of 120 and a height from -3.6 to 14.4. Horizontal scaling
    // below 100% does not narrow the estimate.
    const double width =
        static_cast<double>(bytes) * fontSize_ * kGlyphWidthEm * std::max(std::abs(scaling_), 1.0);
    AddTextBox(width, -kDescentEm * std::abs(fontSize_), kAscentEm * std::abs(fontSize_));
    textMatrix_ = textMatrix_.After({1, 0, 0, 1, width, 0});
  }

  /// Adds the box of text `width` wide at the text position to the text's area.
  void AddTextBox(double width, double low, double high) {
    PageArea box;
    const Affine toPage = state_.ctm.After(textMatrix_);
    for (const auto& [x, y] : {std::pair{0.0, low}, std::pair{width, low}, std::pair{0.0, high},
                               std::pair{width, high}}) {
      double px = 0, py = 0;
      toPage.Map(x, y, px, py);
      box.Add(px, py);
    }
    text_.Add(box);
    // Marked here, for each string, since marked content may open and close several times within
    // one text object.
    Mark(box);
  }

  /// Shows text glyph by glyph with the font's widths, as marked areas need.
  void ShowMeasuredText() {
    const double size = fontSize_ / 1000.0;
    const auto show = [&](const std::string& bytes) {
      const std::size_t step = font_.twoByteCodes ? 2 : 1;
      double width = 0;
      // With two-byte codes an odd last byte is ignored, as the bound keeps i + 1 inside the
      // string.
      for (std::size_t i = 0; i + step <= bytes.size(); i += step) {
        unsigned code = static_cast<unsigned char>(bytes[i]);
        if (step == 2) code = code << 8 | static_cast<unsigned char>(bytes[i + 1]);
        const double glyph = font_.width ? font_.width(code) : kGlyphWidthEm * 1000;
        // A glyph 500 wide at size 12 with character spacing 1 advances 500 * 0.012 + 1 = 7,
        // before scaling. Word spacing applies to the one-byte code 32 only.
        width += (glyph * size + charSpacing_ + (step == 1 && code == ' ' ? wordSpacing_ : 0)) *
                 scaling_;
      }
      if (width != 0) AddTextBox(width, font_.descent * size, font_.ascent * size);
      textMatrix_ = textMatrix_.After({1, 0, 0, 1, width, 0});
    };
    for (QPDFObjectHandle operand : operands_) {
      if (operand.isString()) show(operand.getStringValue());
      if (!operand.isArray()) continue;
      for (QPDFObjectHandle item : operand.getArrayAsVector()) {
        if (item.isString()) show(item.getStringValue());
        // Numbers in a TJ array are thousandths of the font size and are subtracted: -250 at size
        // 12 moves the next string 3 to the right.
        if (item.isNumber())
          textMatrix_ =
              textMatrix_.After({1, 0, 0, 1, -item.getNumericValue() * size * scaling_, 0});
      }
    }
  }

  void SelectFont() {
    // Reset first, so a font that cannot be found falls back to default metrics rather than
    // keeping those of the previous font.
    font_ = FontMetrics{};
    if (operands_.empty() || !operands_[0].isName() || !content_.resources.isDictionary()) return;
    QPDFObjectHandle fonts = content_.resources.getKey("/Font");
    if (!fonts.isDictionary()) return;
    QPDFObjectHandle font = fonts.getKey(operands_[0].getName());
    if (font.isDictionary() && metricsOf_ != nullptr && *metricsOf_) font_ = (*metricsOf_)(font);
  }

  /// The id a BDC just read opens, or -1.
  std::int32_t MarkedId() const {
    if (operands_.size() < 2) return -1;
    QPDFObjectHandle properties = operands_[1];
    // The operand is either the property list itself or a name to look up in the resources; a name
    // that leads nowhere ends as -1 below.
    if (properties.isName() && content_.resources.isDictionary()) {
      QPDFObjectHandle named = content_.resources.getKey("/Properties");
      properties = named.isDictionary() ? named.getKey(properties.getName()) : named;
    }
    if (!properties.isDictionary()) return -1;
    QPDFObjectHandle id = properties.getKey("/MCID");
    return id.isInteger() ? static_cast<std::int32_t>(id.getIntValue()) : -1;
  }

  /// Counts what was painted for the innermost open marked-content id.
  void Mark(const PageArea& area) {
    if (marks_ == nullptr || area.empty) return;
    for (auto it = openMarks_.rbegin(); it != openMarks_.rend(); ++it) {
      // Content without an id passes its painting outwards: inside id 3, an inner BMC still counts
      // for 3.
      if (*it < 0) continue;
      PageArea painted = area;
      painted.unbounded = false;  // a shading or unknown form counts by what is known of it
      (*marks_)[*it].Add(painted);
      return;
    }
  }

  PageContent& content_;
  MarkedAreas* marks_;
  const FontMetricsOf* metricsOf_;
  FormWalk* forms_;
  FontMetrics font_;
  std::vector<std::int32_t> openMarks_;  // ids of open marked content, -1 for none
  double charSpacing_ = 0, wordSpacing_ = 0;
  std::vector<QPDFObjectHandle> operands_;
  std::string pending_;       // text since the last element
  std::size_t stateEnd_ = 0;  // where the painting part of pending_ starts
  GState state_;
  std::vector<GState> stack_;
  int depth_ = 0;
  PageArea group_;
  PageArea path_;
  bool inPath_ = false;
  bool clipping_ = false;
  bool inText_ = false;
  PageArea text_;
  Affine textMatrix_, lineMatrix_;
  double fontSize_ = 0, leading_ = 0, scaling_ = 1;
};

}  // namespace

void PageArea::Add(double x, double y) {
  // The first point sets all four sides; otherwise the initial zeros would stretch the box to the
  // origin.
  if (empty) {
    left = right = x;
    bottom = top = y;
    empty = false;
    return;
  }
  left = std::min(left, x);
  right = std::max(right, x);
  bottom = std::min(bottom, y);
  top = std::max(top, y);
}

void PageArea::Add(const PageArea& other) {
  // Joined before the empty check, because an area of unknown extent may have no rectangle and the
  // flag must still be carried over.
  unbounded = unbounded || other.unbounded;
  if (other.empty) return;
  Add(other.left, other.bottom);
  Add(other.right, other.top);
}

void PageArea::Grow(double margin) {
  if (empty) return;
  left -= margin;
  bottom -= margin;
  right += margin;
  top += margin;
}

// Each element's state comes right before its body, so after an element is taken out its state can
// be kept by moving it to what follows.
std::string PageContent::Text() const {
  std::string text;
  for (const auto& element : elements) text += element->state + element->body;
  return text + trailingState;
}

std::unique_ptr<PageContent> ParsePageContent(QPDFObjectHandle contents, QPDFObjectHandle resources,
                                              std::string source) {
  auto content = std::make_unique<PageContent>();
  content->resources = resources;
  content->source = std::move(source);
  // Null contents give a valid result with no elements and empty text.
  if (contents.isNull()) return content;
  ContentParser parser(*content);
  QPDFObjectHandle::parseContentStream(contents, &parser);
  return content;
}

MarkedAreas ParseMarkedContentAreas(QPDFObjectHandle contents, QPDFObjectHandle resources,
                                    const FontMetricsOf& metricsOf, FormMarkedAreas* formAreas) {
  MarkedAreas marks;
  if (contents.isNull()) return marks;
  // Serves only to hand the resources to the parser, which refers to it throughout the parse.
  PageContent content;
  content.resources = resources;
  FormWalk forms{formAreas, {}};
  ContentParser parser(content, &marks, &metricsOf, &forms);
  QPDFObjectHandle::parseContentStream(contents, &parser);
  return marks;
}

}  // namespace verdant
