#pragma once
// CPDAnnotFilter: decides, per annotation and purpose (the filter mode),
// whether an annotation takes part: printed, drawn, editable, listed, ...
// Registered hooks decide first, then a fixed test per mode, then the
// document's rule (built from its "Filter" settings). One filter serves the
// whole plug-in. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "core/agg/agg.h"
#include "model/filter/pd_annot_filter_rules.h"
#include "verd_notifications.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// The purposes a caller asks about.
enum FilterMode : std::uint32_t {
  kFilterPrint = 0,
  kFilterDraw = 1,
  kFilterEdit = 2,
  kFilterList = 3,
  kFilterListAlt = 4,
  kFilterCopy = 5,
  kFilterNew = 6,
  kFilterEverything = 7,
};
inline constexpr std::uint32_t kRuledModeCount = 5;  // modes 0-4 follow the settings

/// The answers of a hook.
enum FilterDecision : std::int32_t {
  kFilterUndecided = 0,
  kFilterRefuse = 1,
  kFilterAccept = 2,
};

class CPDAnnotFilterHook {
 public:
  virtual ~CPDAnnotFilterHook() = default;
  virtual std::int32_t DecideList(std::uint32_t /*mode*/,
                                  const std::vector<CPDAnnot*>& /*annots*/) {
    return kFilterUndecided;
  }
  virtual std::int32_t DecideAnnot(std::uint32_t /*mode*/, CPDAnnot& /*annot*/) {
    return kFilterUndecided;
  }
};

class CPDAnnotFilterObserver {
 public:
  virtual ~CPDAnnotFilterObserver() = default;
  virtual void OnFilterChanged(std::uint32_t /*mode*/, PDDoc /*doc*/) {}
};

class CPDAnnotFilter {
 public:
  /// Registers the document notifications the rule lists follow.
  CPDAnnotFilter();
  ~CPDAnnotFilter();
  CPDAnnotFilter(const CPDAnnotFilter&) = delete;
  CPDAnnotFilter& operator=(const CPDAnnotFilter&) = delete;

  // Hooks and observers are not owned; adding again moves one to the end.
  void AddHook(CPDAnnotFilterHook* hook);
  void RemoveHook(CPDAnnotFilterHook* hook);
  void AddObserver(CPDAnnotFilterObserver* observer);
  void RemoveObserver(CPDAnnotFilterObserver* observer);

  bool Matches(std::uint32_t mode, CPDAnnot& annot);
  /// Grows whenever what Matches answers may change other than through the
  /// annotations themselves: a rule, a hook, a document's rules dropped.
  std::uint64_t ChangeCount() const { return changeCount_; }
  /// Whether a hook takes part: its answers may change without telling.
  bool HasHooks() const { return !hooks_.empty(); }
  bool MatchesAll(std::uint32_t mode, const std::vector<CPDAnnot*>& annots);
  /// The permission and "readOnly" of every annotation ("lock" is not asked).
  bool CanEditAll(const std::vector<CPDAnnot*>& annots);
  /// Whether the document has a rule for the mode.
  bool HasRule(std::uint32_t mode, PDDoc doc) const;
  bool IsHidden(PDDoc doc) const;
  /// A dictionary of the settings with at least one entry.
  bool HasActiveFilter(PDDoc doc);
  /// A copy of the settings, empty when the document has none.
  CAgg GetDocFilter(PDDoc doc);
  /// Whether the document's filter was ever set, reset or hidden.
  bool HasDocSettings(PDDoc doc) const;

  /// A clone of the rule (null: none) for the mode; tells the observers.
  void SetRule(std::uint32_t mode, PDDoc doc, const CPDAnnotFilterRuleImpl* rule);
  void SetDocFilter(PDDoc doc, const CAgg& filter);
  void RebuildDocRules(PDDoc doc);
  /// Hides every comment, or with a date only those created before it.
  void HideAll(PDDoc doc, const DateTimeRec* date);
  void ResetDocFilter(PDDoc doc);

  static bool IsReply(CPDAnnot& annot);
  static bool IsGroupReply(CPDAnnot& annot);
  /// The annotation a reply names on its page, or null.
  static CPDAnnot* FindParent(CPDAnnot& annot);

 private:
  using RuleList = std::vector<FilterRulePtr>;

  bool PassesModeTest(std::uint32_t mode, CPDAnnot& annot);
  /// Matches, with the replies already followed on the way to this one.
  bool MatchesInChain(std::uint32_t mode, CPDAnnot& annot, std::vector<CPDAnnot*>& chain);
  RuleList& RulesOf(PDDoc doc) { return rules_[doc]; }
  /// The settings of a document: {"Filter", "hidden"}, made on first use.
  CAgg& SettingsOf(PDDoc doc);
  void NotifyObservers(std::uint32_t mode, PDDoc doc);
  static void OnNotice(const VerdNotice* notice, void* clientData);

  std::vector<CPDAnnotFilterHook*> hooks_;
  std::vector<CPDAnnotFilterObserver*> observers_;
  std::map<PDDoc, RuleList> rules_;
  std::map<PDDoc, CAgg> settings_;
  VerdCallback noticeHandler_ = nullptr;
  // Shared by every instance, so a new one never repeats an old count.
  inline static std::uint64_t changeCount_ = 0;
};

/// The one filter; null before CreateAnnotFilter and after DestroyAnnotFilter.
CPDAnnotFilter* AnnotFilter();
void CreateAnnotFilter();
void DestroyAnnotFilter();

}  // namespace vidadi
