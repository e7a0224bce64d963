#pragma once
// CPDAnnotFactory: the one registry of annotation objects.
//
// For every open document it maps each annotation dictionary to its
// CPDAnnot, wrapping existing annotations on demand and making new ones from
// property dictionaries through the implementation factories of the
// subtypes. It lists a document's or a page's annotations through the
// filter, is the hub of notification (factory observers, and factory-wide
// annotation observers that hear every annotation's changes), follows the
// host's notifications about annotations changed by others, and holds the
// comment tools' stored default properties. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/agg/agg.h"
#include "model/annot_change.h"
#include "model/new_annot.h"
#include "model/pd_annot_factory_observer.h"
#include "model/pd_annot_observer.h"
#include "model/pd_annot_ref.h"
#include "verd_notifications.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CPDAnnotImpl;

/// Whether a comment made from properties gets its pop-up at once.
enum class NewPopup { kNone, kMade };
class CPDAnnotImplFactory;

class CPDAnnotFactory : public CPDAnnotObserver {
 public:
  using AnnotList = std::vector<CPDAnnot*>;

  /// Registers the host notifications the registry follows.
  CPDAnnotFactory();
  /// Withdraws them and destroys every annotation object still held.
  ~CPDAnnotFactory() override;
  CPDAnnotFactory(const CPDAnnotFactory&) = delete;
  CPDAnnotFactory& operator=(const CPDAnnotFactory&) = delete;

  // ---- implementation factories (not owned) ----
  void RegisterImplFactory(SXAtom subtype, CPDAnnotImplFactory* factory);
  CPDAnnotImplFactory* UnregisterImplFactory(SXAtom subtype);
  bool IsUnhandledSubtype(SXAtom subtype) const;
  bool IsUnhandledAnnot(const CPDAnnot& annot) const;
  /// Appends, in ascending atom order, every subtype with a factory.
  void ListHandledSubtypes(std::vector<SXAtom>& out) const;

  // ---- finding and creating ----
  /// Page hint kFindOnly: find only. A page index or kNoPageHint: also wrap.
  /// A pop-up is answered by its parent's object. Null on host errors, on
  /// re-entry and while a full save is under way.
  CPDAnnot* FindOrCreateAnnot(std::int32_t pageHint, PDAnnot handle);
  /// `subtype`, when given, is the handle's "Subtype" as the caller just read it.
  std::unique_ptr<CPDAnnotImpl> WrapHostAnnot(std::int32_t pageHint, PDAnnot handle,
                                              SXAtom subtype = kNullAtom);
  /// A new host annotation made from properties ("type" chooses the
  /// implementation factory); null when it cannot be made, and then
  /// `whyNot` (when given) says why, else the warning channel does.
  std::unique_ptr<CPDAnnotImpl> CreateImpl(PDDoc doc, CAgg& props, std::string* whyNot = nullptr);
  /// A new annotation: the tool's stored defaults under `props`. Null when
  /// it cannot be made, with the reason as CreateImpl gives it.
  CPDAnnot* CreateAnnot(PDDoc doc, CAgg& props, AnnotChange change, std::string* whyNot = nullptr);
  /// The same for the record a tool or command made: its type, intent,
  /// page, point and pop-up are taken as they are, and its own properties
  /// go over the stored defaults of its type and intent once.
  CPDAnnot* CreateAnnot(PDDoc doc, NewAnnot& made, AnnotChange change,
                        std::string* whyNot = nullptr);
  /// Leaves out of `props`, read from the annotation, what stands for an
  /// entry it lacks but a new one is given (a creation or change date, rich
  /// text, a pop-up), so that RestoreAnnot brings it back without them.
  void OmitAbsentEntries(CPDAnnot& annot, CAgg& props);
  /// Makes an annotation again from its properties as they were read: no
  /// tool defaults, no new date, and what `props` leaves out is not made up.
  /// Not recorded; null when it cannot be made.
  CPDAnnot* RestoreAnnot(PDDoc doc, CAgg& props);
  /// Files an object the factory owns under its annotation dictionary.
  void Register(CPDAnnot* annot);
  /// Erases that entry; the object lives on, still owned by the factory.
  void Unregister(CPDAnnot* annot);
  /// Destroys the object and erases its entry.
  void Remove(CPDAnnot* annot);
  void ForgetDocument(PDDoc doc);
  bool DocumentHasVidadi(PDDoc doc) const;

  // ---- listing and loading ----
  void ListVidadi(PDDoc doc, AnnotList& out, std::int32_t sortKey, bool descending,
                  std::int32_t filterMode);
  /// A page out of range leaves `out` untouched.
  void ListPageVidadi(PDDoc doc, std::int32_t page, AnnotList& out, std::int32_t sortKey,
                      bool descending, std::int32_t filterMode);
  void LoadPageVidadi(PDDoc doc, std::int32_t page);
  void LoadDocVidadi(PDDoc doc);

  // ---- deleting ----
  /// Deletes each with the replies that answer it and theirs, whoever made
  /// them (group members stay, under a head of their own when theirs goes).
  /// One undo step when several go with `record`. The pages' lists are
  /// written once, after the last removal.
  void DeleteVidadi(const AnnotList& annots, bool record);

  // ---- observers (not owned) ----
  void AddObserver(CPDAnnotFactoryObserver* observer);
  void RemoveObserver(CPDAnnotFactoryObserver* observer);
  void AddAnnotObserver(CPDAnnotObserver* observer);
  void RemoveAnnotObserver(CPDAnnotObserver* observer);
  void SuspendAnnotObservers();
  void ResumeAnnotObservers();
  /// Grows whenever any annotation may have changed: a change block, a
  /// deletion, a creation or wrapping, a host notice, a document closing.
  /// What is worked out from annotations may be kept while it stays put.
  std::uint64_t ChangeCount() const { return changeCount_; }

  // ---- factory observer notifications ----
  void NotifyDocLoadBegin(PDDoc doc);
  void NotifyDocLoadEnd(PDDoc doc);
  void BeginPageLoad(PDDoc doc, std::int32_t page);
  void EndPageLoad(PDDoc doc, std::int32_t page);
  void NotifyAnnotCreated(CPDAnnot* annot);
  void NotifyAnnotWrapped(CPDAnnot* annot);
  void NotifyDocWillClose(PDDoc doc);
  void NotifyDocClosed(PDDoc doc);
  /// Tells observers of a change worth an undo step; a change that touches
  /// only "popupOpen" and "modDate", or one of a deleted annotation, is not.
  void RecordChange(AnnotChangeKind kind, CPDAnnot* annot, CAgg* newProps, CAgg* oldProps);
  void BeginBatch(PDDoc doc);
  void EndBatch(PDDoc doc, const TextString* undoTitle, const TextString* redoTitle, bool discard);
  void NotifyDefaultsChanged(SXAtom subtype, SXAtom intent, const CAgg& changed);
  void NotifyImportNamedAnnot(PDDoc doc, PDPage page, const TextString* name);
  void NotifyWillPaste(PDDoc doc, CAgg& props);

  // ---- annotations forwarded by every CPDAnnot ----
  void OnWillDelete(CPDAnnot* annot) override;
  void OnDestroyed(CPDAnnot* annot) override;
  void OnBeginChange(CPDAnnot* annot, CAgg& props) override;
  void OnEndChange(CPDAnnot* annot, CAgg& props) override;

  // ---- new annotations ----
  std::int32_t GetNewAnnotCount(PDDoc doc) const;
  void IncrementNewCount(PDDoc doc);
  void DecrementNewCount(PDDoc doc);

  // ---- options copied from the plug-in's preferences ----
  bool GetTransparencyOK() const { return transparencyOK_; }
  void SetTransparencyOK(bool on) { transparencyOK_ = on; }
  bool GetSideNotes() const { return sideNotes_; }
  void SetSideNotes(bool on) { sideNotes_ = on; }
  bool GetPrintCommentPopups() const { return printCommentPopups_; }
  void SetPrintCommentPopups(bool on) { printCommentPopups_ = on; }

  // ---- other ----
  /// Tool classes: "Draw", "Markup", "Highlight", "Stamp", "Comment",
  /// "FileAttachment".
  static bool IsSubtypeInClass(SXAtom subtype, SXAtom toolClass);
  void AssignUniqueName(std::int32_t page, PDAnnot handle);

  // ---- tool default store ----
  /// Sections: "Annot" for every tool, one per subtype, and one per subtype
  /// with intent ("Line:LineArrow"); the most specific wins.
  void EnsureDefaultsLoaded();
  /// What EnsureDefaultsLoaded reads the store with: the tool defaults, above
  /// the factory, hand it over at start-up; without it the store starts empty.
  static void SetDefaultsLoader(void (*load)());
  /// Whether the store has been read since start-up.
  bool DefaultsLoaded() const { return defaultsLoaded_; }
  static SXAtom DefaultsSectionAtom(SXAtom subtype, SXAtom intent);
  void GetDefaultProperties(SXAtom subtype, SXAtom intent, CAgg& out);
  void SetDefaultProperties(SXAtom subtype, SXAtom intent, CAgg& props);
  /// Each section of `sections` replaces the store's section of its key.
  void MergeDefaults(CAgg& sections, bool clean);
  void GetAllDefaults(CAgg& out);
  void AddNonDefaultProperty(SXAtom key);
  void CleanDefaults();

  // ---- outside changes ----
  static bool IsTrackedOutsideKey(SXAtom key, bool isPopup);
  /// The property name that reports a tracked key.
  static SXAtom OutsideKeyProperty(SXAtom key);
  static bool KeyAffectsAppearance(SXAtom key);

 private:
  struct ObjectLess {
    bool operator()(ZilObj a, ZilObj b) const;
  };
  using AnnotMap = std::map<ZilObj, CPDAnnot*, ObjectLess>;
  /// An object set aside for a full save, with the host's handle of its
  /// annotation, which stays valid across the save (names may repeat or lack).
  struct PendingRewrap {
    CPDAnnot* annot;
    PDDoc doc;
    PDAnnot handle;
    std::int32_t page;
  };
  class StReentry;

  static void OnHostNotice(const VerdNotice* notice, void* clientData);
  void Dispatch(const VerdNotice& notice);
  void OnPagesWillBeDeleted(PDDoc doc, std::int32_t first, std::int32_t last);
  void OnDocWillClose(PDDoc doc);
  void OnDocWillSave(PDDoc doc, std::uint32_t saveFlags);
  void OnDocImportEnd(PDDoc doc);
  void ProcessPendingRewraps();
  void OnAnnotWillBeRemoved(PDPage page, std::int32_t index);
  void OnAnnotWillBeAdded(PDPage page, PDAnnot handle);
  void OnAnnotAdded(PDPage page, PDAnnot handle);
  void OnAnnotWillChange(PDAnnot handle, SXAtom key);
  void OnAnnotDidChange(PDAnnot handle, SXAtom key);
  void EnsurePageAppearances(PDDoc doc, std::int32_t first, std::int32_t last);
  /// Before a save: looks for what this run made, brought in or changed.
  void EnsureSavedAppearances(PDDoc doc);

  /// A new annotation from complete properties, told to the observers.
  CPDAnnot* MakeAnnot(PDDoc doc, CAgg& props, AnnotChange change, NewPopup popup,
                      std::string* whyNot = nullptr);
  /// The same, of a subtype known already.
  CPDAnnot* MakeAnnot(PDDoc doc, SXAtom subtype, CAgg& props, AnnotChange change, NewPopup popup,
                      std::string* whyNot);
  /// CreateImpl of a subtype known already.
  std::unique_ptr<CPDAnnotImpl> CreateImplOfType(PDDoc doc, SXAtom subtype, CAgg& props,
                                                 std::string* whyNot);
  /// Files a new implementation as a comment and tells the observers.
  CPDAnnot* AdoptNew(PDDoc doc, std::unique_ptr<CPDAnnotImpl> impl, CAgg& props, AnnotChange change,
                     NewPopup popup);
  /// Takes ownership of a new object and files it.
  CPDAnnot* Adopt(std::unique_ptr<CPDAnnot> annot);
  /// Destroys an owned object (its entry must be gone already).
  void Destroy(CPDAnnot* annot);
  void PrimePage(PDDoc doc, std::int32_t pageHint);
  CPDAnnotImplFactory* ImplFactoryOf(SXAtom subtype) const;
  bool IsPopupOf(CPDAnnot* annot, PDAnnot handle);
  /// Whether an observer of the copy a notice goes over is still registered.
  bool StillObserving(CPDAnnotObserver* observer, std::uint64_t edits) const;
  void BuildExcludedKeyLists();

  VerdCallback noticeHandler_ = nullptr;
  std::vector<PendingRewrap> pendingRewraps_;
  std::vector<CPDAnnotFactoryObserver*> observers_;
  std::vector<CPDAnnotObserver*> annotObservers_;
  // Rises whenever either list above changes: a notice that sees it unchanged
  // needs not check that each observer it tells is still there.
  std::uint64_t observerEdits_ = 0;
  std::map<SXAtom, CPDAnnotImplFactory*> implFactories_;
  std::map<PDDoc, AnnotMap> documents_;  // the index: dictionary -> object
  std::map<CPDAnnot*, std::unique_ptr<CPDAnnot>> owned_;
  bool defaultsLoaded_ = false;
  // Shared by every instance, so a new one never repeats an old count.
  inline static std::uint64_t changeCount_ = 0;
  bool excludedListsBuilt_ = false;
  std::vector<SXAtom> excludedEverywhere_;
  std::vector<SXAtom> excludedFromSubtypes_;
  std::vector<SXAtom> excludedFromCommon_;
  CAgg defaults_;
  // The defaults of each (subtype, intent) asked for, merged from defaults_'s sections: a new
  // comment copies them, where merging them again for each one cost twice as much. Emptied by
  // every change of defaults_.
  std::map<std::pair<SXAtom, SXAtom>, CAgg> mergedDefaults_;
  bool outsideChange_ = false;
  bool reentry_ = false;
  CAgg beforeSnapshot_;
  std::map<PDDoc, std::int32_t> newCounts_;
  // As the preference defaults it, until the preference store says otherwise.
  bool transparencyOK_ = true;
  bool sideNotes_ = false;
  bool printCommentPopups_ = false;
  bool rewrapPending_ = false;
  PDPage pendingAddedPage_ = nullptr;
  PDAnnot pendingAddedAnnot_{};
};

/// Page hints of CPDAnnotFactory::FindOrCreateAnnot.
inline constexpr std::int32_t kFindOnly = -1;
inline constexpr std::int32_t kNoPageHint = -2;
/// The filter mode that lists everything that is wrapped.
inline constexpr std::int32_t kFilterAll = 7;

/// The one factory, null before CreateAnnotFactory and after
/// DestroyAnnotFactory.
CPDAnnotFactory* AnnotFactory();
/// Init step: makes the factory.
void CreateAnnotFactory();
/// Term step: destroys it when it exists.
void DestroyAnnotFactory();

}  // namespace vidadi
