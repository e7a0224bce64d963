// The annotation filter: hooks, the built-in test per mode, and the rules
// each document's "Filter" settings make.

#include "model/filter/pd_annot_filter.h"

#include <algorithm>
#include <utility>

#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "model/annot_listing.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

CPDAnnotFilter* gFilter = nullptr;

constexpr VerdNotification kFollowed[] = {VerdNotification::kDocDidOpen,
                                          VerdNotification::kDocWillClose};

bool BoolProperty(CPDAnnot& annot, CachedAtom& name) {
  CAgg value;
  annot.GetProperty(name.Get(), value);
  return value.AsBool();
}

bool EditPermitted(PDDoc doc) {
  return gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermModify, 0) == kPDPermGranted;
}

template <typename List, typename Item>
void AddOnce(List& list, Item* item) {
  // Erasing first keeps an item in the list once and moves a re-added one to the end, which for
  // hooks means it is asked last.
  std::erase(list, item);
  list.push_back(item);
}

template <typename List, typename Item>
void RemoveFirst(List& list, Item* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}

/// Or over one leaf per true entry of a group; none when the group is empty.
template <typename MakeLeaf>
FilterRulePtr GroupRule(CAgg& group, MakeLeaf makeLeaf) {
  // Starts from a rule that matches nothing, so a group whose entries are all false refuses every
  // comment, while an empty group returns null. {Highlight: true, Ink: false} becomes Or(nothing,
  // class is Highlight), and an Ink comment fails it.
  FilterRulePtr rule = std::make_unique<CPDAnnotFilterRuleNot>();
  bool any = false;
  const auto add = [&](CAgg& enabled, const CAgg& leafValue, FilterProperty property) {
    any = true;
    if (!enabled.AsBool()) return;
    const CPDAnnotFilterMegaRule leaf(property, FilterOperator::kEqual, leafValue);
    // The Or has to hold its own copies of both operands: the leaf ends with this call, and the
    // assignment destroys the previous rule.
    rule = std::make_unique<CPDAnnotFilterRuleOr>(rule.get(), &leaf);
  };
  makeLeaf(group, add);
  return any ? std::move(rule) : nullptr;
}

// Model and state go together, so that equal state names of two models stay apart.
CAgg StateValue(SXAtom model, SXAtom state) {
  CAgg value;
  value.EntryByAtom(property_names::gStateModel.Get()) = CAgg(model);
  value.EntryByAtom(property_names::gState.Get()) = CAgg(state);
  return value;
}

}  // namespace

CPDAnnotFilter* AnnotFilter() { return gFilter; }

void CreateAnnotFilter() {
  if (gFilter == nullptr) gFilter = new CPDAnnotFilter();
  SetAnnotListFilter([](std::uint32_t mode, CPDAnnot& annot) {
    return gFilter == nullptr || gFilter->Matches(mode, annot);
  });
}

void DestroyAnnotFilter() {
  // Taken back before the delete, so no listing can reach a filter that is going away.
  SetAnnotListFilter(nullptr);
  delete gFilter;
  gFilter = nullptr;
}

CPDAnnotFilter::CPDAnnotFilter() {
  ++changeCount_;
  // Kept in a member because the destructor must unregister with the same callback and client
  // data; otherwise the host would go on calling OnNotice with a destroyed filter.
  noticeHandler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnNotice));
  for (const VerdNotification number : kFollowed)
    gHost.verdView->RegisterNotification(number, gHost.extension, noticeHandler_, this);
}

CPDAnnotFilter::~CPDAnnotFilter() {
  ++changeCount_;
  for (const VerdNotification number : kFollowed)
    gHost.verdView->UnregisterNotification(number, gHost.extension, noticeHandler_, this);
}

void CPDAnnotFilter::OnNotice(const VerdNotice* notice, void* clientData) {
  auto* filter = static_cast<CPDAnnotFilter*>(clientData);
  ++filter->changeCount_;
  if (notice->number == VerdNotification::kDocDidOpen)
    filter->RulesOf(notice->document);
  else if (notice->number == VerdNotification::kDocWillClose)
    filter->rules_.erase(notice->document);
}

void CPDAnnotFilter::AddHook(CPDAnnotFilterHook* hook) {
  // A hook can change what Matches answers, so the count moves; observers only listen, and adding
  // or removing one leaves the count alone.
  ++changeCount_;
  AddOnce(hooks_, hook);
}
void CPDAnnotFilter::RemoveHook(CPDAnnotFilterHook* hook) {
  ++changeCount_;
  RemoveFirst(hooks_, hook);
}
void CPDAnnotFilter::AddObserver(CPDAnnotFilterObserver* observer) {
  AddOnce(observers_, observer);
}
void CPDAnnotFilter::RemoveObserver(CPDAnnotFilterObserver* observer) {
  RemoveFirst(observers_, observer);
}

// ---- queries ----

bool CPDAnnotFilter::IsReply(CPDAnnot& annot) {
  // Goes by the annotation's own dictionary, where IRT must be a dictionary object. FindParent
  // goes by the name property instead, so a reply may still have no parent to find.
  const ZilObj dict = gHost.pdModel->AnnotObject(annot.GetAnnotHandle());
  return gHost.zil->ObjectType(gHost.zil->DictGet(dict, pdf_names::gIRT.Get())) == kZilDict;
}

bool CPDAnnotFilter::IsGroupReply(CPDAnnot& annot) {
  if (!IsReply(annot)) return false;
  const ZilObj dict = gHost.pdModel->AnnotObject(annot.GetAnnotHandle());
  const ZilObj type = gHost.zil->DictGet(dict, pdf_names::gRT.Get());
  return gHost.zil->ObjectType(type) == kZilName &&
         gHost.zil->NameValue(type) == pdf_names::gGroup.Get();
}

// Null covers several cases: no name given, none of that name on the page, an annotation no longer
// valid, or no factory. MatchesInChain then judges the reply by itself.
CPDAnnot* CPDAnnotFilter::FindParent(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(property_names::gInReplyTo.Get(), value);
  const TextString* name = value.AsTextString();
  if (TextString::IsEmpty(name)) return nullptr;
  const PDAnnot parent = CPDAnnotNameIndex::CreateInstance().FindByName(annot.GetDocument(),
                                                                        annot.GetPageIndex(), name);
  if (parent == nullptr || !gHost.pdModel->AnnotIsValid(parent)) return nullptr;
  CPDAnnotFactory* factory = AnnotFactory();
  return factory != nullptr ? factory->FindOrCreateAnnot(kFindOnly, parent) : nullptr;
}

bool CPDAnnotFilter::PassesModeTest(std::uint32_t mode, CPDAnnot& annot) {
  const CPDAnnotFactory* factory = AnnotFactory();
  const auto handled = [&] { return factory == nullptr || !factory->IsUnhandledAnnot(annot); };
  switch (mode) {
    case kFilterPrint:
      if (IsReply(annot) && !IsGroupReply(annot)) return false;
      return BoolProperty(annot, property_names::gPrint);
    case kFilterDraw:
      if (IsReply(annot) && !IsGroupReply(annot)) return false;
      // The hidden property wins over the other two. The noView property keeps a comment off the
      // screen unless toggleNoView is set as well.
      if (BoolProperty(annot, property_names::gHidden)) return false;
      if (BoolProperty(annot, property_names::gNoView))
        return BoolProperty(annot, property_names::gToggleNoView);
      return true;
    case kFilterEdit:
      if (!EditPermitted(annot.GetDocument())) return false;
      return !BoolProperty(annot, property_names::gLock) &&
             !BoolProperty(annot, property_names::gReadOnly);
    case kFilterList:
    case kFilterListAlt:
      // The reverse of printing and drawing: lists show ordinary replies and leave out group
      // replies.
      if (IsGroupReply(annot)) return false;
      return handled();
    case kFilterCopy:
      return handled();
    case kFilterNew:
      return handled() && annot.IsNew();
    default:
      return true;
  }
}

bool CPDAnnotFilter::Matches(std::uint32_t mode, CPDAnnot& annot) {
  std::vector<CPDAnnot*> chain;
  return MatchesInChain(mode, annot, chain);
}

// The order decides: hooks, the mode's test, the parent of a reply, and last the document's rule.
// A followed parent passes through all these steps itself, so a group reply to a hidden comment is
// not drawn unless a hook accepts it.
bool CPDAnnotFilter::MatchesInChain(std::uint32_t mode, CPDAnnot& annot,
                                    std::vector<CPDAnnot*>& chain) {
  // Stands ahead of the hooks, so they cannot refuse anything in this mode.
  if (mode == kFilterEverything) return true;
  // The first hook with a decision ends the question; an accept skips even the permission and
  // hidden tests below.
  for (CPDAnnotFilterHook* hook : hooks_) {
    const std::int32_t decision = hook->DecideAnnot(mode, annot);
    if (decision == kFilterRefuse) return false;
    if (decision == kFilterAccept) return true;
  }
  if (!PassesModeTest(mode, annot)) return false;
  // Editing, copying and newness concern the comment itself, whatever its parent would answer.
  const bool followsParent = mode != kFilterEdit && mode != kFilterCopy && mode != kFilterNew;
  if (followsParent && IsReply(annot)) {
    // Say A and B are ordinary replies to each other and kFilterList asks for A. A is pushed, then
    // B; B's parent A is already in the chain, so B goes on to the document's rule and its answer
    // serves for A.
    chain.push_back(&annot);
    // Replies that point at each other in a circle are judged by themselves
    // where the circle closes.
    CPDAnnot* parent = FindParent(annot);
    if (parent != nullptr && std::find(chain.begin(), chain.end(), parent) == chain.end())
      return MatchesInChain(mode, *parent, chain);
  }
  RuleList& rules = RulesOf(annot.GetDocument());
  // The list may be shorter than the mode: rebuilt rules fill slots 0 to 4, so kFilterCopy, which
  // is 5, finds none there and passes.
  if (mode <= kFilterNew && mode < rules.size() && rules[mode]) return rules[mode]->Matches(annot);
  return true;
}

bool CPDAnnotFilter::MatchesAll(std::uint32_t mode, const std::vector<CPDAnnot*>& annots) {
  if (mode == kFilterEverything || annots.empty()) return true;
  // Hooks first see the list as a whole. When all stay undecided, Matches asks them again for each
  // comment through DecideAnnot.
  for (CPDAnnotFilterHook* hook : hooks_) {
    const std::int32_t decision = hook->DecideList(mode, annots);
    if (decision == kFilterRefuse) return false;
    if (decision == kFilterAccept) return true;
  }
  return std::all_of(annots.begin(), annots.end(),
                     [&](CPDAnnot* annot) { return Matches(mode, *annot); });
}

// Hooks and document rules have no say here, and an empty list gives true.
bool CPDAnnotFilter::CanEditAll(const std::vector<CPDAnnot*>& annots) {
  return std::all_of(annots.begin(), annots.end(), [&](CPDAnnot* annot) {
    return EditPermitted(annot->GetDocument()) && !BoolProperty(*annot, property_names::gReadOnly);
  });
}

bool CPDAnnotFilter::HasRule(std::uint32_t mode, PDDoc doc) const {
  const auto found = rules_.find(doc);
  return found != rules_.end() && mode < found->second.size() && found->second[mode] != nullptr;
}

bool CPDAnnotFilter::IsHidden(PDDoc doc) const {
  const auto found = settings_.find(doc);
  if (found == settings_.end() || !found->second.HasEntryByAtom(property_names::gHidden.Get()))
    return false;
  // The cast is needed because EntryByAtom is not const; the entry is known to exist, so the call
  // adds nothing.
  CAgg hidden = const_cast<CAgg&>(found->second).EntryByAtom(property_names::gHidden.Get());
  return hidden.AsBool();
}

bool CPDAnnotFilter::HasActiveFilter(PDDoc doc) {
  const auto found = settings_.find(doc);
  if (found == settings_.end()) return false;
  CAgg& filter = found->second.EntryByAtom(pdf_names::gFilter.Get());
  if (filter.GetKind() != kAggAtomDict) return false;
  for (auto& [key, value] : filter.AsAtomDict()) {
    // A group with entries counts even when all of them are false, for such a group refuses
    // comments too. Entries that are not dictionaries do not count.
    if (value.GetKind() == kAggAtomDict && !value.AsAtomDict().empty()) return true;
    if (value.GetKind() == kAggStringDict && !value.IsEmptyDict()) return true;
  }
  return false;
}

bool CPDAnnotFilter::HasDocSettings(PDDoc doc) const { return settings_.contains(doc); }

CAgg CPDAnnotFilter::GetDocFilter(PDDoc doc) {
  const auto found = settings_.find(doc);
  if (found == settings_.end()) return CAgg();
  return found->second.EntryByAtom(pdf_names::gFilter.Get());
}

CAgg& CPDAnnotFilter::SettingsOf(PDDoc doc) {
  CAgg& settings = settings_[doc];
  // Another kind marks a record the map has just made, so the two entries are set up once and
  // later calls leave them as they are.
  if (settings.GetKind() != kAggAtomDict) {
    settings.AsAtomDict();
    settings.EntryByAtom(pdf_names::gFilter.Get());
    settings.EntryByAtom(property_names::gHidden.Get()) = CAgg(false);
  }
  return settings;
}

// ---- changes ----

void CPDAnnotFilter::NotifyObservers(std::uint32_t mode, PDDoc doc) {
  ++changeCount_;
  // A copy, so an observer may add or remove observers while being told without upsetting the
  // loop.
  const std::vector<CPDAnnotFilterObserver*> observers = observers_;
  for (CPDAnnotFilterObserver* observer : observers) observer->OnFilterChanged(mode, doc);
}

void CPDAnnotFilter::SetRule(std::uint32_t mode, PDDoc doc, const CPDAnnotFilterRuleImpl* rule) {
  RuleList& rules = RulesOf(doc);
  // Grows on demand: a first rule for mode 4 makes five slots, the other four null, which means no
  // rule.
  if (rules.size() < mode + 1) rules.resize(mode + 1);
  // Cloned because callers pass rules that end with their own call, such as the local one in
  // HideAll.
  rules[mode] = rule != nullptr ? rule->Clone() : nullptr;
  ++changeCount_;
  NotifyObservers(mode, doc);
}

void CPDAnnotFilter::SetDocFilter(PDDoc doc, const CAgg& filter) {
  // Written before the rebuild, which reads the filter back from the settings. The hidden flag
  // turns false because a new filter ends HideAll.
  CAgg& settings = SettingsOf(doc);
  settings.EntryByAtom(pdf_names::gFilter.Get()) = filter;
  settings.EntryByAtom(property_names::gHidden.Get()) = CAgg(false);
  RebuildDocRules(doc);
}

void CPDAnnotFilter::RebuildDocRules(PDDoc doc) {
  // Read from a copy: the setting stays as it was written (null, or only
  // the groups given), for a script reads it back.
  CAgg filter = SettingsOf(doc).EntryByAtom(pdf_names::gFilter.Get());
  filter.AsAtomDict();

  // On the copy, EntryByAtom makes a missing group, which then has no entries and gives a null
  // rule; the same holds for the three groups below.
  FilterRulePtr classes =
      GroupRule(filter.EntryByAtom(pdf_names::gClass.Get()), [](CAgg& group, auto add) {
        for (auto& [key, enabled] : group.AsAtomDict())
          add(enabled, CAgg(key), FilterProperty::kTypeClass);
      });
  FilterRulePtr states =
      GroupRule(filter.EntryByAtom(property_names::gState.Get()), [](CAgg& group, auto add) {
        for (auto& [model, models] : group.AsAtomDict())
          for (auto& [state, enabled] : models.AsAtomDict())
            add(enabled, StateValue(model, state), FilterProperty::kReviewState);
      });
  FilterRulePtr authors =
      GroupRule(filter.EntryByAtom(pdf_names::gAuthor.Get()), [](CAgg& group, auto add) {
        for (auto& [name, enabled] : group.AsStringDict())
          add(enabled, CAgg(name.get()), FilterProperty::kAuthor);
      });
  // The marked states come without a model level, unlike the review states above, so the model is
  // filled in here.
  FilterRulePtr marked =
      GroupRule(filter.EntryByAtom(pdf_names::gMarked.Get()), [](CAgg& group, auto add) {
        for (auto& [state, enabled] : group.AsAtomDict())
          add(enabled, StateValue(pdf_names::gMarked.Get(), state), FilterProperty::kReviewState);
      });
  const CPDAnnotFilterRuleAnd authorsAndClasses(authors.get(), classes.get());
  const CPDAnnotFilterRuleAnd withMarked(&authorsAndClasses, marked.get());
  // Even an empty filter yields a rule object here, so HasRule answers true afterwards;
  // ResetDocFilter is the way back to no rule.
  FilterRulePtr rule = std::make_unique<CPDAnnotFilterRuleAnd>(&withMarked, states.get());
  if (filter.HasEntryByAtom(pdf_names::gExpiration.Get())) {
    // Comments created at or after that moment pass whatever the groups say.
    const CPDAnnotFilterMegaRule recent(FilterProperty::kCreationDate,
                                        FilterOperator::kGreaterOrEqual,
                                        filter.EntryByAtom(pdf_names::gExpiration.Get()));
    rule = std::make_unique<CPDAnnotFilterRuleOr>(rule.get(), &recent);
  }
  for (std::uint32_t mode = 0; mode < kRuledModeCount; ++mode) SetRule(mode, doc, rule.get());
}

void CPDAnnotFilter::HideAll(PDDoc doc, const DateTimeRec* date) {
  const CPDAnnotFilterRuleNot nothing;
  FilterRulePtr rule;
  if (date != nullptr) {
    const CPDAnnotFilterMegaRule recent(FilterProperty::kCreationDate,
                                        FilterOperator::kGreaterOrEqual, CAgg(*date));
    // Joined by Or to a rule that matches nothing, the date test alone decides.
    rule = std::make_unique<CPDAnnotFilterRuleOr>(&nothing, &recent);
  }
  for (std::uint32_t mode = 0; mode < kRuledModeCount; ++mode)
    SetRule(mode, doc, rule ? rule.get() : &nothing);
  CAgg& settings = SettingsOf(doc);
  CAgg filter;
  // An empty dictionary, so without a date HasActiveFilter says false while IsHidden says true.
  filter.AsAtomDict();
  if (date != nullptr) filter.EntryByAtom(pdf_names::gExpiration.Get()) = CAgg(*date);
  settings.EntryByAtom(pdf_names::gFilter.Get()) = filter;
  settings.EntryByAtom(property_names::gHidden.Get()) = CAgg(true);
}

void CPDAnnotFilter::ResetDocFilter(PDDoc doc) {
  // The settings go first: the observers that each rule's change tells ask them.
  CAgg& settings = SettingsOf(doc);
  settings.EntryByAtom(pdf_names::gFilter.Get()).Clear();
  settings.EntryByAtom(property_names::gHidden.Get()) = CAgg(false);
  // The slots stay but hold null, so HasRule answers false for these modes, while HasDocSettings
  // remains true.
  for (std::uint32_t mode = 0; mode < kRuledModeCount; ++mode) SetRule(mode, doc, nullptr);
}

}  // namespace vidadi
