#include "script/views/script_view.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "script/dialogs/dialog_item_ids.h"
#include "ui/toolkit/toolkit_suites.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// The longest a member of a view's description may run, in seconds.
constexpr double kMemberSeconds = 2.0;

/// Tightens the engine's time limit for a scope, then puts the old back.
class StMemberTimeLimit {
 public:
  explicit StMemberTimeLimit(QSHFTContext engine)
      : engine_(engine), before_(QS().GetExecutionTimeLimit(engine)) {
    QS().SetExecutionTimeLimit(engine,
                               before_ > 0 && before_ < kMemberSeconds ? before_ : kMemberSeconds);
  }
  ~StMemberTimeLimit() { QS().SetExecutionTimeLimit(engine_, before_); }
  StMemberTimeLimit(const StMemberTimeLimit&) = delete;
  StMemberTimeLimit& operator=(const StMemberTimeLimit&) = delete;

 private:
  QSHFTContext engine_;
  double before_;
};

CQS::Val ObjectValue(QSHFTObject object) { return CQS::Val(QS().GetEngine(object), object); }

}  // namespace

CJSVXViewObj::CJSVXViewObj(QSHFTObject description, bool untrusted)
    : CJSZDMDialog(ObjectValue(description).handle(), untrusted),
      description_(QSHeldObject::Hold(description)) {
  core().SetTableLists(this);
}

CJSVXViewObj::~CJSVXViewObj() {
  // The views may be gone with their panel's window already.
  Guarded(0, [&] {
    DestroyModeless();
    return 0;
  });
  core().SetTableLists(nullptr);
}

bool CJSVXViewObj::Create(VXView parent) {
  if (parent == nullptr || !description_) return false;
  EnsureToolkitSuites();
  const ZDMScriptDialogSuite* extras = GetZDMScriptDialogSuite();
  if (extras == nullptr || extras->size < sizeof(ZDMScriptDialogSuite)) return false;
  const StMemberTimeLimit limit(QS().GetEngine(description_.get()));
  if (!WriteLayout()) return false;
  SetCallerOwned(true);
  ZDMDialog made = nullptr;
  const std::int32_t error = CatchHostError([&] {
    made = extras->NewDialogInView(parent, kScriptDialogLayoutName, &BaseZDMDialog::InitProc, this);
  });
  if (error != 0 || made == nullptr) {
    QS().ConsolePrint(
        ("A script panel's view could not be built (host error " + std::to_string(error) + ").")
            .c_str());
    return false;
  }
  return true;
}

bool CJSVXViewObj::CallDescriptionMethod(const char* name, CAgg* argument) {
  if (!description_ || viewObject() == nullptr) return true;
  const QSHFTObject object = description_.get();
  const QSHFTContext engine = QS().GetEngine(object);
  const StQSEngine request(engine);
  const CQS::Val key(engine, name);
  CQS::Val member(engine);
  if (!QS().GetPropertyInto(object, key.handle(), member.handle())) {
    CQS::Val dropped(engine);
    QS().TakePendingException(engine, dropped.handle());
    return true;
  }
  if (member.GetType() != kQSHFTObjectType || !QS().IsFunction(member.handle())) return true;
  const CQS::Val self(engine, viewObject());
  CQS::Val extra(engine);
  std::vector<QSHFTValue> args{self.handle()};
  if (argument != nullptr) {
    CAggToQSValue(extra.handle(), *argument);
    args.push_back(extra.handle());
  }
  CQS::Val result(engine);
  if (caller_) return caller_(object, name, args, result) && QS().ValueAsBool(result.handle());
  const StMemberTimeLimit limit(engine);
  const QSHeldObject list = QSHeldObject::Adopt(
      QS().NewArgumentList(engine, args.data(), static_cast<std::int32_t>(args.size())));
  bool answered = false;
  const std::int32_t error = CatchHostError(
      [&] { answered = CallScriptMethod(object, name, list.get(), result.handle()); });
  CQS::Val pending(engine);
  if (QS().TakePendingException(engine, pending.handle()))
    QS().ConsolePrint(
        ("A script panel's " + std::string(name) + " failed: " + pending.GetStdString()).c_str());
  return error == 0 && answered && QS().ValueAsBool(result.handle());
}

void CJSVXViewObj::Notify(IZDMNotifier notifier) {
  const StMemberTimeLimit limit(QS().GetEngine(description_.get()));
  const IZDMItem item = notifier.GetItem();
  if (item && notifier.IsNotifierType(kZDMUserChangedNotifier)) {
    const auto table = tables_.find(ItemIdToText(item.GetCode()));
    if (table != tables_.end()) {
      CAgg event = table->second->RowEvent();
      CallDescriptionMethod(table->first.c_str(), &event);
      return;
    }
  }
  CJSZDMDialog::Notify(notifier);
}

void CJSVXViewObj::OnDestroy() {
  if (!committed_) {
    committed_ = true;
    const StMemberTimeLimit limit(QS().GetEngine(description_.get()));
    CallDescriptionMethod("commit");
  }
  CJSZDMDialog::OnDestroy();
}

ScriptListTable* CJSVXViewObj::TableOf(const std::string& id) {
  const auto found = tables_.find(id);
  return found == tables_.end() ? nullptr : found->second.get();
}

bool CJSVXViewObj::LoadTable(const IZDMItem& item, const std::string& id, CAgg& value) {
  if (!ScriptListTable::IsTableValue(value)) return false;
  auto& table = tables_[id];
  if (table == nullptr) table = std::make_unique<ScriptListTable>(item.handle());
  table->Load(value);
  return true;
}

bool CJSVXViewObj::StoreTable(const IZDMItem&, const std::string& id, CAgg& into) {
  ScriptListTable* table = TableOf(id);
  if (table == nullptr) return false;
  table->Store(into);
  return true;
}

}  // namespace vidadi
