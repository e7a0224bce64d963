#pragma once
// CPDAnnot: the plug-in's object for one annotation of an open document.
//
// It gives every subsystem one property interface keyed by atoms of
// script-facing names ("rect", "contents", "type", ...), brackets each
// change in a begin/end pair that its observers see, can hold changes back
// ("delay": true) and apply them later at once, and forwards the reading and
// writing of the dictionary to its subtype implementation. Only the
// annotation factory makes and destroys these objects. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/text/scoped_pd_page.h"
#include "model/annot_change.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;
class CContentStreamWriter;
class CHostText;
class CPDAnnotImpl;
class CPDAnnotObserver;

class CPDAnnot {
 public:
  /// Data other subsystems hang on the annotation by atom; not owned.
  using ClientDataMap = std::map<SXAtom, void*>;

  explicit CPDAnnot(std::unique_ptr<CPDAnnotImpl> impl);
  /// Tells OnWillDelete when it was never told, then OnDestroyed after the
  /// implementation is gone.
  virtual ~CPDAnnot();
  CPDAnnot(const CPDAnnot&) = delete;
  CPDAnnot& operator=(const CPDAnnot&) = delete;

  // ---- identity ----
  PDAnnot GetAnnotHandle() const;
  /// The page index, -1 when the annotation lies on no page.
  std::int32_t GetPageIndex() const;
  /// The annotation's document, or null when the host cannot name it.
  PDDoc GetDocument() const;
  /// The annotation's page, for the caller to release (the holder does).
  ScopedPDPage AcquirePage() const;
  SXAtom GetSubtype() const;
  /// "IT", or the subtype when absent.
  SXAtom GetIntent() const;
  /// The "ExData" subtype, or kNullAtom.
  SXAtom GetExDataSubtype() const;
  /// Caret, Highlight, Squiggly, StrikeOut and Underline.
  bool IsTextMarkup() const;
  /// A subtype that an implementation factory serves; "Popup" always is.
  bool IsHandledType() const;
  /// The dictionary has an "IRT" entry.
  bool IsReply() const;
  /// The annotation this one replies to (wrapped only when it already is),
  /// or null.
  CPDAnnot* GetInReplyTo() const;
  /// The pop-up, made when missing; does not mark the document changed.
  PDAnnot EnsurePopup();
  /// Whether it has a pop-up already (none is made).
  bool HasPopup();
  CPDAnnotImpl& impl() const { return *impl_; }

  // ---- state ----
  std::uint8_t IsBusy() const { return busy_; }
  bool IsNew() const { return isNew_; }
  bool IsDeleted() const { return deletionMarks_ != 0; }
  /// The plug-in itself takes the annotation off its page (a change of
  /// subtype or page): the factory must not treat that as a deletion.
  bool IsInternalRemoval() const;
  ClientDataMap& GetClientDataMap() { return clientData_; }
  /// Keeps the factory's per-document count of new annotations in step.
  void SetNew(bool isNew);

  // ---- properties ----
  // Errors of the host propagate to the caller; the busy count and an open
  // change block are restored on the way out.
  void GetProperty(SXAtom key, CAgg& out);
  /// All properties, or with onlyExisting only the keys `out` already holds.
  void GetProperties(CAgg& out, bool onlyExisting);
  void GetTextProperty(SXAtom key, CHostText& out);
  /// Applies changes, with an undo record and a new "modDate" as `change`
  /// asks; `held` says whether they wait with changes held before.
  void SetProperties(CAgg& props, AnnotChange change, HeldChanges held = HeldChanges::kJoin);
  void SetProperty(SXAtom key, const CAgg& value, AnnotChange change,
                   HeldChanges held = HeldChanges::kJoin);
  /// A new implementation of another subtype; the object, its observers,
  /// client data and held changes survive. A failure keeps the old subtype.
  void SetSubtype(SXAtom subtype);
  void Rotate(const FixedRect& rect, std::int16_t degrees);

  // ---- change blocks and observers ----
  /// Nesting; observers and the factory hear only the outermost pair.
  void BeginChange(CAgg& props);
  void EndChange(CAgg& props);
  /// Adding again moves the observer to the end; removing an absent one does
  /// nothing.
  void AddObserver(CPDAnnotObserver* observer);
  void RemoveObserver(CPDAnnotObserver* observer);
  /// Tells OnWillDelete the first time only; clears the new flag.
  void MarkDeleted();
  void NotifyDestroyed();

  // ---- life cycle ----
  /// Flushes held changes, takes the annotation off its page and has the
  /// factory destroy this object: nothing may touch it afterwards.
  void Delete(bool record);
  /// Wraps another host annotation (after a full save renumbered objects).
  void Rewrap(std::int32_t pageHint, PDAnnot handle, bool keepRegistration);

  // ---- appearance ----
  /// Builds the appearance unless the object is busy; host errors are
  /// swallowed.
  void UpdateAppearance(bool force);
  void ForceAppearanceRebuild();
  /// Runs `write` as a busy object: the host hears of the entries it
  /// changes, but no appearance is built for them (undo putting back what
  /// another program wrote). Host errors propagate.
  void WriteEntriesAsRead(const std::function<void()>& write);
  /// The appearance stream under a key ("N"), built first when missing; the
  /// null object when there is none.
  ZilObj GetAppearanceStream(SXAtom key);

  // ---- forwarded to the implementation ----
  virtual bool HasCaption();
  bool GetAuthoringFlag();
  /// Whether it may be moved, resized and turned as an object: text
  /// markups, carets and redactions follow their text instead.
  bool IsTransformable() { return GetAuthoringFlag(); }
  void ResetPopupPosition();
  void GetPopupAnchor(FixedPoint& out, bool contained);
  void NotifyReplyParent();
  Fixed DistanceToPoint(const FixedPoint& point);
  ZilObj GetContentForm();
  ZilObj MakeAppearanceForm(const FixedRect& rect, bool flag);
  void GetRotatedBounds(FixedRect& out, std::int16_t& rotation);
  void DrawMoveOutline(CContentStreamWriter& writer, double dx, double dy, double scale);
  void DrawRotateOutline(CContentStreamWriter& writer, double degrees, const Fixed* quad);

 private:
  /// Counts a read or write of the object's own properties.
  class StBusy;

  void ApplyChanges(CAgg& props, AnnotChange change);
  /// Merges into or takes from the held changes; false when `props` was held.
  bool ResolveHeldChanges(CAgg& props, HeldChanges held);
  void ReadProperties(CAgg& out, bool onlyExisting);
  std::vector<CPDAnnotObserver*> ObserversCopy() const { return observers_; }

  std::uint8_t changeDepth_ = 0;
  std::uint8_t busy_ = 0;
  std::uint8_t typeChangeGuard_ = 0;
  bool isNew_ = false;
  std::uint8_t deletionMarks_ = 0;
  std::unique_ptr<CPDAnnotImpl> impl_;
  std::vector<CPDAnnotObserver*> observers_;
  std::unique_ptr<CAgg> pending_;  // held changes; null when none
  ClientDataMap clientData_;
};

}  // namespace vidadi
