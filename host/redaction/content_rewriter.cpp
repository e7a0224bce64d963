/*
 * Parses a content stream operator by operator and writes a new one in which what the page's areas
 * cover is left out or replaced. RewriteContent hands a Rewriter to the parser, which feeds
 * handleObject with operands and operators in turn. Operator then follows the state and appends
 * text to a list of pieces, and Finish joins them once parsing has ended. A form drawn over an
 * area goes back into RewriteContent with its caller's state, so the two recurse over one shared
 * PageWork. Fonts, shadings and forms that cannot be handled end the work with a Refusal.
 */
#include "host/redaction/content_rewriter.h"

#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QUtil.hh>

#include <cmath>
#include <cstdio>
#include <optional>
#include <variant>
#include <vector>

#include "host/redaction/image_scrubber.h"
#include "host/redaction/refusal.h"

namespace verdant::redaction {

namespace {

// A glyph goes when this share of its box lies under an area.
constexpr double kGlyphShare = 0.15;
// A glyph without width is given this box, in text space per unit size.
constexpr double kNarrowGlyph = 0.15;
// RewriteForm refuses once this many forms are open, so 24 may nest and the 25th is refused. This
// bounds the recursion through RewriteContent.
constexpr int kDeepestForm = 24;
// Operators between two questions to PageWork::cancelled. Each Rewriter counts for itself,
// starting at 0 for every form.
constexpr int kCancelEvery = 2048;
// Far beyond any page, in points: the outside of the areas' clip.
constexpr double kFarAway = 1e5;

// scale is the Tz operand divided by 100. metrics points into PageWork::fonts or into owned_ of
// the Rewriter that read the font. fontName keeps its leading slash, because ZeroSized writes it
// out as it stands.
struct TextState {
  std::string fontName;
  const FontMetrics* metrics = nullptr;
  double size = 0, charSpace = 0, wordSpace = 0, scale = 1, leading = 0, rise = 0;
};

// What q saves and Q restores. The text matrices are not part of it: they live in tm_ and tlm_,
// which both operators leave alone.
struct GraphicState {
  Matrix ctm;
  TextState text;
  double lineWidth = 1;
};

}  // namespace

// Stands outside the unnamed namespace because the header declares it, while the state it wraps
// stays private to this source.
struct StartState {
  GraphicState state;
};

namespace {

std::string Number(double value) {
  if (std::abs(value) < 5e-7) return "0";
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  std::string text = buffer;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

double Num(QPDFObjectHandle value) { return value.isNumber() ? value.getNumericValue() : 0; }

// text holds the operators themselves, so that a subpath that stays can be written back with its
// curves; points serves only to test and to bound it.
struct Subpath {
  std::string text;
  std::vector<Point> points;  // user space
};

// An open marked-content sequence. removed is set when a glyph goes while it is open, in this
// stream or in a form drawn from it, and EndMarked acts on it.
struct MarkedContent {
  std::size_t piece;  // index of its BDC in the output; npos for BMC
  QPDFObjectHandle tag;
  QPDFObjectHandle properties;  // resolved dictionary or null
  bool named = false;
  bool removed = false;
};

// Pieces are only appended, or replaced in place by EndMarked, since MarkedContent holds indices
// into them. Inserting or erasing one would make a later EMC overwrite the wrong operator.
class Rewriter : public QPDFObjectHandle::ParserCallbacks {
 public:
  Rewriter(PageWork& work, QPDFObjectHandle resources, const Matrix& ctm, bool page,
           const StartState* start)
      : work_(work), resources_(resources), page_(page) {
    // The matrix is set after the inherited state, because a form's ctm already includes its own
    // /Matrix. The state pushed here is a floor under the stack: Q stops at size 1 and Finish
    // counts from index 1.
    if (start) state_ = start->state;
    state_.ctm = ctm;
    stack_.push_back(state_);
  }

  void handleObject(QPDFObjectHandle object, size_t, size_t) override {
    if (!object.isOperator()) {
      operands_.push_back(object);
      return;
    }
    if (++count_ % kCancelEvery == 0 && work_.cancelled && work_.cancelled()) throw Cancelled{};
    Operator(object.getOperatorValue());
    // Operands belong to one operator only. What a later operator needs, such as the dictionary in
    // front of ID, must have been copied by now.
    operands_.clear();
  }
  void handleEOF() override {}

  RewrittenContent Finish() {
    // Closes what the stream left open, so that content placed after it starts clean: a path, a
    // text object, then one Q for each unmatched q. Two of those leave a stack of size 3 and give
    // two Qs.
    if (!path_.empty()) FlushPathVerbatim();
    if (inText_) Emit("ET\n");
    for (std::size_t i = 1; i < stack_.size(); ++i) Emit("Q\n");
    // Objects replaced wherever they were drawn leave the resources, so
    // that nothing keeps their old data.
    if (!newResources_.isNull()) {
      // A name in replacedNames_ means that AddResource has already copied the /XObject group, so
      // removeKey changes the copy and not the shared dictionary. A name drawn once clear of the
      // areas and once over them is in both sets and stays.
      QPDFObjectHandle xobjects = newResources_.getKey("/XObject");
      for (const std::string& name : replacedNames_) {
        if (!keptNames_.count(name) && xobjects.isDictionary()) xobjects.removeKey(name);
      }
    }
    RewrittenContent result;
    for (const std::string& piece : pieces_) result.content += piece;
    result.changed = changed_;
    result.removedText = removedText_;
    result.resources = newResources_.isNull() ? resources_ : newResources_;
    return result;
  }

 private:
  void Emit(std::string text) { pieces_.push_back(std::move(text)); }

  std::string Verbatim(const std::string& op) {
    std::string text;
    for (QPDFObjectHandle operand : operands_) text += operand.unparse() + " ";
    return text + op + "\n";
  }

  // Looks in the resources the stream came with, not in newResources_, because the operators being
  // read know only the old names. A missing entry or a wrong type gives null.
  QPDFObjectHandle Resource(const char* kind, QPDFObjectHandle name) {
    if (!name.isName() || !resources_.isDictionary()) return QPDFObjectHandle::newNull();
    QPDFObjectHandle group = resources_.getKey(kind);
    return group.isDictionary() ? group.getKey(name.getName()) : QPDFObjectHandle::newNull();
  }

  /// A new resource of the copy of the resources, under a name of its own.
  std::string AddResource(const char* kind, QPDFObjectHandle object) {
    // The first call copies the top dictionary. That copy is shallow and still shares its groups
    // with the original, so the group is copied too before a key is added; otherwise other users
    // of the resources would see the new entry.
    if (newResources_.isNull()) {
      newResources_ =
          resources_.isDictionary() ? resources_.shallowCopy() : QPDFObjectHandle::newDictionary();
    }
    QPDFObjectHandle group = newResources_.getKey(kind);
    group = group.isDictionary() ? group.shallowCopy() : QPDFObjectHandle::newDictionary();
    newResources_.replaceKey(kind, group);
    std::string name;
    for (int n = 1;; ++n) {
      name = "/RdX" + std::to_string(n);
      if (!group.hasKey(name)) break;
    }
    group.replaceKey(name, object);
    changed_ = true;
    return name;
  }

  const FontMetrics* MetricsOf(QPDFObjectHandle font) {
    if (!font.isDictionary()) return nullptr;
    // Indirect fonts are cached by object number, so one used by many forms is read once. The
    // pointers that states hold stay valid as more fonts arrive, since the map and owned_ store
    // unique_ptrs whose targets do not move.
    const QPDFObjGen key = font.getObjGen();
    if (key.getObj() == 0) {
      // A direct font dictionary: read each time, rarely seen.
      owned_.push_back(std::make_unique<FontMetrics>(font));
      return owned_.back().get();
    }
    auto& entry = work_.fonts[key];
    if (!entry) entry = std::make_unique<FontMetrics>(font);
    return entry.get();
  }

  // Branches that only update the state fall through to the last line, which writes the operator
  // as it came. Branches that write their own output, or hold it back, return first. An operator
  // with the wrong number of operands passes by the branches that check for it and is copied.
  void Operator(const std::string& op) {
    // A path ends with its painting operator; anything else first writes
    // out a path left open, where it stood.
    if (!path_.empty() && !IsPathOperator(op) && !IsPaintOperator(op) && op != "W" && op != "W*") {
      FlushPathVerbatim();
    }
    if (op == "q") {
      stack_.push_back(state_);
    } else if (op == "Q") {
      if (stack_.size() <= 1) return;  // unbalanced: a Q would undo our own q
      state_ = stack_.back();
      stack_.pop_back();
    } else if (op == "cm" && operands_.size() == 6) {
      // The new matrix applies first and the old one after it: under a ctm that doubles lengths, a
      // cm that moves by 10 shifts the drawing by 20 on the page.
      state_.ctm = Matrix{Num(operands_[0]), Num(operands_[1]), Num(operands_[2]),
                          Num(operands_[3]), Num(operands_[4]), Num(operands_[5])}
                       .Then(state_.ctm);
    } else if (op == "w" && operands_.size() == 1) {
      state_.lineWidth = Num(operands_[0]);
    } else if (op == "gs" && operands_.size() == 1) {
      GraphicsStateParameters(Resource("/ExtGState", operands_[0]));
    } else if (IsPathOperator(op)) {
      PathOperator(op);
      return;
    } else if (op == "W" || op == "W*") {
      // A clip takes effect only with the operator that ends the path, so it waits here until the
      // path is written.
      clip_ = op;
      return;
    } else if (IsPaintOperator(op)) {
      PaintPath(op);
      return;
    } else if (TextOperator(op)) {
      return;
    } else if (op == "Do" && operands_.size() == 1) {
      DrawXObject();
      return;
    } else if (op == "BI") {
      return;  // written whole at EI
    } else if (op == "ID") {
      inlineDict_ = QPDFObjectHandle::newDictionary();
      // Keys and values arrive as one flat list. Their text is kept as well, so that an image that
      // stays can be written with its entries as they came.
      for (std::size_t i = 0; i + 1 < operands_.size(); i += 2) {
        if (operands_[i].isName()) inlineDict_.replaceKey(operands_[i].getName(), operands_[i + 1]);
      }
      inlineDictText_ = Verbatim("ID");
      return;
    } else if (op == "EI") {
      InlineImage();
      return;
    } else if (op == "sh" && operands_.size() == 1) {
      Shading();
      return;
    } else if (op == "BDC" || op == "BMC") {
      BeginMarked(op);
      return;
    } else if (op == "EMC") {
      EndMarked();
      return;
    }
    Emit(Verbatim(op));
  }

  void GraphicsStateParameters(QPDFObjectHandle parameters) {
    // Only the entries that this class follows are read, line width and font; Operator still
    // writes the gs itself.
    if (!parameters.isDictionary()) return;
    if (parameters.getKey("/LW").isNumber()) state_.lineWidth = Num(parameters.getKey("/LW"));
    QPDFObjectHandle font = parameters.getKey("/Font");
    if (font.isArray() && font.getArrayNItems() == 2) {
      state_.text.fontName.clear();  // no resource name: a size-0 rewrite is refused
      state_.text.metrics = MetricsOf(font.getArrayItem(0));
      state_.text.size = Num(font.getArrayItem(1));
    }
  }

  // ---- paths ----

  static bool IsPathOperator(const std::string& op) {
    return op == "m" || op == "l" || op == "c" || op == "v" || op == "y" || op == "h" || op == "re";
  }
  static bool IsPaintOperator(const std::string& op) {
    return op == "S" || op == "s" || op == "f" || op == "F" || op == "f*" || op == "B" ||
           op == "B*" || op == "b" || op == "b*" || op == "n";
  }

  void PathOperator(const std::string& op) {
    // A subpath starts at m and re, and at whatever comes first in an empty path, so back() below
    // is always valid. Segments that follow an h without a new m join the same subpath.
    if (op == "m" || op == "re" || path_.empty()) path_.emplace_back();
    Subpath& current = path_.back();
    current.text += Verbatim(op);
    if (op == "re" && operands_.size() == 4) {
      const double x = Num(operands_[0]), y = Num(operands_[1]);
      const double w = Num(operands_[2]), h = Num(operands_[3]);
      current.points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
      return;
    }
    // Control points are taken like end points, so a c adds three points. An h repeats the first
    // point, which makes the closing edge part of the outline.
    for (std::size_t i = 0; i + 1 < operands_.size(); i += 2) {
      current.points.push_back({Num(operands_[i]), Num(operands_[i + 1])});
    }
    if (op == "h" && !current.points.empty()) current.points.push_back(current.points.front());
  }

  /// True when a subpath's outline (its control polygon) comes within
  /// `margin` of an area.
  bool Reaches(const Subpath& subpath, double margin) {
    std::vector<Point> page;
    for (const Point p : subpath.points) page.push_back(state_.ctm.Apply(p));
    // A lone point becomes a segment of length zero, so that the loop below tests it too.
    if (page.size() == 1) page.push_back(page.front());
    for (std::size_t i = 0; i + 1 < page.size(); ++i) {
      if (work_.areas.NearSegment(page[i], page[i + 1], margin)) return true;
    }
    return false;
  }

  static std::string BoundingRect(const Subpath& subpath) {
    if (subpath.points.empty()) return "";
    const Box box = BoundsOf(subpath.points);
    return Number(box.left) + " " + Number(box.bottom) + " " + Number(box.right - box.left) + " " +
           Number(box.top - box.bottom) + " re\n";
  }

  void PaintPath(const std::string& op) {
    const bool stroked =
        op == "S" || op == "s" || op == "B" || op == "B*" || op == "b" || op == "b*";
    const bool painted = op != "n";
    // A stroke paints half its width on each side of the outline. A width of 2 under a matrix that
    // triples lengths gives a margin of 3 in page units.
    const double margin = stroked ? std::abs(state_.lineWidth) / 2 * state_.ctm.Scale() : 0;
    std::string kept, clipPath;
    bool touched = false;
    for (const Subpath& subpath : path_) {
      const bool reaches = Reaches(subpath, margin);
      if (painted && !reaches) kept += subpath.text;
      // Line width does not widen a clip, so it is judged without the margin. A subpath can thus
      // be dropped from the painting and still clip in its exact shape.
      if (!clip_.empty()) clipPath += Reaches(subpath, 0) ? BoundingRect(subpath) : subpath.text;
      touched = touched || reaches;
    }
    if (!touched) {
      FlushPathVerbatim(op);
      return;
    }
    changed_ = true;
    // Painting comes before the clip, because W limits only what follows the painting operator.
    // The clip then needs a path of its own, ended by n.
    if (!kept.empty()) Emit(kept + op + "\n");
    if (!clip_.empty())
      Emit((clipPath.empty() ? std::string("0 0 0 0 re\n") : clipPath) + clip_ + " n\n");
    path_.clear();
    clip_.clear();
  }

  void FlushPathVerbatim(const std::string& op = "") {
    std::string text;
    for (const Subpath& subpath : path_) text += subpath.text;
    // The clip operator has to stand between the last segment and the painting operator.
    if (!clip_.empty()) text += clip_ + "\n";
    if (!op.empty()) text += op + "\n";
    Emit(text);
    path_.clear();
    clip_.clear();
  }

  // ---- text ----

  bool TextOperator(const std::string& op) {
    // Returns true once the operator has been written, here or by Show, and false when Operator
    // should go on looking. State and matrices must be up to date before Show is called, as it
    // places the glyphs by them.
    TextState& t = state_.text;
    if (op == "BT") {
      tm_ = tlm_ = Matrix{};
      inText_ = true;
    } else if (op == "ET") {
      inText_ = false;
    } else if (op == "Tf" && operands_.size() == 2) {
      t.fontName = operands_[0].isName() ? operands_[0].getName() : "";
      t.metrics = MetricsOf(Resource("/Font", operands_[0]));
      t.size = Num(operands_[1]);
    } else if (op == "Tc" && operands_.size() == 1) {
      t.charSpace = Num(operands_[0]);
    } else if (op == "Tw" && operands_.size() == 1) {
      t.wordSpace = Num(operands_[0]);
    } else if (op == "Tz" && operands_.size() == 1) {
      t.scale = Num(operands_[0]) / 100;
    } else if (op == "TL" && operands_.size() == 1) {
      t.leading = Num(operands_[0]);
    } else if (op == "Ts" && operands_.size() == 1) {
      t.rise = Num(operands_[0]);
    } else if ((op == "Td" || op == "TD") && operands_.size() == 2) {
      // Both operators move from the start of the line and not from the pen, so they build on tlm_
      // and set tm_ to it. With TD, operands 0 and -14 also set a leading of 14.
      if (op == "TD") t.leading = -Num(operands_[1]);
      tlm_ = Matrix{1, 0, 0, 1, Num(operands_[0]), Num(operands_[1])}.Then(tlm_);
      tm_ = tlm_;
    } else if (op == "Tm" && operands_.size() == 6) {
      tlm_ = tm_ = Matrix{Num(operands_[0]), Num(operands_[1]), Num(operands_[2]),
                          Num(operands_[3]), Num(operands_[4]), Num(operands_[5])};
    } else if (op == "T*") {
      NextLine();
    } else if (op == "Tj" && operands_.size() == 1) {
      Show({operands_[0]}, "", op);
      return true;
    } else if (op == "TJ" && operands_.size() == 1 && operands_[0].isArray()) {
      Show(operands_[0].getArrayAsVector(), "", op);
      return true;
    } else if (op == "'" && operands_.size() == 1) {
      NextLine();
      // A TJ does not move to the next line as this operator does, so a rewrite needs the move
      // written in front. When no glyph goes, the operator is copied and the prefix stays unused.
      Show({operands_[0]}, "T*\n", op);
      return true;
    } else if (op == "\"" && operands_.size() == 3) {
      t.wordSpace = Num(operands_[0]);
      t.charSpace = Num(operands_[1]);
      NextLine();
      Show({operands_[2]}, Number(t.wordSpace) + " Tw " + Number(t.charSpace) + " Tc T*\n", op);
      return true;
    } else {
      return false;
    }
    Emit(Verbatim(op));
    return true;
  }

  void NextLine() {
    tlm_ = Matrix{1, 0, 0, 1, 0, -state_.text.leading}.Then(tlm_);
    tm_ = tlm_;
  }

  using Item = std::variant<std::string, double>;

  /// Shows strings and adjustments; rewrites them as one TJ when a glyph
  /// goes. `prefix` stands for what a ' or " did before showing.
  void Show(const std::vector<QPDFObjectHandle>& items, const std::string& prefix,
            const std::string& op) {
    const TextState& t = state_.text;
    // Without metrics the place of the glyphs is unknown, so showing such text is refused wherever
    // it stands. The test is here and not at Tf, so a font that is selected but never shown does
    // not refuse.
    if (t.metrics == nullptr) throw Refusal("text is shown without a font");
    if (!t.metrics->why().empty()) throw Refusal(t.metrics->why());
    const bool sized = t.size != 0;
    // Horizontal scaling stretches x only, and the rise lifts the glyphs without moving the pen.
    const Matrix sizing{t.size * t.scale, 0, 0, t.size, 0, t.rise};
    std::vector<Item> out;
    bool removed = false;
    // What removed glyphs owe the pen: thousandths of the size as a TJ
    // adjustment, or for text of size 0 the advance itself.
    double pending = 0;
    const auto flushPending = [&] {
      if (pending != 0) out.emplace_back(pending);
      pending = 0;
    };
    for (QPDFObjectHandle item : items) {
      if (item.isNumber()) {
        const double n = item.getNumericValue();
        tm_ = Matrix{1, 0, 0, 1, -n / 1000 * t.size * t.scale, 0}.Then(tm_);
        // The number merges with the gap of a removed neighbour into one adjustment. At size 0 it
        // moves nothing and is dropped.
        if (sized) pending += n;
        continue;
      }
      if (!item.isString()) continue;
      std::string kept;
      for (const GlyphCode& glyph : t.metrics->Split(item.getStringValue())) {
        if (!glyph.width) throw Refusal("a glyph of a font has no width");
        const double w = *glyph.width;
        const Matrix trm = sizing.Then(tm_).Then(state_.ctm);
        const Polygon box = w > 0 ? RectUnder(0, t.metrics->descent(), w, t.metrics->ascent(), trm)
                                  : RectUnder(-kNarrowGlyph, t.metrics->descent(), kNarrowGlyph,
                                              t.metrics->ascent(), trm);
        // The pen's move before horizontal scaling. The scale is applied to tm_ below, and a TJ
        // adjustment is scaled when it is shown, so having it in here would count it twice.
        const double advance = w * t.size + t.charSpace + (glyph.isSpace ? t.wordSpace : 0);
        if (work_.areas.CoversPart(box, kGlyphShare)) {
          removed = true;
          if (!kept.empty()) out.emplace_back(std::move(kept));
          kept.clear();
          // A TJ number moves the pen back, hence the minus. With size 10 and no spacing, removing
          // B of width 0.5 from "ABC" owes an advance of 5, which is -500, and gives [<41> -500
          // <43>] TJ: C stays where it was.
          pending += sized ? -advance * 1000 / t.size : advance;
        } else {
          if (kept.empty()) flushPending();
          kept += glyph.bytes;
        }
        tm_ = Matrix{1, 0, 0, 1, advance * t.scale, 0}.Then(tm_);
      }
      if (!kept.empty()) out.emplace_back(std::move(kept));
    }
    // A gap at the end is written as well, since the next showing operator goes on from the pen.
    flushPending();
    if (!removed) {
      Emit(Verbatim(op));
      return;
    }
    changed_ = true;
    removedText_ = true;
    // A replacement text at any level may spell out the removed glyphs, so all open sequences are
    // marked and not just the innermost.
    for (MarkedContent& marked : marked_) marked.removed = true;
    Emit(prefix + (sized ? Adjusted(out) : ZeroSized(out, t.fontName)));
  }

  static std::string Adjusted(const std::vector<Item>& out) {
    std::string text = "[";
    for (const Item& item : out) {
      if (const auto* s = std::get_if<std::string>(&item)) {
        text += "<" + QUtil::hex_encode(*s) + ">";
      } else {
        text += " " + Number(std::get<double>(item)) + " ";
      }
    }
    return text + "] TJ\n";
  }

  /// Text of size 0 does not move by adjustments: the pen is moved at size 1.
  static std::string ZeroSized(const std::vector<Item>& out, const std::string& fontName) {
    std::string text;
    for (const Item& item : out) {
      if (const auto* s = std::get_if<std::string>(&item)) {
        text += "<" + QUtil::hex_encode(*s) + "> Tj\n";
      } else {
        if (fontName.empty()) throw Refusal("removed text of size 0 has no font name");
        // With size 0 and a character spacing of 2, a removed glyph leaves an item of 2 and gives
        // [-2000] TJ, which moves by 2 at size 1. The size then returns to 0 for the strings that
        // follow.
        text += fontName + " 1 Tf [" + Number(-std::get<double>(item) * 1000) + "] TJ " + fontName +
                " 0 Tf\n";
      }
    }
    return text;
  }

  // ---- marked content ----

  void BeginMarked(const std::string& op) {
    // The index is taken before the Emit below, so it names the piece which that call appends.
    MarkedContent marked{pieces_.size(),
                         operands_.empty() ? QPDFObjectHandle::newNull() : operands_[0],
                         QPDFObjectHandle::newNull()};
    if (op == "BDC" && operands_.size() == 2) {
      marked.named = operands_[1].isName();
      marked.properties = marked.named ? Resource("/Properties", operands_[1]) : operands_[1];
    }
    marked_.push_back(marked);
    Emit(Verbatim(op));
  }

  void EndMarked() {
    Emit("EMC\n");
    if (marked_.empty()) return;
    MarkedContent marked = marked_.back();
    marked_.pop_back();
    // Only now is it known whether text inside was removed, so the BDC written earlier is replaced
    // at its index.
    if (!marked.removed || !marked.properties.isDictionary()) return;
    QPDFObjectHandle properties = marked.properties;
    // MCIDs are numbered for each content stream, so those met in a form must not mix with the
    // page's.
    if (page_ && properties.getKey("/MCID").isInteger()) {
      work_.removedMarkedContent.insert(properties.getKey("/MCID").getIntValueAsInt());
    }
    if (!properties.hasKey("/ActualText") && !properties.hasKey("/Alt") &&
        !properties.hasKey("/E")) {
      return;
    }
    QPDFObjectHandle stripped = properties.shallowCopy();
    stripped.removeKey("/ActualText");
    stripped.removeKey("/Alt");
    stripped.removeKey("/E");
    changed_ = true;
    // A named list becomes a stripped copy under a new name, so other uses of the old name keep
    // their texts; a direct one is written into the operator.
    const std::string dict =
        marked.named ? AddResource("/Properties", stripped) : stripped.unparse();
    pieces_[marked.piece] = marked.tag.unparse() + " " + dict + " BDC\n";
  }

  // ---- images, forms and shadings ----

  void DrawXObject() {
    QPDFObjectHandle object = Resource("/XObject", operands_[0]);
    if (!object.isStream() || !operands_[0].isName()) {
      Emit(Verbatim("Do"));
      return;
    }
    QPDFObjectHandle dict = object.getDict();
    const std::string subtype =
        dict.getKey("/Subtype").isName() ? dict.getKey("/Subtype").getName() : "";
    std::optional<QPDFObjectHandle> replacement;
    if (subtype == "/Image") {
      // An image fills the unit square of user space, so the matrix alone tells where it lies.
      if (work_.areas.Touches(RectUnder(0, 0, 1, 1, state_.ctm))) {
        replacement = ScrubImage(work_.pdf, object, state_.ctm, work_.areas, resources_);
      }
    } else if (subtype == "/Form") {
      replacement = RewriteForm(object);
    }
    if (!replacement) {
      keptNames_.insert(operands_[0].getName());
      Emit(Verbatim("Do"));
      return;
    }
    replacedNames_.insert(operands_[0].getName());
    Emit(AddResource("/XObject", *replacement) + " Do\n");
  }

  std::optional<QPDFObjectHandle> RewriteForm(QPDFObjectHandle form) {
    QPDFObjectHandle dict = form.getDict();
    QPDFObjectHandle matrix = dict.getKey("/Matrix");
    Matrix m;
    if (matrix.isArray() && matrix.getArrayNItems() == 6) {
      m = Matrix{Num(matrix.getArrayItem(0)), Num(matrix.getArrayItem(1)),
                 Num(matrix.getArrayItem(2)), Num(matrix.getArrayItem(3)),
                 Num(matrix.getArrayItem(4)), Num(matrix.getArrayItem(5))};
    }
    const Matrix ctm = m.Then(state_.ctm);
    QPDFObjectHandle bbox = dict.getKey("/BBox");
    if (bbox.isArray() && bbox.getArrayNItems() == 4) {
      const Polygon drawn = RectUnder(Num(bbox.getArrayItem(0)), Num(bbox.getArrayItem(1)),
                                      Num(bbox.getArrayItem(2)), Num(bbox.getArrayItem(3)), ctm);
      // Nothing is painted outside /BBox, so a form that misses the areas is drawn as it was,
      // without being parsed.
      if (!work_.areas.Touches(drawn)) return std::nullopt;
    }
    const QPDFObjGen key = form.getObjGen();
    if (work_.openForms.size() >= kDeepestForm || work_.openForms.count(key)) {
      throw Refusal("forms are nested too deeply or draw themselves");
    }
    work_.openForms.insert(key);
    QPDFObjectHandle resources = dict.getKey("/Resources");
    if (!resources.isDictionary()) resources = resources_;  // older files let forms inherit
    StartState start{state_};
    RewrittenContent rewritten;
    // A form counts as open only while it is being rewritten, so drawing it twice in a row is no
    // cycle. The key has to go on failure too, or the set would keep a form that is no longer in
    // progress.
    try {
      rewritten = RewriteContent(work_, form, resources, ctm, false, &start);
    } catch (...) {
      work_.openForms.erase(key);
      throw;
    }
    work_.openForms.erase(key);
    if (rewritten.removedText) {
      removedText_ = true;
      for (MarkedContent& marked : marked_) marked.removed = true;
    }
    if (!rewritten.changed) return std::nullopt;
    QPDFObjectHandle copy = QPDFObjectHandle::newStream(&work_.pdf, rewritten.content);
    // The skipped entries include those that describe the old encoded data, which do not fit the
    // new stream. /Resources is copied here like the rest, so it must be replaced after the loop.
    for (const std::string& k : dict.getKeys()) {
      if (k == "/Length" || k == "/Filter" || k == "/DecodeParms" || k == "/DL" ||
          k == "/Metadata" || k == "/PieceInfo") {
        continue;
      }
      copy.getDict().replaceKey(k, dict.getKey(k));
    }
    copy.getDict().replaceKey("/Resources", rewritten.resources);
    return copy;
  }

  void InlineImage() {
    std::string data = operands_.empty() ? std::string() : operands_[0].getInlineImageValue();
    const Polygon drawn = RectUnder(0, 0, 1, 1, state_.ctm);
    std::optional<std::string> scrubbed;
    if (work_.areas.Touches(drawn)) {
      scrubbed =
          ScrubInlineImage(work_.pdf, inlineDict_, data, state_.ctm, work_.areas, resources_);
    }
    if (scrubbed) {
      changed_ = true;
      Emit(*scrubbed);
    } else {
      // The kept text ends in "ID" and a newline, the three characters cut off here, because the
      // data must follow ID after a single space.
      Emit("BI " + inlineDictText_.substr(0, inlineDictText_.size() - 3) + "ID " + data + "\nEI\n");
    }
  }

  void Shading() {
    QPDFObjectHandle shading = Resource("/Shading", operands_[0]);
    QPDFObjectHandle dict = shading.isStream() ? shading.getDict() : shading;
    const int type = dict.isDictionary() ? static_cast<int>(Num(dict.getKey("/ShadingType"))) : 0;
    const std::optional<Matrix> inverse = state_.ctm.Inverse();
    // Meshes, and matrices without an inverse, cannot be clipped by the code below. They pass only
    // when a /BBox shows them clear of the areas.
    if (type >= 4 || !inverse) {
      QPDFObjectHandle bbox =
          dict.isDictionary() ? dict.getKey("/BBox") : QPDFObjectHandle::newNull();
      if (bbox.isArray() && bbox.getArrayNItems() == 4 &&
          !work_.areas.Touches(RectUnder(Num(bbox.getArrayItem(0)), Num(bbox.getArrayItem(1)),
                                         Num(bbox.getArrayItem(2)), Num(bbox.getArrayItem(3)),
                                         state_.ctm))) {
        Emit(Verbatim("sh"));
        return;
      }
      throw Refusal("a mesh shading may lie under an area and cannot be clipped");
    }
    // Clip each area out: the rest of the shading is what it always was.
    std::string text = "q\n";
    for (const Polygon& area : work_.areas.all()) {
      const Polygon far = Transformed(Polygon{{-kFarAway, -kFarAway},
                                              {kFarAway, -kFarAway},
                                              {kFarAway, kFarAway},
                                              {-kFarAway, kFarAway}},
                                      *inverse);
      const Polygon hole = Transformed(area, *inverse);
      // Square and hole run in opposite directions, so under the nonzero rule of W their windings
      // cancel inside the hole: 1 - 1 = 0. A mirroring matrix turns both and they still cancel.
      // Each W narrows the clip by one more area.
      text += PolygonPath(far, false) + PolygonPath(hole, true) + "W n\n";
    }
    changed_ = true;
    Emit(text + Verbatim("sh") + "Q\n");
  }

  static std::string PolygonPath(const Polygon& polygon, bool reversed) {
    std::string text;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const Point p = polygon[reversed ? polygon.size() - 1 - i : i];
      text += Number(p.x) + " " + Number(p.y) + (i == 0 ? " m\n" : " l\n");
    }
    return text + "h\n";
  }

  PageWork& work_;
  QPDFObjectHandle resources_;
  // Null until the first AddResource; from then on Finish returns it in place of resources_.
  QPDFObjectHandle newResources_ = QPDFObjectHandle::newNull();
  bool page_;
  GraphicState state_;
  std::vector<GraphicState> stack_;
  std::vector<QPDFObjectHandle> operands_;
  std::vector<std::string> pieces_;
  std::vector<Subpath> path_;
  std::string clip_;
  std::vector<MarkedContent> marked_;
  std::vector<std::unique_ptr<FontMetrics>> owned_;
  std::set<std::string> replacedNames_, keptNames_;
  QPDFObjectHandle inlineDict_ = QPDFObjectHandle::newDictionary();
  std::string inlineDictText_;
  Matrix tm_, tlm_;
  bool inText_ = false;
  bool changed_ = false;
  bool removedText_ = false;
  long count_ = 0;
};

}  // namespace

RewrittenContent RewriteContent(PageWork& work, QPDFObjectHandle source, QPDFObjectHandle resources,
                                const Matrix& ctm, bool page, const StartState* start) {
  Rewriter rewriter(work, resources, ctm, page, start);
  try {
    if (source.isStream() && !page) {
      source.parseAsContents(&rewriter);
    } else if (!source.isNull()) {
      QPDFObjectHandle::parseContentStream(source, &rewriter);
    }
  } catch (const Refusal&) {
    // Passed on unchanged, so that a refusal from a nested form keeps its own reason and is not
    // reported as unreadable content.
    throw;
  } catch (const Cancelled&) {
    throw;
  } catch (const std::exception& failure) {
    throw Refusal(std::string("the content cannot be read: ") + failure.what());
  }
  return rewriter.Finish();
}

}  // namespace verdant::redaction
