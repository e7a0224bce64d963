#include "script/views/script_view.h"

#include "core/agg/agg_containers.h"
#include "core/agg/agg_default_on_wrong_kind.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "core/script/stream_object.h"
#include "core/text/text_string_utf8.h"
#include "core/warnings/warning_channel.h"
#include "script/dialogs/agg_texts.h"
#include "script/dialogs/dialog_item_ids.h"
#include "ui/toolkit/toolkit_suites.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// The longest a member of a view's description may run, in seconds.
constexpr double kMemberSeconds = 2.0;
/// The most of a stream an HTML item shows.
constexpr std::size_t kMaxPageBytes = 8 * 1024 * 1024;
/// Links of HTML items that the description handles itself.
constexpr std::string_view kInternalLinkPrefix = "verdant:internal?";

CAgg TextValueOfUtf8(const std::string& utf8) {
  const CTextStringPtr text = CommentTextFromUtf8(utf8);
  return CAgg(text.get());
}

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
  core().SetViewItems(this);
}

CJSVXViewObj::~CJSVXViewObj() {
  tables_.clear();  // while their lists may still stand
  // The views may be gone with their panel's window already; the log hears why.
  Guarded(0, WarnOnError("close a script panel's views", ""), [&] {
    DestroyModeless();
    return 0;
  });
  core().SetViewItems(nullptr);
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
    Warn({"build a script panel's view", "",
          error != 0 ? ReasonOfHostError(error) : "the viewer made no dialog in the view"});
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

bool CJSVXViewObj::LoadViewItem(const IZDMItem& item, const std::string& id,
                                const std::string& type, CAgg& value, QSHFTObject argument) {
  if (type == kZDMHTMLViewType) {
    LoadPage(item, id, value, argument);
    return true;
  }
  if (type == kZDMMultiColumnListViewType) {
    if (!ScriptListTable::IsTableValue(value)) return false;
    auto& table = tables_[id];
    if (table == nullptr)
      table = std::make_unique<ScriptListTable>(
          item.handle(), [this, id](CAgg& event) { CallDescriptionMethod(id.c_str(), &event); });
    table->Load(value);
    return true;
  }
  if (type == kZDMTextEditPopupType && value.GetKind() == kAggStringDict) {
    // Its choices in key order; the last one given a positive number is
    // the one shown.
    const IZDMList list = item.GetList();
    if (!list) return true;
    for (std::int32_t n = list.NumberOfEntries(); n > 0; --n) list.RemoveEntry(n - 1);
    std::u16string shown;
    bool any = false;
    for (auto& [key, n] : value.AsStringDict()) {
      CAgg title(key.get());
      const std::u16string units = AggUnits(title);
      list.InsertEntry(-1).SetText(units);
      CAgg number = n;
      if (IntOr(number, 0) > 0) {
        shown = units;
        any = true;
      }
    }
    if (any) item.SetText(shown);
    return true;
  }
  return false;
}

void CJSVXViewObj::LoadPage(const IZDMItem& item, const std::string& id, CAgg& value,
                            QSHFTObject argument) {
  std::string page;
  if (value.GetKind() == kAggText || value.GetKind() == kAggHostText) {
    page = AggUtf8(value);
  } else {
    // A stream: the script object under the item's id in what "load" got.
    if (argument == nullptr) return;
    const QSHFTContext engine = QS().GetEngine(argument);
    const CQS::Val key(engine, id.c_str());
    CQS::Val held(engine);
    if (!QS().GetPropertyInto(argument, key.handle(), held.handle()) ||
        held.GetType() != kQSHFTObjectType)
      return;
    bool needsClose = false;
    const SXStream stream = GetStreamFromScriptObject(held.GetObject().get(), &needsClose);
    if (stream == nullptr) return;  // no stream: the page stays
    char piece[4096];
    const std::int32_t error = CatchHostError([&] {
      while (page.size() < kMaxPageBytes) {
        const std::size_t read = gHost.support->ReadFile(piece, 1, sizeof piece, stream);
        if (read == 0) break;
        page.append(piece, read);
      }
    });
    if (needsClose) gHost.support->CloseStream(stream);
    if (error != 0) {
      Warn({"read the page of an HTML view", id, ReasonOfHostError(error)});
      return;
    }
    if (page.size() > kMaxPageBytes) page.resize(kMaxPageBytes);
  }
  const ZDMScriptDialogSuite* extras = GetZDMScriptDialogSuite();
  if (extras == nullptr || extras->size < sizeof(ZDMScriptDialogSuite)) return;
  extras->SetHTMLLinkProc(item.handle(), &OnLink, this);
  CAgg text = TextValueOfUtf8(page);
  item.SetText(AggUnits(text));
}

bool CJSVXViewObj::OnLink(const char* url, void* data) {
  // The host's link call has no caller; the script's own failures are on its console.
  Guarded(0, WarnOnError("follow a link of a script panel", ""), [&] {
    if (url != nullptr) static_cast<CJSVXViewObj*>(data)->FollowLink(url);
    return 0;
  });
  return true;
}

void CJSVXViewObj::FollowLink(const std::string& url) {
  if (!url.starts_with(kInternalLinkPrefix)) {
    if (opener_) opener_(url);
    return;
  }
  // The description hears it once the host's call has returned.
  struct Pending {
    std::weak_ptr<CJSVXViewObj*> view;
    std::string url;
  };
  gHost.verdViewUI->PostDeferredCall(
      [](void* data) {
        const std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
        const auto alive = pending->view.lock();
        if (alive == nullptr) return;  // the view went first
        // A deferred call answers no one; the handler's script errors are on the console already.
        Guarded(0, WarnOnError("follow a link of a script panel", ""), [&] {
          CAgg link = TextValueOfUtf8(pending->url);
          (*alive)->CallDescriptionMethod("handleLink", &link);
          return 0;
        });
      },
      new Pending{alive_, url});
}

bool CJSVXViewObj::StoreViewItem(const IZDMItem& item, const std::string& id,
                                 const std::string& type, CAgg& into) {
  if (type == kZDMMultiColumnListViewType) {
    ScriptListTable* table = TableOf(id);
    if (table == nullptr) return false;
    table->Store(into);
    return true;
  }
  if (type == kZDMPopupListType) {
    // The title of the chosen entry; a pop-up without one has no value.
    if (const IZDMEntry current = GetCurrentZDMEntry(item)) into = AggOfUnits(current.GetText());
    return true;
  }
  if (type == kZDMTextEditPopupType) {
    into = AggOfUnits(item.GetText());
    return true;
  }
  if (type == kZDMSliderType) {
    into = CAgg(item.GetIntValue());
    return true;
  }
  // Static texts, trees and HTML pages hold no value in a view.
  return type == kZDMTextStaticType || type == kZDMTextStaticMultiLineType ||
         type == kZDMHierarchyListBoxType || type == kZDMHTMLViewType;
}

}  // namespace vidadi
