/*
 * Carries a script dialog's data both ways: LoadValues hands each value of a dictionary keyed by
 * item id to the loader for that item's kind, and StoreValues walks the item tree from the root
 * and builds such a dictionary again. What a load leaves behind, the word on each list entry and
 * the column and row ids in columns_, is what the later store reads. CallMonitor is the way into
 * the script's methods here, and busy_ holds back the idle calls. ReadDescription has to come
 * before LayoutText, and GetItem answers an empty item until the owner has a toolkit handle.
 */
#include "script/dialogs/script_dialog_core.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/icons/state_icons.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "core/script/stream_object.h"
#include "core/warnings/warning_channel.h"
#include "script/dialogs/agg_texts.h"
#include "script/dialogs/dialog_item_ids.h"
#include "script/dialogs/script_dialog.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

constexpr std::int32_t kIdlePeriod = 6;  // ticks between idle call-backs
constexpr std::int32_t kLongTextLimit = 64000;
constexpr std::int32_t kMaxPictureSide = 4096;
constexpr std::size_t kReadPiece = 2048;
constexpr std::int32_t kColumnMargin = 10;
constexpr std::int32_t kNarrowItem = 20;
constexpr std::int32_t kNarrowWidth = 10;

const QSHFTTable& QS() { return *gHost.qshft.table; }
// May be null, so each use in this file tests it and goes without the look, tree or column feature
// when it is missing.
const ZDMScriptDialogSuite* Extras() { return GetZDMScriptDialogSuite(); }

void Print(const std::string& line) { QS().ConsolePrint(line.c_str()); }

std::string KeyText(const CTextStringPtr& key) {
  CAgg text(key.get());
  return AggUtf8(text);
}

// Works on its own copy, because the conversions change the value's kind in place. A value that
// converts to no number counts as 0.
std::int32_t IntOf(CAgg value) {
  value.ConvertToOneOf({kAggInt, kAggDouble});
  if (value.GetKind() == kAggInt) return value.AsInt();
  if (value.GetKind() != kAggDouble) {
    value.ConvertTo(kAggInt);
    return value.GetKind() == kAggInt ? value.AsInt() : 0;
  }
  const double d = value.AsDouble();
  // Only a NaN differs from itself, and casting one to an integer is undefined.
  if (!(d == d)) return 0;
  // The clamp keeps the cast in range, and its lower end is one above the smallest integer so that
  // the result can be negated. For example, 1e12 gives 2147483647 and -3.7 gives -3.
  return static_cast<std::int32_t>(std::clamp(d, -2147483647.0, 2147483647.0));
}

// The smallest integer has no positive counterpart, so its magnitude is given as the largest one
// instead of overflowing in abs.
std::int32_t Magnitude(std::int32_t n) {
  return n == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                       : std::abs(n);
}

// The pointer carries the number itself and is no address, so it must not be dereferenced. WordOf
// turns it back.
void* WordData(std::int32_t word) {
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(word));
}
std::int32_t WordOf(void* data) {
  return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(data));
}

/// A picture by image name: of the plug-in's own images, or of the resource
/// file the dialog uses when its monitor named another plug-in's. Null when
/// the file has no such image.
VerdIcon PictureNamed(const std::string& name) {
  if (gHost.support->CurrentResourceFile() == PluginResourceFile())
    return GetCachedIcon(name.c_str());
  std::size_t size = 0;
  void* bytes = gHost.verdView->LoadImageResource(name.c_str(), &size);
  if (bytes == nullptr) return nullptr;
  SXStream stream = nullptr;
  // The error is caught so that the image bytes are given back whether or not the stream opened;
  // Reraise then passes the error on.
  const std::int32_t error =
      CatchHostError([&] { stream = gHost.support->OpenMemoryStream(bytes, size); });
  gHost.support->Free(bytes);
  Reraise(error);
  const VerdIconStream one{stream, 0, 0};
  const std::int32_t kind =
      name.ends_with(".bundle") ? kVerdIconBundle : kVerdIconImage;  // the host closes it
  return gHost.verdView->NewIconFromStreams(kind, &one, 1);
}

/// A script value read from a property of an object, or empty.
CQS::Val Property(QSHFTObject object, const char* name) {
  const QSHFTContext engine = QS().GetEngine(object);
  CQS::Val key(engine, name);
  CQS::Val value(engine);
  // A getter that throws leaves its exception pending. It is taken and dropped here, since
  // CallMonitor would otherwise report it as thrown by the method it calls next.
  if (!QS().GetPropertyInto(object, key.handle(), value.handle())) {
    CQS::Val drop(engine);
    QS().TakePendingException(engine, drop.handle());
  }
  return value;
}

}  // namespace

CJSZDMCoreImpl::CJSZDMCoreImpl(CJSZDMDialog& owner)
    : owner_(owner), layout_(std::make_unique<DialogLayout>()) {}

// Both pointers are kept plain, without holding the objects, so something else has to keep them
// alive for as long as this core uses them.
void CJSZDMCoreImpl::ReadDescription(QSHFTObject monitor, QSHFTObject dialogObject) {
  monitor_ = monitor;
  dialogObject_ = dialogObject;
  if (monitor_ == nullptr) return;
  const StQSEngine request(QS().GetEngine(monitor_));
  const CQS::Val description = Property(monitor_, "description");
  // A description that is not an object leaves description_ empty, and LayoutText then answers
  // nothing.
  if (description.GetType() == kQSHFTObjectType)
    QSValueToCAgg(description_, description.handle(), true);
}

std::optional<std::string> CJSZDMCoreImpl::LayoutText() {
  if (monitor_ == nullptr || description_.GetKind() == kAggEmpty) return std::nullopt;
  return layout_->DialogText(description_, untrusted_);
}

bool CJSZDMCoreImpl::CallMonitor(const std::string& name) {
  if (monitor_ == nullptr || name.empty()) return true;
  const QSHFTContext engine = QS().GetEngine(monitor_);
  const StQSEngine request(engine);
  const CQS::Val method = Property(monitor_, name.c_str());
  // A property that exists but is no function is treated like a missing one: nothing runs and the
  // answer is yes.
  if (method.GetType() != kQSHFTObjectType || !QS().IsFunction(method.handle())) return true;
  const CQS::Val argument(engine, dialogObject_);
  const QSHFTValue values[] = {argument.handle()};
  const QSHeldObject args = QSHeldObject::Adopt(QS().NewArgumentList(engine, values, 1));
  CQS::Val result(engine);
  bool ran = false;
  // A host error is kept back until the engine has been asked for a pending exception, so that no
  // exception stays behind in the engine.
  const std::int32_t error = CatchHostError(
      [&] { ran = CallScriptMethod(monitor_, name.c_str(), args.get(), result.handle()); });
  CQS::Val pending(engine);
  // The script's own exception is looked at before the host error, so a throwing method goes to
  // the console and not to the warning channel as well.
  if (QS().TakePendingException(engine, pending.handle())) {
    Print(pending.GetStdString());
    // A script can throw any value, and only an object can have a stack to print.
    if (pending.GetType() == kQSHFTObjectType) {
      const QSHeldObject thrown = pending.GetObject();
      const CQS::Val stack = Property(thrown.get(), "stack");
      if (stack.GetType() == kQSHFTString) Print(stack.GetStdString());
    }
    return false;
  }
  if (error != 0)
    Warn({"call a script dialog's " + name + " method", "", ReasonOfHostError(error)});
  // The result is read only when the method really ran; a failed call answers false, which for
  // "validate" keeps the dialog open.
  if (error != 0 || !ran) return false;
  return QS().ValueAsBool(result.handle());
}

IZDMItem CJSZDMCoreImpl::GetItem(std::int32_t id) const {
  const IZDMDialog dialog(owner_.handle());
  // Id 0 names no item. Callers get an empty item for it, as they do before the toolkit dialog
  // exists, and have to test for that.
  if (!dialog || id == 0) return {};
  // The three standard buttons are found by the toolkit's own item id, the others by the code the
  // layout gave them. StoreValues makes the same distinction in the other direction.
  if (id == kScriptOKItem || id == kScriptCancelItem || id == kScriptOtherItem)
    return dialog.GetItem(id);
  return dialog.ItemByCode(id);
}

void CJSZDMCoreImpl::MakeDefault(std::int32_t id) {
  // The id is recorded even when the suite is missing, so defaultId() still answers with the
  // script's choice.
  defaultId_ = id;
  if (Extras() != nullptr) Extras()->SetDefaultItem(owner_.handle(), GetItem(id).handle());
}

void CJSZDMCoreImpl::MakeCancel(std::int32_t id) {
  cancelId_ = id;
  if (Extras() != nullptr) Extras()->SetCancelItem(owner_.handle(), GetItem(id).handle());
}

// Registered with the core as its data. Destroy has to pass the same pair to unregister it, or the
// host would go on calling with a dead core.
void CJSZDMCoreImpl::IdleProc(void* data) {
  auto* core = static_cast<CJSZDMCoreImpl*>(data);
  // An idle procedure must not raise: the monitor is called again at the next turn.
  Guarded(0, WarnOnError("call a script dialog's idle method", ""), [&] {
    // While a page is being swapped the dialog is half built, so that turn is skipped and the next
    // one tries again.
    if (!core->busy_) core->CallMonitor("idle");
    return 0;
  });
}

void CJSZDMCoreImpl::Initialize() {
  if (untrusted_ && Extras() != nullptr)
    if (const IZDMItem warning = GetItem(kWarningItemId))
      Extras()->SetItemLook(warning.handle(), kZDMLookWarning);
  // "initialize" runs before the idle procedure is registered, so the host's timer cannot bring an
  // "idle" ahead of it. The first "idle" follows at once instead of waiting for the first period
  // to pass.
  CallMonitor("initialize");
  if (!busy_) CallMonitor("idle");
  gHost.verdView->RegisterIdleProc(&IdleProc, this, kIdlePeriod);
  idleRegistered_ = true;
  ApplyBackgrounds();
}

// Registers no idle procedure, unlike Initialize: the running dialog's own registration points to
// this same core and reaches the new page's monitor through it.
void CJSZDMCoreImpl::InitializePage() {
  CallMonitor("initialize");
  ApplyBackgrounds();
}

void CJSZDMCoreImpl::ApplyBackgrounds() {
  if (Extras() == nullptr) return;
  for (const BackgroundRecord& record : layout_->backgrounds()) {
    // A record for the whole dialog paints the root pane, any other the item its id names. A
    // record whose item does not exist is passed over.
    const IZDMItem pane = GetItem(record.dialog ? kRootItemId : ItemIdFromText(record.itemId));
    if (pane)
      Extras()->SetPaneBackground(pane.handle(), record.color, record.direction, record.gradient);
  }
}

void CJSZDMCoreImpl::Destroy() {
  // The idle procedure goes first, so no "idle" can follow "destroy". The flag lets a second call,
  // or one without Initialize, skip the unregistering.
  if (idleRegistered_) {
    gHost.verdView->UnregisterIdleProc(&IdleProc, this);
    idleRegistered_ = false;
  }
  CallMonitor("destroy");
}

// Called when the page changes. Items of the new page may reuse old ids: a kept entry in links_
// would deny such an item its link look, and a kept column state would make LoadColumns take its
// columns for already inserted.
void CJSZDMCoreImpl::ReleaseItemWrappers() {
  links_.clear();
  columns_.clear();
}

void CJSZDMCoreImpl::AddLink(std::int32_t id) {
  if (links_.contains(id) || Extras() == nullptr) return;
  if (const IZDMItem item = GetItem(id)) {
    // The id is noted only once the item is found, so a call made too early does not block a later
    // one.
    links_.insert(id);
    Extras()->SetItemLook(item.handle(), kZDMLookLink);
  }
}

// ---- loading ----

void CJSZDMCoreImpl::LoadValues(CAgg& values, QSHFTObject argument) {
  // Anything but a dictionary is ignored, and so are keys that name no item of this dialog.
  if (values.GetKind() != kAggStringDict) return;
  for (auto& [key, value] : values.AsStringDict()) {
    const std::string id = KeyText(key);
    const IZDMItem item = GetItem(ItemIdFromText(id));
    if (item) LoadItem(item, id, value, argument);
  }
}

void CJSZDMCoreImpl::LoadItem(const IZDMItem& item, const std::string& id, CAgg& value,
                              QSHFTObject argument) {
  const std::string type = item.GetTypeName();
  // The view is asked before the kind is chosen, so it can take over any item type, including
  // those handled below.
  if (viewItems_ != nullptr && viewItems_->LoadViewItem(item, id, type, value, argument)) return;
  ScriptValueKind kind = ScriptValueKindOf(type);
  switch (kind) {
    case ScriptValueKind::kList:
      LoadList(item, value);
      return;
    case ScriptValueKind::kBoolean: {
      CAgg flag = value;
      item.SetIntValue(flag.AsBool() ? 1 : 0);
      return;
    }
    case ScriptValueKind::kHierarchy:
      LoadHierarchy(item, value);
      return;
    case ScriptValueKind::kPicture:
      LoadPicture(item, id, value, argument);
      return;
    case ScriptValueKind::kPercent:
      // Values outside the range stop at its ends: 140 shows as 100 and -5 as 0.
      item.SetIntValue(std::clamp(IntOf(value), 0, 100));
      return;
    case ScriptValueKind::kLongText: {
      // The limit is set before the text, and the text is cut to the same 64000 UTF-16 units, so
      // what goes in fits the item.
      if (Extras() != nullptr) Extras()->SetMaxTextLength(item.handle(), kLongTextLimit);
      std::u16string text = AggUnits(value);
      if (text.size() > static_cast<std::size_t>(kLongTextLimit)) text.resize(kLongTextLimit);
      item.SetText(text);
      return;
    }
    case ScriptValueKind::kColumnList:
      LoadColumns(item, id, value);
      return;
    default: {
      CAgg text = value;
      item.SetText(AggUnits(text));
      return;
    }
  }
}

void CJSZDMCoreImpl::LoadList(const IZDMItem& item, CAgg& value) {
  const IZDMList list = item.GetList();
  if (!list) return;
  // From the end: each removal then moves nothing.
  for (std::int32_t n = list.NumberOfEntries(); n > 0; --n) list.RemoveEntry(n - 1);
  // The list has been emptied by now, so a value that is no dictionary clears it.
  if (value.GetKind() != kAggStringDict) return;
  const ZDMScriptDialogSuite* extras = Extras();
  // Pop-ups show no marks.
  const bool marks = extras != nullptr && item.GetTypeName() == kZDMListBoxType;
  for (auto& [key, n] : value.AsStringDict()) {
    // The sign says whether the entry is selected, and the magnitude is kept on the entry as its
    // word. With {"A": 3, "B": -2}, A gets the word 3 and is selected, B gets 2 and is not.
    // StoreItem puts the sign back from the state it finds.
    const std::int32_t word = IntOf(n);
    CAgg text(key.get());
    const IZDMEntry entry = list.InsertEntry(-1);
    entry.SetText(AggUnits(text));
    // Zero has no sign to carry the state, so it is kept as 1: an entry loaded with 0 is
    // unselected and is stored as -1 if the user leaves it alone.
    entry.SetUserData(WordData(word == 0 ? 1 : Magnitude(word)));
    if (word > 0) entry.Select(true);
    if (marks) extras->SetEntryChecked(entry.handle(), word > 0);
  }
}

void CJSZDMCoreImpl::LoadHierarchy(const IZDMItem& item, CAgg& value) {
  const IZDMList list = item.GetList();
  const ZDMScriptDialogSuite* extras = Extras();
  if (!list || extras == nullptr) return;
  // From the end: each removal then moves nothing.
  for (std::int32_t n = list.NumberOfEntries(); n > 0; --n) list.RemoveEntry(n - 1);
  // Receives itself as `self`, because a lambda cannot name itself. An empty `parent` means the
  // top level. A dictionary becomes an entry with children and a number becomes a leaf: {"Group":
  // {"A": 2, "B": -3}} gives Group with A marked, word 2, and B unmarked, word 3. Below
  // kMaxDescriptionDepth nothing more is read, so a deeper group shows without children.
  const auto fill = [&](const auto& self, CAgg& level, const IZDMEntry& parent, int depth) -> void {
    if (level.GetKind() != kAggStringDict || depth > kMaxDescriptionDepth) return;
    for (auto& [key, v] : level.AsStringDict()) {
      const IZDMEntry entry =
          parent ? IZDMEntry(extras->InsertEntryChild(parent.handle(), -1)) : list.InsertEntry(-1);
      CAgg text(key.get());
      entry.SetText(AggUnits(text));
      if (v.GetKind() == kAggStringDict) {
        self(self, v, entry, depth + 1);
        continue;
      }
      const std::int32_t n = IntOf(v);
      entry.SetUserData(WordData(Magnitude(n)));
      if (n > 0) entry.Select(true);
      extras->SetEntryChecked(entry.handle(), n > 0);
    }
  };
  fill(fill, value, IZDMEntry(), 0);
}

void CJSZDMCoreImpl::LoadColumns(const IZDMItem& item, const std::string& id, CAgg& value) {
  const ZDMScriptDialogSuite* extras = Extras();
  if (extras == nullptr || value.GetKind() != kAggStringDict) return;
  // The state outlives the load: column ids stay for the next one and for StoreColumns, while the
  // rows are replaced each time.
  ColumnState& state = columns_[id];
  extras->ClearRows(item.handle());
  const ZDMRect bounds = item.GetBoundsRect();
  const std::int32_t itemWidth = bounds.right - bounds.left;
  // Columns share the item's width less the margin: 210 wide leaves 200, so four columns get 50
  // each. A very narrow item uses a fixed width, since the subtraction could leave nothing or
  // less.
  const std::int32_t available = itemWidth < kNarrowItem ? kNarrowWidth : itemWidth - kColumnMargin;
  CAgg columns = value.EntryByName("aColumns");
  columns.ConvertTo(kAggArray);
  const auto count = static_cast<std::int32_t>(columns.AsArray().size());
  const std::int32_t share = count > 0 ? available / count : available;
  for (CAgg& column : columns.AsArray()) {
    if (column.GetKind() == kAggAtomDict) column.ConvertTo(kAggStringDict);  // array elements
    if (column.GetKind() != kAggStringDict) continue;
    const std::string name = AggUtf8(column.EntryByName("Name"));
    CAgg title = column.EntryByName("UI");
    std::int32_t width = share;
    if (column.HasEntryByName("width")) {
      CAgg fraction = column.EntryByName("width");
      fraction.ConvertTo(kAggDouble);
      const double wanted = available * fraction.AsDouble();
      // A width is a fraction of the available space: 0.25 of 200 gives 50. A result under 1, or a
      // NaN, keeps the equal share, and the upper bound keeps the cast in range.
      if (wanted >= 1 && wanted == wanted) width = static_cast<std::int32_t>(std::min(wanted, 1e6));
    }
    // For such a column a later load's title and width change nothing; only its cells are filled
    // again.
    if (state.columns.contains(name)) continue;  // a known column keeps its place
    const std::u16string units = AggUnits(title);
    state.columns[name] = extras->InsertColumn(item.handle(), units.c_str(), width);
  }
  // ClearRows has made the old row ids meaningless, so they must not reach StoreColumns.
  state.rows.clear();
  CAgg rows = value.EntryByName("aRows");
  rows.ConvertTo(kAggArray);
  for (CAgg& row : rows.AsArray()) {
    const std::int32_t made = extras->AddRow(item.handle());
    if (made == -1) continue;
    // The row is noted before its kind is tested: an element that is no dictionary still shows as
    // an empty row and is stored as one.
    state.rows.push_back(made);
    if (row.GetKind() == kAggAtomDict) row.ConvertTo(kAggStringDict);
    if (row.GetKind() != kAggStringDict) continue;
    for (auto& [key, cell] : row.AsStringDict()) {
      const auto column = state.columns.find(KeyText(key));
      // Keys that name no column are dropped. This includes the "Select" that StoreColumns adds to
      // a row, unless a column has that name.
      if (column == state.columns.end()) continue;
      CAgg text = cell;
      const std::u16string units = AggUnits(text);
      extras->SetCell(item.handle(), column->second, made, units.c_str());
    }
  }
}

void CJSZDMCoreImpl::LoadPicture(const IZDMItem& item, const std::string& id, CAgg& value,
                                 QSHFTObject argument) {
  const auto record = layout_->pictures().find(id);
  if (record == layout_->pictures().end()) return;  // not declared an image
  // A text is the name of an image. Any other value means an icon object, which is read again from
  // the script object `argument` under the same id, because its stream is needed.
  if (value.GetKind() == kAggText || value.GetKind() == kAggHostText) {
    const std::string name = AggUtf8(value);
    if (const ZDMIconSuite* icons = GetZDMIconSuite())
      icons->SetItemIcon(item.handle(), PictureNamed(name));
    return;
  }
  if (argument == nullptr || Extras() == nullptr) return;
  const CQS::Val held = Property(argument, id.c_str());
  if (held.GetType() != kQSHFTObjectType) return;
  const QSHeldObject icon = held.GetObject();
  const std::int32_t width = Property(icon.get(), "width").GetInt();
  const std::int32_t height = Property(icon.get(), "height").GetInt();
  // Checked before the size is computed: with both sides at the limit the buffer takes 67108864
  // bytes, and negative sides never reach the unsigned product.
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    Print("Picture \"" + id + "\": its width and height must be from 1 to " +
          std::to_string(kMaxPictureSide) + " pixels.");
    return;
  }
  bool needsClose = false;
  const SXStream stream = GetStreamFromScriptObject(icon.get(), &needsClose);
  if (stream == nullptr) return;
  PictureRecord& picture = record->second;
  // Four bytes for each pixel, so a 32 x 32 picture needs 4096.
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // The pixels live in the layout's record and not in a local, so the pointer given to
  // SetItemPixels still points to them after this method returns.
  picture.pixels.assign(needed, 0);
  std::size_t have = 0;
  const std::int32_t error = CatchHostError([&] {
    while (have < needed) {
      const std::size_t piece = std::min(kReadPiece, needed - have);
      const std::size_t read =
          gHost.support->ReadFile(picture.pixels.data() + have, 1, piece, stream);
      // A read of nothing means the stream has ended; without this test a short stream would loop
      // forever.
      if (read == 0) break;
      have += read;
    }
  });
  // Reached after a failed read too, because the error was caught. The stream is closed only when
  // the lookup asked for it.
  if (needsClose) gHost.support->CloseStream(stream);
  if (error != 0) {
    Warn({"read a dialog's picture", id, ReasonOfHostError(error)});
    picture = PictureRecord{};
    return;
  }
  if (have < needed) {
    Print("Picture \"" + id + "\": its stream holds " + std::to_string(have) + " bytes, not the " +
          std::to_string(needed) + " that " + std::to_string(width) + " x " +
          std::to_string(height) + " pixels need.");
    // Drops the partly filled buffer, so the record does not look like a loaded picture.
    picture = PictureRecord{};
    return;
  }
  picture.width = width;
  picture.height = height;
  Extras()->SetItemPixels(item.handle(), picture.pixels.data(), picture.pixels.size(), width,
                          height);
}

// ---- storing ----

CAgg CJSZDMCoreImpl::StoreValues() {
  CAgg result;
  result.ConvertTo(kAggStringDict);
  const IZDMItem root = GetItem(kRootItemId);
  const QITItemSuite* qit = GetQITItemSuite();
  const QITConversionSuite* convert = GetQITConversionSuite();
  if (!root || qit == nullptr || convert == nullptr) return result;
  // The tree is walked breadth first with a growing queue. The loop uses an index and copies the
  // parent out, since each push_back may move the vector's storage.
  std::vector<QITItem> queue{root.GetQITItem()};
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const QITItem parent = queue[next];
    const std::int32_t count = qit->CountChildren(parent);
    for (std::int32_t i = 0; i < count; ++i) {
      const QITItem child = qit->GetChild(parent, i);
      // Queued before any test, so the children of a container that is itself left out are still
      // visited.
      queue.push_back(child);
      const IZDMItem item(convert->ZDMItemOf(child));
      if (!item) continue;
      const std::int32_t code = item.GetCode();
      // Items the layout gave a code go by that code. Of those without one, only ids up to
      // kScriptOtherItem are kept below, which lets the standard buttons in and leaves out the
      // toolkit's unnamed items.
      const std::int32_t id = code != 0 ? code : item.GetID();
      if (id == kWarningItemId) continue;
      const std::string text = ItemIdToText(id);
      if (text.empty() || (code == 0 && id > kScriptOtherItem)) continue;
      CAgg& slot = result.EntryByName(text.c_str());
      // If two items share an id, the slot is emptied first, so the later one does not write over
      // the earlier one's leftovers.
      slot = CAgg();
      StoreItem(item, slot);
    }
  }
  if (viewItems_ != nullptr) {
    // A view's items without a value are left out of what it stores.
    CAggStringDict& stored = result.AsStringDict();
    for (auto entry = stored.begin(); entry != stored.end();) {
      // Taken before the erase, which makes `entry` unusable.
      const auto next = std::next(entry);
      if (entry->second.GetKind() == kAggEmpty) stored.Erase(entry);
      entry = next;
    }
  }
  return result;
}

void CJSZDMCoreImpl::StoreItem(const IZDMItem& item, CAgg& into) {
  const std::string type = item.GetTypeName();
  if (viewItems_ != nullptr &&
      viewItems_->StoreViewItem(item, ItemIdToText(item.GetCode()), type, into))
    return;
  switch (ScriptValueKindOf(type)) {
    case ScriptValueKind::kList: {
      if (type == "ZDM Spin Edit Popup Type" || type == "ZDM Spin Edit Scrolling Popup Type") {
        into = AggOfUnits(item.GetText());  // these store their text
        return;
      }
      const IZDMList list = item.GetList();
      into.ConvertTo(kAggStringDict);
      const std::int32_t count = list ? list.NumberOfEntries() : 0;
      const IZDMEntry current = GetCurrentZDMEntry(item);
      const bool popup = type == "ZDM Popup List Type" || type == "ZDM Popup Menu Type";
      const bool marks = type == kZDMListBoxType;  // pop-ups show no marks
      for (std::int32_t i = 0; i < count; ++i) {
        const IZDMEntry entry = list.IndexEntry(i);
        std::int32_t n = Magnitude(WordOf(entry.GetUserData()));
        // An entry whose word is 0 counts as 1, because -0 could not tell an unmarked entry from a
        // marked one.
        if (n == 0) n = 1;
        // A pop-up has one current entry, and that alone decides. In other lists selection counts,
        // and in list boxes a check mark does as well. An entry with the word 3 is stored as 3
        // when marked and as -3 when not.
        const bool marked = popup ? current.handle() == entry.handle()
                                  : IsSelected(entry) || (marks && IsChecked(entry));
        if (!marked) n = -n;
        CAgg key = AggOfUnits(entry.GetText());
        CAggStringDict& dict = into.AsStringDict();
        // The entry's text is the key, so of several entries with the same text the last one's
        // number remains.
        dict[key.AsTextString()] = CAgg(n);
      }
      return;
    }
    case ScriptValueKind::kText:
    case ScriptValueKind::kLongText:
      into = AggOfUnits(item.GetText());
      return;
    case ScriptValueKind::kBoolean:
      into = CAgg(item.GetIntValue() != 0);
      return;
    case ScriptValueKind::kHierarchy: {
      const IZDMList list = item.GetList();
      const ZDMScriptDialogSuite* extras = Extras();
      into.ConvertTo(kAggStringDict);
      if (!list || extras == nullptr) return;
      // The reverse of the fill in LoadHierarchy: an entry with children becomes a dictionary and
      // is descended into, a leaf becomes its signed word. Having children is the only sign of a
      // group, so a group without them is stored as a number.
      const auto store = [&](const auto& self, const IZDMEntry& entry, CAgg& level) -> void {
        CAgg key = AggOfUnits(entry.GetText());
        CAgg& slot = level.AsStringDict()[key.AsTextString()];
        const std::int32_t children = extras->CountEntryChildren(entry.handle());
        if (children > 0) {
          slot = CAgg();
          slot.ConvertTo(kAggStringDict);
          for (std::int32_t c = 0; c < children; ++c)
            self(self, IZDMEntry(extras->EntryChild(entry.handle(), c)), slot);
          return;
        }
        std::int32_t n = Magnitude(WordOf(entry.GetUserData()));
        // Either mark is enough to keep the number positive, since loading sets both.
        if (!extras->IsEntrySelected(entry.handle()) && !extras->IsEntryChecked(entry.handle()))
          n = -n;
        slot = CAgg(n);
      };
      for (std::int32_t i = 0; i < list.NumberOfEntries(); ++i)
        store(store, list.IndexEntry(i), into);
      return;
    }
    case ScriptValueKind::kColumnList: {
      const std::int32_t code = item.GetCode();
      // The text of the code has to match the id the values were loaded under, as it is the key
      // into columns_.
      into = StoreColumns(item, ItemIdToText(code));
      return;
    }
    default:
      return;  // pictures, percentages and items without a value stay empty
  }
}

bool CJSZDMCoreImpl::IsSelected(const IZDMEntry& entry) {
  const ZDMScriptDialogSuite* extras = Extras();
  return extras != nullptr && extras->IsEntrySelected(entry.handle());
}

bool CJSZDMCoreImpl::IsChecked(const IZDMEntry& entry) {
  const ZDMScriptDialogSuite* extras = Extras();
  return extras != nullptr && extras->IsEntryChecked(entry.handle());
}

CAgg CJSZDMCoreImpl::StoreColumns(const IZDMItem& item, const std::string& id) {
  CAgg result;
  CAgg& rows = result.EntryByName("aRows");
  rows.ConvertTo(kAggArray);
  const auto found = columns_.find(id);
  const ZDMScriptDialogSuite* extras = Extras();
  // An item that was never loaded has no state, and the answer is then an empty "aRows" array.
  if (found == columns_.end() || extras == nullptr) return result;
  for (const std::int32_t row : found->second.rows) {
    CAgg cells;
    cells.ConvertTo(kAggStringDict);
    for (const auto& [name, column] : found->second.columns) {
      // The first call passes no buffer and only asks for the length. The buffer gets one more
      // unit for the terminator, which is cut off afterwards: "abc" answers 3, is read into 4
      // units and resized to 3. A negative length counts as an empty cell.
      const std::int32_t length = extras->GetCell(item.handle(), column, row, nullptr, 0);
      std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
      extras->GetCell(item.handle(), column, row, text.data(),
                      static_cast<std::int32_t>(text.size()));
      text.resize(static_cast<std::size_t>(std::max(length, 0)));
      cells.EntryByName(name.c_str()) = AggOfUnits(text);
    }
    cells.EntryByName("Select") = CAgg(extras->IsRowSelected(item.handle(), row));
    rows.AsArray().PushBack(std::move(cells));
  }
  return result;
}

}  // namespace vidadi
