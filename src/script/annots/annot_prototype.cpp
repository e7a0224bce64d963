/*
 * Gives "Markup" script objects their behaviour. Methods and named getters sit on one prototype
 * per engine, while any other name goes through catch-all accessors installed on each object. A
 * call finds its annotation from `self` through CAESAnnot::AnnotOf, and values cross between
 * script and annotation as CAgg. Writes finish their permission and date checks before
 * SetProperties runs. A false return means either that an error was raised or, from the catch-all
 * getter, that the engine should look further.
 */
#include "script/annots/annot_prototype.h"

#include <cstdio>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/script/annot_script_errors.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/text/host_text.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "script/annots/aes_annot.h"
#include "script/annots/annot_access.h"
#include "script/annots/annot_date_values.h"
#include "script/annots/annot_state_methods.h"

namespace vidadi {

namespace {

constexpr const char* kClassName = "Markup";
constexpr const char* kPrototypeKey = "vidadiProto";
constexpr const char* kNameProperty = "name";
// toString's page field: right-aligned, at least this wide.
constexpr const char* kToStringFormat = "[%s%5d ";
constexpr std::size_t kToStringHeadSize = 64;

const QSHFTTable& QS() { return *gHost.qshft.table; }

SXAtom AtomOf(const char* name) { return gHost.core->InternAtom(name); }
const char* NameOf(SXAtom atom) { return gHost.core->AtomText(atom); }

/// The live annotation behind `self`, or error 13 under `where`.
CPDAnnot* LiveAnnot(QSHFTContext engine, QSHFTObject self, const char* where) {
  CPDAnnot* annot = CAESAnnot::AnnotOf(self);
  // The error is already raised when this answers null, so callers just return false.
  if (annot == nullptr) ThrowAnnotScriptError(engine, where, kAnnotErrGone);
  return annot;
}

/// The single object argument of a call, or error 5.
bool SingleObjectArgument(QSHFTContext engine, const char* where, QSHFTObject args,
                          CQS::Val& into) {
  // The count is checked before element 0 is read, so setProps() and setProps(a, b) both end in
  // the wrong-argument error.
  if (args == nullptr || QS().ArrayLength(args) != 1)
    return ThrowAnnotScriptError(engine, where, kAnnotErrWrongArgument);
  QS().GetPropertyInto(args, CQS::Val(engine, 0).handle(), into.handle());
  if (into.GetType() != kQSHFTObjectType)
    return ThrowAnnotScriptError(engine, where, kAnnotErrWrongArgument);
  return true;
}

bool SetProps(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "setProps";
  CPDAnnot* annot = LiveAnnot(engine, self, kWhere);
  if (annot == nullptr) return false;
  CQS::Val argument(engine);
  if (!SingleObjectArgument(engine, kWhere, args, argument)) return false;
  CAgg props;
  QSValueToCAgg(props, argument.handle(), false);
  props.AsAtomDict();
  // Every key is tested before any is applied: a refusal changes nothing.
  for (const auto& [key, value] : props.AsAtomDict()) {
    // In a document that refuses changes, {popupRect: ..., contents: ...} passes on popupRect and
    // fails on contents, so neither is applied. The error is raised under the refused key, not
    // under "setProps".
    if (!CheckAnnotAccess(annot, AnnotAccess::kChange, NameOf(key)))
      return ThrowAnnotScriptError(engine, NameOf(key), kAnnotErrRefused);
  }
  // Still ahead of SetProperties, so one bad date also leaves the other properties as they were.
  if (const char* notDate = FirstNonDateEntry(props))
    return ThrowAnnotScriptError(engine, notDate, kAnnotErrWrongArgument);
  annot->SetProperties(props, AnnotChange::kStampDate, HeldChangesOf(props));
  QS().SetValueBool(result, true);
  return true;
}

bool GetProps(QSHFTContext engine, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  CPDAnnot* annot = LiveAnnot(engine, self, "getProps");
  if (annot == nullptr) return false;
  CAgg props;
  annot->GetProperties(props, false);
  props.ConvertLowLevelLeaves();
  for (auto& [key, value] : props.AsAtomDict()) {
    // Protected text is blanked, not refused: the key stays with an empty value and the rest of
    // the dictionary is still delivered. Reading the same property by name raises an error
    // instead, in GetAnyProperty.
    if (!CheckAnnotAccess(annot, AnnotAccess::kRead, NameOf(key))) value.Clear();
  }
  CAggToQSValue(result, props);
  return true;
}

bool ToString(QSHFTContext engine, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  CPDAnnot* annot = LiveAnnot(engine, self, "toString");
  if (annot == nullptr) return false;
  char head[kToStringHeadSize];
  // Page index 2 and name "n1" give "[Markup    2 n1]". The head needs at most 20 bytes with its
  // terminator, even for the longest 32-bit index, so it is never cut.
  std::snprintf(head, sizeof head, kToStringFormat, kClassName, annot->GetPageIndex());
  CHostText name;
  annot->GetTextProperty(AtomOf(kNameProperty), name);
  const std::string text =
      head + (name.IsEmpty() ? std::string() : CQS::Val(engine, name.get()).GetStdString()) + "]";
  QS().SetValueString(result, text.c_str());
  return true;
}

bool Destroy(QSHFTContext engine, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  constexpr const char* kWhere = "destroy";
  CPDAnnot* annot = CAESAnnot::AnnotOf(self);
  // There is no LiveAnnot here: a dead comment arrives as null, which CheckAnnotAccess refuses, so
  // the script sees the refused error and not the gone one. With no property name given, the
  // document's permission is asked for every live annotation that has a document.
  if (!CheckAnnotAccess(annot, AnnotAccess::kDestroy, nullptr))
    return ThrowAnnotScriptError(engine, kWhere, kAnnotErrRefused);
  // Its replies and state replies go with it, as deleting in the window
  // takes them, or they would answer a comment that is no longer there.
  if (CPDAnnotFactory* factory = AnnotFactory(); factory != nullptr)
    factory->DeleteVidadi({annot}, false);
  else
    annot->Delete(false);
  QS().SetValueBool(result, true);
  return true;
}

bool DocGetter(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void*) {
  CPDAnnot* annot = LiveAnnot(engine, self, "doc");
  if (annot == nullptr) return false;
  const PDDoc doc = annot->GetDocument();
  // An annotation without a document reads as a null object, not as an error.
  QS().SetValueObject(result, doc != nullptr ? QS().DocScriptObject(doc) : nullptr);
  return true;
}

bool UiTypeGetter(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void*) {
  CPDAnnot* annot = LiveAnnot(engine, self, "uiType");
  if (annot == nullptr) return false;
  // The host's handler records carry no display name, so the subtype names itself.
  QS().SetValueString(result, NameOf(annot->GetSubtype()));
  return true;
}

// Shared by both heel point getters; `contained` goes straight to GetPopupAnchor, and `where` is
// the property name an error is raised under.
bool StorePopupAnchor(QSHFTContext engine, QSHFTObject self, QSHFTValue result, bool contained,
                      const char* where) {
  CPDAnnot* annot = LiveAnnot(engine, self, where);
  if (annot == nullptr) return false;
  FixedPoint anchor{};
  annot->GetPopupAnchor(anchor, contained);
  CAgg value(anchor);
  CAggToQSValue(result, value);
  return true;
}

bool PopupHeelPointGetter(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void*) {
  return StorePopupAnchor(engine, self, result, false, "popupHeelPoint");
}

bool ContainedPopupHeelPointGetter(QSHFTContext engine, QSHFTObject self, QSHFTValue result,
                                   void*) {
  return StorePopupAnchor(engine, self, result, true, "containedPopupHeelPoint");
}

/// Any other name is the annotation's own property of that name.
bool GetAnyProperty(QSHFTContext engine, QSHFTObject self, const char* name, QSHFTValue result,
                    void*) {
  CPDAnnot* annot = CAESAnnot::AnnotOf(self);
  // Also stops a dead comment: null is refused whatever the name, so annot can be used below.
  if (!CheckAnnotAccess(annot, AnnotAccess::kRead, name))
    return ThrowAnnotScriptError(engine, name, kAnnotErrRefused);
  CAgg value;
  annot->GetProperty(AtomOf(name), value);
  // No error is raised here. A method name such as "getProps" that the annotation has no value for
  // gets past this accessor and is found on the prototype.
  if (value.GetKind() == kAggEmpty) return false;  // the engine looks further
  value.ConvertLowLevelLeaves();
  CAggToQSValue(result, value);
  return true;
}

bool SetAnyProperty(QSHFTContext engine, QSHFTObject self, const char* name, QSHFTValue value,
                    void*) {
  CPDAnnot* annot = CAESAnnot::AnnotOf(self);
  if (!CheckAnnotAccess(annot, AnnotAccess::kChange, name))
    return ThrowAnnotScriptError(engine, name, kAnnotErrRefused);
  // A one-entry dictionary, so a single assignment takes the same SetProperties path as setProps.
  CAgg props;
  CAgg& given = props.EntryByAtom(AtomOf(name));
  QSValueToCAgg(given, value, false);
  // Stricter than setProps: an empty value is refused for a date here, while FirstNonDateEntry
  // lets it through.
  if (IsAnnotDateProperty(name) && !IsDateValue(given))
    return ThrowAnnotScriptError(engine, name, kAnnotErrWrongArgument);
  annot->SetProperties(props, AnnotChange::kStampDate, HeldChangesOf(props));
  return true;
}

struct MethodRow {
  const char* name;
  QSHFTMethodProc method;
};
// A row is reached only after GetAnyProperty has declined its name, so an annotation property of
// the same name would hide it. The same holds for the getters below.
constexpr MethodRow kMethods[] = {
    {"setProps", &SetProps},
    {"getProps", &GetProps},
    {"toString", &ToString},
    {"destroy", &Destroy},
    {"transitionToState", &TransitionToState},
    {"getStateInModel", &GetStateInModel},
};

struct GetterRow {
  const char* name;
  QSHFTGetterProc getter;
};
constexpr GetterRow kGetters[] = {
    {"doc", &DocGetter},
    {"uiType", &UiTypeGetter},
    {"popupHeelPoint", &PopupHeelPointGetter},
    {"containedPopupHeelPoint", &ContainedPopupHeelPointGetter},
};

}  // namespace

// Called by the CAESAnnot constructor for each new object. The finaliser is what frees the
// companion, so an object that carries one must have it.
void InstallAnnotObjectHooks(QSHFTObject object) {
  QS().SetCatchAllAccessors(object, &GetAnyProperty, &SetAnyProperty, nullptr);
  QS().SetFinalizer(object, &CAESAnnot::Finalise);
}

namespace {

/// The prototype is asked for every name its objects declined, on their
/// behalf: it must decline too rather than answer as a dead comment.
void InstallPrototypeHooks(QSHFTObject prototype) {
  QS().SetFinalizer(prototype, &CAESAnnot::Finalise);
}

}  // namespace

QSHFTObject GetVidadiPrototype(QSHFTContext engine) {
  const QSHFTObject global = QS().GlobalObject(engine);
  // Kept as private data of the engine's global object, so each engine builds its own prototype
  // once and later calls return it.
  if (void* kept = QS().GetPrivateData(global, kPrototypeKey); kept != nullptr)
    return static_cast<QSHFTObject>(kept);
  // The engine's own reference keeps it: it lives as long as the engine.
  const QSHFTObject prototype = QS().NewObjectOfClass(engine, kClassName);
  for (const MethodRow& row : kMethods) QS().AddMethod(prototype, row.name, row.method, nullptr);
  for (const GetterRow& row : kGetters)
    QS().AddPropertyGetter(prototype, row.name, row.getter, nullptr);
  InstallPrototypeHooks(prototype);
  // This companion has no annotation, so a method called on the prototype itself finds no live
  // comment. The key must equal kThisKey in aes_annot.cpp, or neither Of nor the finaliser would
  // find the companion.
  QS().SetPrivateData(prototype, "this", new CAESAnnot);
  // Stored last, so a failure while building leaves no half-filled prototype for the next call to
  // pick up.
  QS().SetPrivateData(global, kPrototypeKey, prototype);
  return prototype;
}

}  // namespace vidadi
