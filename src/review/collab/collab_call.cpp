/*
 * Lets script engine callbacks reach plain member functions: AddCollabMembers registers each row
 * with a thunk and passes the row itself as the callback data. A thunk casts that data back to the
 * row, builds a CollabCall on the stack and runs the row's function inside a host exception frame.
 * The function calls Parse first, since the argument readers index into the values Parse creates,
 * then answers through the Set methods or Fail. Member calls can nest when a script run by one
 * member calls another, so a shared depth count tells the outermost call from the inner ones.
 */
#include "review/collab/collab_call.h"

#include <array>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "review/workflow/workflow_mgr.h"

namespace vidadi {

namespace {

constexpr const char* kDocKey = "PDDoc";
constexpr std::size_t kParserMessageBytes = 256;

const QSHFTTable& QS() { return *gHost.qshft.table; }

std::int32_t TypeOf(ArgKind kind) {
  switch (kind) {
    case ArgKind::kString:
      return kQSHFTString;
    case ArgKind::kBool:
      return kQSHFTBoolean;
    case ArgKind::kObject:
      return kQSHFTObjectType;
    // Any value maps to no type of its own: it leaves the switch and takes the any-type code
    // below.
    case ArgKind::kValue:
      break;
  }
  return kQSHFTAnyType;
}

/// Counts the members running; the outermost first takes in what another
/// copy of the program changed in the review records. While any runs, no
/// reload (a document opened by a script it called, say) ends a record
/// the member may hold.
class StOutermostCall {
 public:
  // The count goes up before the catch-up runs, so a member called from inside it sees a depth of
  // 1 and does not start a second one. Inner calls skip the catch-up but still take their own
  // hold, which their destructor gives back.
  StOutermostCall() {
    // A file that cannot be read now leaves the records as they were, and is said.
    if (depth_++ == 0)
      WarnOfHostError("read the review records of the program's other copies", "the records",
                      [] { CWorkflowMgr::CatchUpWithOtherCopies(); });
    CWorkflowMgr::HoldRecords();
  }
  ~StOutermostCall() {
    CWorkflowMgr::ReleaseRecords();
    --depth_;
  }
  StOutermostCall(const StOutermostCall&) = delete;
  StOutermostCall& operator=(const StOutermostCall&) = delete;

 private:
  static inline int depth_ = 0;
};

/// Runs a member inside a host exception frame: a host error becomes the
/// script error 12 with the host's reason, never an error out of the callback.
bool RunMember(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
               const CollabMember& row, bool (*body)(CollabCall&)) {
  // Declared outside the guarded part, so the records stay held until a host error has been turned
  // into its script error.
  const StOutermostCall outermost;
  return Guarded(
      false,
      [&](std::int32_t code) {
        QS().ThrowScriptError(engine, row.name, kCollabErrHostError, HostErrorText(code).c_str());
      },
      [&] {
        CollabCall call(engine, self, args, result, row.name);
        return body(call);
      });
}

bool MethodThunk(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                 void* data) {
  const auto& row = *static_cast<const CollabMember*>(data);
  // The method is not null here, because AddCollabMembers registers this thunk only for rows that
  // have one.
  return RunMember(engine, self, args, result, row, row.method);
}

bool GetterThunk(QSHFTContext engine, QSHFTObject self, QSHFTValue result, void* data) {
  const auto& row = *static_cast<const CollabMember*>(data);
  return RunMember(engine, self, nullptr, result, row, row.getter);
}

bool SetterThunk(QSHFTContext engine, QSHFTObject self, QSHFTValue value, void* data) {
  const auto& row = *static_cast<const CollabMember*>(data);
  return Guarded(
      false,
      [&](std::int32_t code) {
        QS().ThrowScriptError(engine, row.name, kCollabErrHostError, HostErrorText(code).c_str());
      },
      [&] {
        const StOutermostCall outermost;
        // The new value travels as the one argument of a list.
        const QSHFTObject list = QS().NewArgumentList(engine, &value, 1);
        // An assignment has no result, so the null passed here turns the Set methods into no-ops
        // for a setter.
        CollabCall call(engine, self, list, nullptr, row.name);
        // The setter runs only when the parse succeeded; a failed parse has already raised its
        // script error.
        const bool done = call.Parse({{"value", ArgKind::kValue, true}}) && row.setter(call);
        QS().ReleaseObject(list);
        return done;
      });
}

}  // namespace

CollabCall::~CollabCall() {
  for (const QSHFTValue value : values_) QS().ReleaseValue(value);
}

// Spec i fills values_[i], so the order of the specs fixes the indexes that members read by. With
// the specs name and flag, String(0) reads name and Bool(1, false) reads flag. A second Parse on
// the same call would append its values after the first ones.
bool CollabCall::Parse(std::initializer_list<ArgSpec> specs) {
  std::vector<QSHFTArgSpec> table;
  for (const ArgSpec& spec : specs) {
    // Stored before parsing, so the destructor releases the value also when the parser refuses the
    // arguments.
    values_.push_back(QS().NewValue(engine_));
    kinds_.push_back(spec.kind);
    table.push_back(QSHFTArgSpec{spec.name, TypeOf(spec.kind),
                                 spec.optional ? kQSHFTOptionalArg : 0u, values_.back()});
  }
  // The row with a null name ends the table for the parser.
  table.push_back(QSHFTArgSpec{nullptr, kQSHFTAnyType, kQSHFTOptionalArg, nullptr});
  // Getters come without an argument list, so there is nothing to read and nothing to refuse.
  if (args_ == nullptr) return true;
  // Zeroed so that an untouched buffer reads as no message, and Fail then gets null instead of an
  // empty text.
  char message[kParserMessageBytes] = {};
  const std::int32_t error = QS().ParseArguments(args_, table.data(), message, sizeof message);
  if (error == 0) return true;
  return Fail(error, message[0] != 0 ? message : nullptr);
}

bool CollabCall::Has(std::size_t i) const {
  if (i >= values_.size()) return false;
  const QSHFTValueType type = QS().ValueType(values_[i]);
  // A script null counts as given: Has is true for it while String still answers nothing, and Bool
  // converts it instead of using the default.
  return type != kQSHFTUndefined;
}

std::optional<std::string> StringOfValue(QSHFTValue value) {
  const QSHFTValueType type = QS().ValueType(value);
  if (type == kQSHFTUndefined || type == kQSHFTNull) return std::nullopt;
  char* text = QS().ValueToStringCopy(value);
  std::string out = text != nullptr ? text : "";
  QS().FreeEngineString(text);
  return out;
}

std::optional<std::string> CollabCall::String(std::size_t i) const {
  if (!Has(i)) return std::nullopt;
  return StringOfValue(values_[i]);
}

bool CollabCall::Bool(std::size_t i, bool defaultValue) const {
  return Has(i) ? QS().ValueAsBool(values_[i]) : defaultValue;
}

QSHFTObject CollabCall::Object(std::size_t i) const {
  if (!Has(i)) return nullptr;
  const QSHFTObject object = QS().ValueAsObject(values_[i]);
  // The argument value holds it for the length of the call.
  if (object != nullptr) QS().ReleaseObject(object);
  return object;
}

QSHFTValue CollabCall::Value(std::size_t i) const {
  return i < values_.size() ? values_[i] : nullptr;
}

PDDoc CollabCall::DocOf(QSHFTObject object) {
  if (object == nullptr) return nullptr;
  return static_cast<PDDoc>(QS().GetPrivateData(object, kDocKey));
}

bool CollabCall::IsPrivileged(bool appEvents) const {
  // Five slots of two atoms each: kind, then name. Slots 0 to 3 are always filled and 8 and 9 stay
  // null as the end. Without appEvents the list already ends at slot 4, after two pairs; with it,
  // after four.
  std::array<SXAtom, 10> pairs = {host_names::gBatch.Get(),
                                  host_names::gExec.Get(),
                                  host_names::gConsole.Get(),
                                  host_names::gExec.Get(),
                                  kNullAtom,
                                  kNullAtom,
                                  kNullAtom,
                                  kNullAtom,
                                  kNullAtom,
                                  kNullAtom};
  if (appEvents) {
    pairs[4] = host_names::gApp.Get();
    pairs[5] = host_names::gInit.Get();
    pairs[6] = host_names::gApp.Get();
    pairs[7] = host_names::gCalculate.Get();
  }
  return QS().IsContextKind(engine_, pairs.data(), false);
}

bool CollabCall::IsBatchRunDoc(PDDoc doc) const {
  std::array<SXAtom, 4> batch = {host_names::gBatch.Get(), host_names::gExec.Get(), kNullAtom,
                                 kNullAtom};  // the pairs end with a null pair
  // The null test comes first because DocOf answers null for a missing object, which would
  // otherwise match a null document.
  return doc != nullptr && QS().IsContextKind(engine_, batch.data(), false) &&
         DocOf(QS().CurrentDocObject(engine_)) == doc;
}

bool CollabCall::RequirePrivilege(bool appEvents) {
  // Fail answers false, so a member can return at once on a false answer with the error already
  // raised.
  return IsPrivileged(appEvents) || Fail(kCollabErrRefused);
}

bool CollabCall::Fail(std::int32_t number, const char* message) {
  QS().ThrowScriptError(engine_, member_, number, message);
  return false;
}

void CollabCall::SetBool(bool value) {
  if (result_ != nullptr) QS().SetValueBool(result_, value);
}
void CollabCall::SetString(const std::string& utf8) {
  if (result_ != nullptr) QS().SetValueString(result_, utf8.c_str());
}
void CollabCall::SetInt(std::int32_t value) {
  if (result_ != nullptr) QS().SetValueInt(result_, value);
}
void CollabCall::SetObject(QSHFTObject object) {
  if (result_ != nullptr) QS().SetValueObject(result_, object);
}

void AddCollabMembers(QSHFTObject object, const CollabMember* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const CollabMember& row = rows[i];
    void* data = const_cast<CollabMember*>(&row);
    // The order decides what a row becomes: a method wins over accessors, and a row with neither
    // method nor setter is registered as read-only.
    if (row.method != nullptr)
      QS().AddMethod(object, row.name, &MethodThunk, data);
    else if (row.setter != nullptr)
      QS().AddPropertyAccessors(object, row.name, &GetterThunk, &SetterThunk, data);
    else
      QS().AddPropertyGetter(object, row.name, &GetterThunk, data);
  }
}

}  // namespace vidadi
