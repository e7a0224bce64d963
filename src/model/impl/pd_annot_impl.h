#pragma once
// CPDAnnotImpl: the layer that reads and writes one annotation's dictionary.
//
// Every CPDAnnot wraps one implementation. The base knows the document, the
// host annotation, its pop-up and page placement and the appearance-dirty
// state; it maps the script-facing properties common to every subtype onto
// PDF keys (GetProperties/SetProperties) through typed accessors that remove
// an entry equal to its default and bracket each write with the host's
// will-change and did-change notifications. Subtypes derive from it and
// replace what they draw or store differently. The implementation never
// frees the host annotation. Main thread only.

#include <cstdint>

#include "core/agg/color_value.h"
#include "core/geometry/double_rect.h"
#include "core/text/scoped_pd_page.h"
#include "model/impl/border_records.h"
#include "verd_date.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;
class CContentStreamWriter;
struct DefaultAppearance;
struct TextString;

class CPDAnnotImpl {
 public:
  /// The key atom of GetProperties/SetProperties that means every property.
  static constexpr SXAtom kAllKeys = kNullAtom;
  /// Bit of flags(): what the appearance shows has changed.
  static constexpr std::uint8_t kAppearanceDirty = 1u << 0;
  /// Bit of flags(): see IsKeptAsRead.
  static constexpr std::uint8_t kKeptAsRead = 1u << 1;

  CPDAnnotImpl(const CPDAnnotImpl&) = delete;
  CPDAnnotImpl& operator=(const CPDAnnotImpl&) = delete;
  virtual ~CPDAnnotImpl() = default;

  // ---- identity ----
  PDAnnot GetAnnotHandle() const { return annot_; }
  PDDoc GetDocument() const { return doc_; }
  /// The annotation's dictionary.
  ZilObj GetObject() const;
  std::int8_t GetBusyCount() const { return busy_; }
  SXAtom GetExDataSubtype() const { return exDataSubtype_; }
  /// The dictionary's "Subtype", read once: an implementation serves one
  /// subtype for its life (a change of subtype makes a new implementation).
  SXAtom GetSubtype() const;
  /// For the factory, which has just read the subtype to choose this implementation.
  void NoteSubtype(SXAtom subtype) { subtype_ = subtype; }
  bool IsAppearanceDirty() const { return (flags_ & kAppearanceDirty) != 0; }
  void SetAppearanceDirty() { flags_ |= kAppearanceDirty; }
  void ClearAppearanceDirty() { flags_ &= static_cast<std::uint8_t>(~kAppearanceDirty); }
  /// Brought back by undo as another program wrote it, without a look of
  /// its own: a save leaves it so, though it is new to this run.
  bool IsKeptAsRead() const { return (flags_ & kKeptAsRead) != 0; }
  void SetKeptAsRead() { flags_ |= kKeptAsRead; }
  /// Stores `form` as the normal appearance, drops the rollover and down
  /// appearances that would show the old look, tells the host around the
  /// change and clears the dirty flag.
  void StoreNormalAppearance(ZilObj form);

  // ---- virtual operations: geometry, properties, appearance ----
  /// 0 inside the inner rectangle (bounds included), else the distance
  /// from the point to the rectangle.
  virtual Fixed DistanceToPoint(const FixedPoint& point);
  /// The common properties (key: one property's atom or kAllKeys). With
  /// onlyExisting only the keys an all-keys dictionary already holds.
  virtual void GetProperties(CAgg* props, SXAtom key, bool onlyExisting);
  virtual void SetProperties(CAgg* props, SXAtom key);
  /// Rebuilds the appearance when the annotation lies on a page and it is
  /// dirty or `force` is set; clears the dirty bit.
  virtual void BuildAppearance(bool force) = 0;
  virtual ZilObj MakeAppearanceForm(const FixedRect& rect, bool flag);
  virtual ZilObj GetContentForm();
  /// The pop-up, made when missing and `create` is set (not marking the
  /// document changed); the null handle when there is none.
  virtual PDAnnot GetPopup(bool create);
  /// Makes the pop-up at `place` and adds it to the comment's page (not
  /// marking the document changed); the caller knows there is none yet.
  PDAnnot MakePopup(const FixedRect& place);
  /// A pop-up's place moved onto the comment's page as far as it fits.
  FixedRect PopupPlaceOnPage(const FixedRect& place);
  /// Takes the pop-up off its page and out of the comment, for a comment
  /// brought back as it was without one. Nothing when there is none.
  void RemovePopup();
  virtual bool GetAuthoringFlag() { return true; }
  /// Asking makes a missing pop-up.
  virtual bool IsPopupOpen();
  virtual void SetPopupOpen(bool open);
  virtual void ResetPopupPosition();
  /// The top-right corner of the inner rectangle; not `contained`: moved to
  /// the page edge when side notes are on.
  virtual void GetPopupAnchor(FixedPoint& out, bool contained);
  /// After the owner's outermost change block ended and was told.
  virtual void OnChangesEnded() {}
  virtual void GetRotatedBounds(FixedRect& out, std::int16_t& rotation);
  virtual void Rotate(const FixedRect& rect, std::int16_t degrees);
  /// "rotate" and the turned "rect" into `props`.
  virtual void ComputeRotation(const FixedRect& rect, std::int16_t degrees, CAgg& props);
  virtual bool HasCaption() { return false; }
  /// The shape moved by the offset, while comments are dragged.
  virtual void DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale);
  /// The frame turned by `degrees` about its centre; `quad` (eight 16.16
  /// numbers) replaces the inner rectangle when given.
  virtual void DrawRotateOutline(CContentStreamWriter& writer, double degrees, const Fixed* quad);
  /// "Rect" := outer (the inner when null), "RD" := the margins between
  /// them when all four are non-zero, else removed. Answers a change.
  virtual bool SetRect(const DoubleRect& inner, const DoubleRect* outer);
  virtual void SetRotate(std::int16_t rotation);
  virtual void SetRichContents(const CAgg& spans);
  virtual void GetRichContents(CAgg& out);
  virtual void GetBorderStyle(BorderStyleRec& out);
  virtual bool SetStrokeColor(const ColorValue& color);
  virtual void GetStrokeColor(ColorValue& out);

  // ---- placement ----
  /// Places the annotation on page n (a unique name, its pop-up, when it has
  /// one, with it) or, for a negative n or one past the pages, takes it off
  /// every page. It makes no pop-up.
  void SetPage(std::int32_t page);
  /// Takes the annotation and its pop-up off the lists of its page and of
  /// `page`; removes "P".
  void RemoveFromPages(std::int32_t page);
  /// The page "P" names; else the page whose list was found to hold the
  /// annotation, with a hint the hint when it is on its list; else -1. A
  /// missing "P" is kept in memory, not written: reading changes nothing.
  std::int32_t GetPageIndex(std::int32_t hint);
  /// Writes the page held in memory as "P", for an edit: what changes is
  /// written whole.
  void WriteHeldPage();
  /// The annotation's page, or an empty holder when it lies on none.
  ScopedPDPage AcquirePage();
  void EnsureHasName();
  /// EnsureHasName for an annotation known to lie on `page`.
  void NameInMemoryOn(std::int32_t page);
  /// To the page edge when the factory's side-notes option is on.
  void MovePointToPageEdge(FixedPoint& point);
  /// Where MovePointToPageEdge reads the side-notes option: the annotation
  /// factory, which lies above this class, hands it over while it lives;
  /// null (off) without one.
  static void SetSideNotesOption(bool (*sideNotes)());
  /// "ExData"/"Subtype", or kNullAtom when absent or on host errors.
  static SXAtom ReadExDataSubtype(PDAnnot handle);
  /// Whether a line ending draws a shape of its own.
  static bool IsDrawnLineEnding(SXAtom ending);

  // ---- typed key accessors: a value equal to the default removes the
  // entry; each write is told around with will-change and did-change ----
  Fixed GetFixedKey(SXAtom key, Fixed fallback);
  bool SetFixedKey(SXAtom key, Fixed value, Fixed fallback);
  std::int32_t GetIntKey(SXAtom key, std::int32_t fallback);
  bool SetIntKey(SXAtom key, std::int32_t value, std::int32_t fallback);
  bool GetBoolKey(SXAtom key, bool fallback);
  bool SetBoolKey(SXAtom key, bool value, bool fallback);
  SXAtom GetNameKey(SXAtom key, SXAtom fallback);
  bool SetNameKey(SXAtom key, SXAtom value, SXAtom fallback);
  /// Without a default an absent colour reads as no colour and a colour is
  /// always written.
  void GetColorKey(SXAtom key, ColorValue& out, const ColorValue* fallback);
  bool SetColorKey(SXAtom key, const ColorValue& value, const ColorValue* fallback);
  /// `out` is made an empty kind 1 text first.
  void GetTextKey(SXAtom key, TextString* out, const TextString* fallback);
  /// Converts `value` in place to kind 3 before writing it.
  bool SetTextKey(SXAtom key, TextString* value, const TextString* fallback);
  /// All fields -1 when absent, 0 when unreadable.
  void GetDateKey(SXAtom key, DateTimeRec& out);
  /// Null removes the entry.
  bool SetDateKey(SXAtom key, const DateTimeRec* date);
  /// False (and all zero) when absent or not an array.
  bool GetRectKey(SXAtom key, DoubleRect& out);
  /// Null removes the entry without notifications.
  bool SetRectKey(SXAtom key, const DoubleRect* rect);
  /// SetRectKey for a caller that has just read the entry: `current` is its
  /// value, null when it was absent or unreadable.
  bool SetRectKeyOver(SXAtom key, const DoubleRect* rect, const DoubleRect* current);

  /// While one lives (main thread only), every implementation keeps what it
  /// last read or wrote of "Rect" and "RD" and answers GetRectKey from that,
  /// so making a comment (its properties, pop-up and appearance) reads its
  /// rectangle from the host once. A change told from outside the
  /// implementation (ForgetKnownRect) and the pass's end drop what was kept.
  class StRectPass {
   public:
    StRectPass();
    ~StRectPass();
    StRectPass(const StRectPass&) = delete;
    StRectPass& operator=(const StRectPass&) = delete;
  };
  /// Drops the kept "Rect" and "RD": another party is changing the entry.
  void ForgetKnownRect();

  // ---- common entries ----
  /// "Rect" reduced by "RD", normalised; all zero without "Rect".
  void GetRectAndRD(DoubleRect& out);
  void GetInnerRect(FixedRect* out);
  std::int16_t GetRotate();
  Fixed GetOpacity();
  bool SetOpacity(Fixed opacity);
  std::uint32_t GetFlags();
  /// Also gives the pop-up the flags with NoZoom and NoRotate.
  void SetFlags(std::uint32_t flags);
  void GetAuthor(TextString* out);
  bool SetAuthor(TextString* author);
  void GetSubject(TextString* out);
  bool SetSubject(TextString* subject);
  void GetModDate(DateTimeRec& out);
  /// Null: the current local time.
  bool SetModDate(const DateTimeRec* date);
  void GetCreationDate(DateTimeRec& out);
  bool SetCreationDate(const DateTimeRec* date);
  /// Null removes "BS" (and "Border").
  void SetBorderStyle(const BorderStyleRec* style);
  void GetBorderEffect(BorderEffectRec& out);
  void SetBorderEffect(const BorderEffectRec& effect);
  /// "IT", the subtype when absent.
  SXAtom GetIntent();
  /// kNullAtom or the empty name stand for the subtype (removing "IT").
  bool SetIntent(SXAtom intent);
  SXAtom GetRefType();
  bool SetRefType(SXAtom refType);
  /// The "NM" of the annotation the entry points to; empty when none.
  void GetReferencedName(SXAtom key, TextString* out);
  bool SetReference(SXAtom key, TextString* name);
  void GetInReplyTo(TextString* out);
  bool SetInReplyTo(TextString* name);
  /// Tells the parent's listeners to reread its replies.
  void NotifyReplyParent();
  /// The text of every span, in order, as kind 3.
  void GetContents(TextString* out);
  void SetContents(const TextString* text);
  /// A new copy of "ExData" made by its driver, or empty.
  void GetExData(CAgg& out);
  bool SetExData(const CAgg& exData);
  std::int32_t GetQuadding();
  void SetQuadding(std::int32_t quadding);

  // ---- default appearance ("DA"), parsed on every call ----
  /// The base font of "DA"'s font ("Helvetica" for "Helv"); kNullAtom when
  /// "DA" is absent. Setting kNullAtom does nothing.
  SXAtom GetDAFont();
  void SetDAFont(SXAtom baseFont);
  /// 12 when "DA" gives none. Sizes other than 0 are held to 4 ... 144.
  Fixed GetDAFontSize();
  void SetDAFontSize(Fixed size);
  /// The colours that the stroke ("RG", "G", "K") and the fill ("rg", "g",
  /// "k": the text) operators set; either pointer may be null.
  void GetDAColors(ColorValue* stroke, ColorValue* fill);
  void SetDAColors(const ColorValue* stroke, const ColorValue* fill);

 protected:
  /// A new host annotation of the rectangle's corners, on no page.
  CPDAnnotImpl(PDDoc doc, const FixedPoint& corner1, const FixedPoint& corner2, SXAtom subtype);
  /// A new host annotation around the bounding box of the points.
  CPDAnnotImpl(PDDoc doc, const FixedPoint* points, std::int32_t count, SXAtom subtype);
  /// Around an existing annotation.
  CPDAnnotImpl(std::int32_t pageHint, PDAnnot handle);

  void Attach(PDDoc doc, std::int32_t page, PDAnnot handle, bool place = true);
  void Create(PDDoc doc, std::int32_t page, const FixedPoint& corner1, const FixedPoint& corner2,
              SXAtom subtype);
  ZilDoc GetZilDoc() const;

 private:
  class StBusy;
  /// Removes the annotation and its pop-up from one page's list.
  void RemoveFromPage(std::int32_t page);
  /// Appends an annotation to the page's list unless it is there already.
  static bool AddToPageList(PDPage page, PDAnnot annot);
  /// The first page whose list holds the annotation, or -1.
  std::int32_t FindPageHolding();
  /// "DA" parsed; false when the annotation has none.
  bool ReadDefaultAppearance(DefaultAppearance& out);
  /// "DA" := the record in full; sets the appearance-dirty bit.
  void WriteDefaultAppearance(const DefaultAppearance& record);

  /// What a rectangle entry held when last read or written during a pass.
  struct KnownRect {
    std::uint32_t pass = 0;  // the pass it belongs to; 0: nothing kept
    bool present = false;
    DoubleRect value{};
  };
  /// The slot of "Rect" or "RD"; null for any other key.
  KnownRect* KnownRectSlot(SXAtom key);
  /// Keeps what the entry holds now when a pass runs.
  void KeepRect(SXAtom key, const DoubleRect* value);

  KnownRect knownRect_;
  KnownRect knownRD_;
  PDDoc doc_ = nullptr;
  PDAnnot annot_{};
  SXAtom exDataSubtype_ = kNullAtom;
  mutable SXAtom subtype_ = kNullAtom;  // kNullAtom: not read yet, or there is none
  std::int32_t heldPage_ = -1;          // the page holding an annotation without "P"
  std::int8_t busy_ = 0;
  std::uint8_t flags_ = 0;
  // Made by the host in this object and placed on no page since: SetPage has no list to search.
  bool onNoList_ = false;
};

}  // namespace vidadi
