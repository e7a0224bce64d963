// Comment stores supplied by scripts, their settings, and review state
// models.
#include <map>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/collab_mgr.h"
#include "review/collab/program_stores.h"
#include "review/collab/script_store.h"
#include "review/scripting/collab_members.h"
#include "review/workflow/utf8_texts.h"
#include "string_ids.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr const char* kPrefAccessKey = "Vidadi:ReviewPrefAccessOK";

/// A factory object a script registered, held, with the engine it lives in.
struct HeldFactory {
  QSHFTObject object = nullptr;
  QSHFTContext engine = nullptr;
  bool documentsOwn = false;  // registered by a document's own script
};

/// The factories scripts registered, by kind; made anew with each global
/// Collab object.
std::map<std::string, HeldFactory>& Factories() {
  static std::map<std::string, HeldFactory> factories;
  return factories;
}

/// Whether an engine still runs. The host knows engines by their handle and
/// answers for a closed one with an error, never touching its memory; an
/// object of a closed engine must not be asked for its engine.
bool EngineLive(QSHFTContext engine) {
  return engine != nullptr && CatchHostError([&] { (void)QS().EngineBusy(engine); }) == 0;
}

/// Lets go of the factories while their engines still run.
void ReleaseFactoriesOnQuit(const VerdNotice*, void*) { ResetStoreFactories(); }

/// The quit handler of the factories while one is registered.
VerdCallback gQuitHandler = nullptr;

/// The factories go when the host quits, before it ends the application
/// engine (its own quit handler runs last).
void ReleaseFactoriesBeforeEnginesEnd() {
  if (gQuitHandler != nullptr) return;
  gQuitHandler = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&ReleaseFactoriesOnQuit));
  gHost.verdView->RegisterNotification(VerdNotification::kAppWillQuit, gHost.extension,
                                       gQuitHandler, nullptr);
}

/// The consent of ReviewSettingsGate, until the host's next idle turn.
bool gGranted = false;

void ClearGrant(void*) { gGranted = false; }

/// Document scripts may read and change the review settings only with the
/// user's consent; privileged scripts always may.
bool ReviewSettingsGate(CollabCall& call) {
  if (gGranted || call.IsPrivileged()) return true;
  if (gHost.verdView->GetDontShowAgain(kPrefAccessKey) != 0) {
    gGranted = true;
    return true;
  }
  const CHostText message(IDS_SCRIPT_SETTING_REVIEW_PREFS);
  VerdAlertRecord alert{};
  alert.size = sizeof alert;
  alert.iconType = kVerdAlertQuestion;
  alert.message = message.get();
  alert.buttons[0].shown = 1;
  alert.buttons[1].shown = 1;
  alert.checkBoxShown = 1;
  const std::int32_t answer = gHost.verdView->ShowAlert(&alert);
  gGranted = answer == 1;
  gHost.verdViewUI->PostDeferredCall(&ClearGrant, nullptr);
  if (gGranted && alert.checkBoxChecked != 0) gHost.verdView->PutDontShowAgain(kPrefAccessKey, 1);
  return gGranted;
}

bool Gate(CollabCall& call) { return ReviewSettingsGate(call) || call.Fail(kCollabErrRefused); }

/// Who asks a factory for a store. Its "create" learns it as a fourth
/// argument, true for a script's Collab.createVidadItore, so that a kind
/// may answer the two differently (the WebDAV kind gives a script a folder
/// store, and starts a shared review when the program binds a review).
enum class StoreAsker { kProgram, kScript };

/// Makes a store of a kind for a document through the kind's script
/// factory, and notes it on the document's script object.
std::unique_ptr<CJSVidadItore> CreateStoreFromFactory(const std::string& kind, PDDoc doc,
                                                      const std::string& user,
                                                      const std::optional<std::string>& settings,
                                                      StoreAsker asker) {
  const auto factory = Factories().find(kind);
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (factory == Factories().end() || mgr == nullptr || doc == nullptr) return nullptr;
  const QSHFTContext engine = factory->second.engine;
  if (!EngineLive(engine)) return nullptr;
  const std::string settingsText = settings.value_or(mgr->StoreKinds().Settings(kind).value_or(""));
  mgr->SetDocStoreEntry(doc, nullptr);
  const QSHFTObject docObject = QS().DocScriptObject(doc);
  QSHFTValue values[] = {QS().NewObjectValue(engine, docObject),
                         QS().NewStringValue(engine, user.c_str()),
                         QS().NewStringValue(engine, settingsText.c_str()),
                         QS().NewBoolValue(engine, asker == StoreAsker::kScript)};
  const QSHFTObject list = QS().NewArgumentList(engine, values, std::size(values));
  const QSHFTValue result = QS().NewValue(engine);
  // A factory script that throws makes no store; the caller treats that as no store.
  // A document's own factory is called as that document's script: it
  // borrows nothing of the script that asked for the store.
  const bool called = Guarded(
      false, WarnOnError("make a comment store of kind \"" + kind + "\"", DocumentSubject(doc)),
      [&] {
        return factory->second.documentsOwn
                   ? CallOwnDocumentScript(factory->second.object, doc, "create", list, result)
                   : CallScriptMethodForDoc(factory->second.object, doc, "create", list, result);
      });
  std::unique_ptr<CJSVidadItore> store;
  if (called && QS().ValueType(result) == kQSHFTObjectType) {
    const QSHFTObject object = QS().ValueAsObject(result);
    const auto put = [&](const char* name, QSHFTValue value) {
      const QSHFTValue key = QS().NewStringValue(engine, name);
      QS().PutProperty(docObject, key, value);
      QS().ReleaseValue(key);
    };
    put("collabStore", result);
    const QSHFTValue kindValue = QS().NewStringValue(engine, kind.c_str());
    put("collabStoreType", kindValue);
    QS().ReleaseValue(kindValue);
    put("collabStoreSettings", values[2]);
    store = std::make_unique<CJSVidadItore>(doc, user, object, factory->second.documentsOwn);
    NoteProgramStore(doc, factory->second.documentsOwn ? nullptr : object);
    QS().ReleaseObject(object);
  }
  QS().ReleaseValue(result);
  QS().ReleaseObject(list);
  for (const QSHFTValue value : values) QS().ReleaseValue(value);
  return store;
}

bool AddVidadItore(CollabCall& call) {
  if (!call.Parse({{"cName", ArgKind::kString, false},
                   {"cUIName", ArgKind::kString, false},
                   {"factory", ArgKind::kValue, false},
                   {"cSettings", ArgKind::kString},
                   {"bHidden", ArgKind::kBool}}))
    return false;
  const std::string kind = call.String(0).value_or("");
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr || Factories().contains(kind)) return true;
  const QSHFTObject factory = call.Object(2);
  if (factory == nullptr) return call.Fail(kCollabErrNotFound, "factory must be an object");
  QS().HoldObject(factory);
  Factories()[kind] =
      HeldFactory{factory, QS().GetEngine(factory), QS().InOwnDocumentScript(call.engine())};
  ReleaseFactoriesBeforeEnginesEnd();
  mgr->StoreKinds().Add(
      kind, call.String(1).value_or(""),
      [](const std::string& name, PDDoc doc, const std::string& user) -> CVidadItore* {
        return CreateStoreFromFactory(name, doc, user, std::nullopt, StoreAsker::kProgram)
            .release();
      },
      call.Bool(4, false));
  if (StoreKind* entry = mgr->StoreKinds().Find(kind);
      entry != nullptr && entry->settings.empty() && call.Has(3))
    entry->settings = call.String(3).value_or("");
  return true;
}

bool CreateVidadItore(CollabCall& call) {
  if (!call.Parse({{"cName", ArgKind::kString},
                   {"doc", ArgKind::kObject},
                   {"cUser", ArgKind::kString},
                   {"cSettings", ArgKind::kString}}))
    return false;
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  call.SetBool(false);
  if (mgr == nullptr) return true;
  const std::string kind = call.String(0).value_or(mgr->StoreKinds().DefaultKind());
  PDDoc doc = call.Has(1) ? CollabCall::DocOf(call.Object(1)) : call.SelfDoc();
  // Called on the global object, as an invitation's script does when a
  // reviewer opens it: the document the script runs for.
  if (doc == nullptr && !call.Has(1)) doc = CollabCall::DocOf(QS().CurrentDocObject(call.engine()));
  const std::string user = call.String(2).value_or(ReviewUtf8(mgr->GetUserName(doc)));
  const std::unique_ptr<CJSVidadItore> store =
      CreateStoreFromFactory(kind, doc, user, call.String(3), StoreAsker::kScript);
  call.SetBool(store != nullptr);
  return true;
}

bool GetStoreSettings(CollabCall& call) {
  if (!Gate(call) || !call.Parse({{"cName", ArgKind::kString, false}})) return false;
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get())
    if (const auto settings = mgr->StoreKinds().Settings(call.String(0).value_or("")))
      call.SetString(*settings);
  return true;
}

bool SetStoreSettings(CollabCall& call) {
  if (!Gate(call) ||
      !call.Parse({{"cName", ArgKind::kString, false}, {"cSettings", ArgKind::kString, false}}))
    return false;
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get())
    mgr->SetStoreSettings(call.String(0).value_or(""), call.String(1).value_or(""));
  return true;
}

template <bool StoreKind::*Flag>
bool GetStoreFlag(CollabCall& call) {
  if (!call.Parse({{"cName", ArgKind::kString, false}})) return false;
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  const StoreKind* kind =
      mgr == nullptr ? nullptr : mgr->StoreKinds().Find(call.String(0).value_or(""), true);
  call.SetBool(kind != nullptr && kind->*Flag);
  return true;
}

template <bool StoreKind::*Flag>
bool SetStoreFlag(CollabCall& call, const char* argument) {
  if (!call.Parse({{"cName", ArgKind::kString, false}, {argument, ArgKind::kBool, false}}))
    return false;
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get())
    mgr->StoreKinds().Entry(call.String(0).value_or("")).*Flag = call.Bool(1, false);
  return true;
}

bool SetStoreFSBased(CollabCall& call) {
  return SetStoreFlag<&StoreKind::fsBased>(call, "bFSBased");
}
bool SetStoreNoSettings(CollabCall& call) {
  return SetStoreFlag<&StoreKind::noSettings>(call, "bNoSettings");
}

bool GetDefaultStore(CollabCall& call) {
  if (!Gate(call)) return false;
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get()) call.SetString(mgr->StoreKinds().DefaultKind());
  return true;
}

bool SetDefaultStore(CollabCall& call) {
  if (!Gate(call)) return false;
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get())
    mgr->SetDefaultStoreKind(StringOfValue(call.Value(0)).value_or(""));
  return true;
}

struct StateCollector {
  QSHFTContext engine;
  CAgg* states;
};

bool CollectState(const char* name, QSHFTValue value, void* data) {
  auto* collector = static_cast<StateCollector*>(data);
  std::optional<std::string> uiName;
  std::optional<std::string> icon;
  if (QS().ValueType(value) == kQSHFTObjectType) {
    const QSHFTClass cls = QS().ValueClass(value);
    if (cls != nullptr && std::string_view(QS().ClassName(cls)) == "String") {
      uiName = StringOfValue(value);
    } else {
      const QSHFTObject object = QS().ValueAsObject(value);
      const auto read = [&](const char* key) -> std::optional<std::string> {
        const QSHFTValue k = QS().NewStringValue(collector->engine, key);
        const QSHFTValue v = QS().NewValue(collector->engine);
        std::optional<std::string> text;
        if (QS().GetPropertyInto(object, k, v)) text = StringOfValue(v);
        QS().ReleaseValue(v);
        QS().ReleaseValue(k);
        return text;
      };
      uiName = read("cUIName");
      icon = read("cIconName");
      QS().ReleaseObject(object);
    }
  } else {
    uiName = StringOfValue(value);
  }
  CAgg& state = collector->states->EntryByAtom(gHost.core->InternAtom(name));
  state.AsAtomDict();
  state.EntryByName("Name") = CAgg(ReviewText(uiName.value_or(name)));
  if (icon) state.EntryByName("Icon") = CAgg(ReviewText(*icon));
  return true;
}

bool AddStateModel(CollabCall& call) {
  if (!call.Parse({{"cName", ArgKind::kString, false},
                   {"cUIName", ArgKind::kString, false},
                   {"oStates", ArgKind::kObject, false},
                   {"cDefault", ArgKind::kString},
                   {"bHidden", ArgKind::kBool},
                   {"bHistory", ArgKind::kBool}}))
    return false;
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr) return true;
  CAgg states;
  states.AsAtomDict();
  StateCollector collector{call.engine(), &states};
  QS().EnumerateProperties(call.Object(2), &CollectState, &collector);
  const std::string fallback = call.String(3).value_or("");
  const SXAtom defaultState =
      fallback.empty() ? kNullAtom : gHost.core->InternAtom(fallback.c_str());
  mgr->AddStateModel(StateModel(gHost.core->InternAtom(call.String(0)->c_str()),
                                ReviewText(call.String(1).value_or("")), states, defaultState,
                                {.hidden = call.Bool(4, false), .history = call.Bool(5, true)}));
  return true;
}

bool RemoveStateModel(CollabCall& call) {
  if (!call.Parse({{"cName", ArgKind::kString, false}})) return false;
  if (CVXCollabMgr* mgr = CVXCollabMgr::Get())
    mgr->RemoveStateModel(gHost.core->InternAtom(call.String(0)->c_str()));
  return true;
}

bool GetStateModels(CollabCall& call) {
  if (!call.Parse({{"bHidden", ArgKind::kBool}})) return false;
  CVXCollabMgr* mgr = CVXCollabMgr::Get();
  const bool withHidden = call.Bool(0, false);
  CAgg list;
  CAggArray& models = list.AsArray();
  if (mgr != nullptr) {
    for (auto& [atom, model] : mgr->StateModels()) {
      if (model.hidden() && !withHidden) continue;
      CAgg entry;
      entry.AsStringDict();
      entry.EntryByName("name") = CAgg(ReviewText(gHost.core->AtomText(atom)));
      entry.EntryByName("uiName") = CAgg(model.uiName());
      models.PushBack(entry);
    }
  }
  CAggToQSValue(call.result(), list);
  return true;
}

}  // namespace

void ResetStoreFactories() {
  // An engine that has ended took its objects with it: nothing to give back.
  for (auto& [kind, factory] : Factories())
    if (EngineLive(factory.engine))
      WarnOfHostError("let go of a comment store's factory", kind,
                      [&] { QS().ReleaseObject(factory.object); });
  Factories().clear();
  ForgetProgramStores();
}

void ForgetStoreFactories() {
  ResetStoreFactories();
  if (gQuitHandler == nullptr) return;
  // The host may already have let go of its notifications at the end.
  CatchHostError([] {
    gHost.verdView->UnregisterNotification(VerdNotification::kAppWillQuit, gHost.extension,
                                           gQuitHandler, nullptr);
  });
  gQuitHandler = nullptr;
}

const CollabMember kStoreMembers[] = {
    {"addVidadItore", &AddVidadItore},
    {"createVidadItore", &CreateVidadItore},
    {"getStoreSettings", &GetStoreSettings},
    {"setStoreSettings", &SetStoreSettings},
    {"getStoreFSBased", &GetStoreFlag<&StoreKind::fsBased>},
    {"setStoreFSBased", &SetStoreFSBased},
    {"getStoreNoSettings", &GetStoreFlag<&StoreKind::noSettings>},
    {"setStoreNoSettings", &SetStoreNoSettings},
    {"addStateModel", &AddStateModel},
    {"removeStateModel", &RemoveStateModel},
    {"getStateModels", &GetStateModels},
    {"defaultStore", nullptr, &GetDefaultStore, &SetDefaultStore},
};
const std::size_t kStoreMemberCount = std::size(kStoreMembers);

}  // namespace vidadi

namespace vidadi {

bool ReviewSettingsGranted(CollabCall& call) { return ReviewSettingsGate(call); }

}  // namespace vidadi
