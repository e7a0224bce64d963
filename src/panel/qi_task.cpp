/*
 * Turns host commands into task buttons: a CVXQITask claims a free seat in gTasks and registers
 * that seat's static handler record under its name. When the host describes or runs the command,
 * the record's callback looks in its seat and forwards to the object, which writes its properties
 * into the host's cabinet or executes. During those two calls document() answers with the
 * command's document, and afterwards it is null again. With an empty seat both callbacks do
 * nothing.
 */
#include "panel/qi_task.h"

#include <array>
#include <string>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

/// A second task of a name that has one.
constexpr std::int32_t kErrTaskExists = 0x40000008;

/// The host hands a command handler's callbacks the command alone, so
/// each task is served by a record of its own: the callbacks of seat N
/// find the task in seat N.
constexpr std::size_t kTaskSeats = 4;
// Null marks a free seat. The pointers are not owned: the constructor enters the object and the
// destructor takes it out.
std::array<CVXQITask*, kTaskSeats> gTasks{};

const char* kMenuType = "VXMenu";
const char* kIconType = "VXIcon";

bool HasKey(SXCabinet cabinet, const char* key) {
  struct Search {
    const char* key;
    bool found = false;
  } search{key};
  gHost.sxExtra->EnumerateCabinet(
      cabinet,
      [](SXCabinet, const char* entry, SXCabinetEntryType, void* data) {
        auto& s = *static_cast<Search*>(data);
        // Assigned anew for every entry, so a match survives only because the callback then
        // returns false to stop the enumeration.
        s.found = std::string(entry) == s.key;
        return !s.found;
      },
      &search);
  return search.found;
}

SXText LoadedText(std::int32_t id) {
  const SXText text = gHost.sxExtra->NewText();
  LoadStringResourceByIndex(static_cast<StringId>(id), text);
  return text;
}

void ReleaseMenu(void* menu) { gHost.verdView->ReleaseMenu(static_cast<VerdMenu>(menu)); }

template <std::size_t Seat>
struct TaskRecord {
  static bool Init(const VerdCommandHandler*) { return true; }
  static void Term(const VerdCommandHandler*) {}
  static void Clear(VerdCommand command) {
    // A command callback must not raise: the task runs on its defaults.
    Guarded(0, WarnOnError("clear the task's parameters", ""), [&] {
      gHost.verdView->SetObjectCabinet(command, "Params", gHost.sxExtra->NewCabinet());
      return 0;
    });
  }
  // Offered parameters are dropped: the command's own are replaced by an empty cabinet, and
  // GetParams writes nothing back.
  static void SetParams(VerdCommand command, SXCabinet) { Clear(command); }
  static void GetParams(VerdCommand, SXCabinet) {}
  static void Describe(VerdCommand command, SXCabinet query) {
    // A command callback must not raise: the task shows its generic name.
    Guarded(0, WarnOnError("describe the task", ""), [&] {
      if (gTasks[Seat] != nullptr) gTasks[Seat]->FillTaskProperties(command, query);
      return 0;
    });
  }
  static VerdCommandStatus Run(VerdCommand command) {
    // What the task could not do is told to the user.
    Guarded(0, ReportToUser, [&] {
      if (gTasks[Seat] != nullptr) gTasks[Seat]->Run(command);
      return 0;
    });
    return kVerdCommandDone;  // a task has always done what it does
  }
  static VerdCommandStatus Prepare(VerdCommand) { return kVerdCommandDone; }

  static constexpr VerdCommandHandler kRecord{
      .size = sizeof(VerdCommandHandler),
      .Init = &Init,
      .Term = &Term,
      .Clear = &Clear,
      .SetParams = &SetParams,
      .GetParams = &GetParams,
      .Describe = &Describe,
      .ShowDialog = nullptr,
      .Run = &Run,
      .Prepare = &Prepare,
  };
};

template <std::size_t... Seats>
constexpr std::array<const VerdCommandHandler*, kTaskSeats> Records(std::index_sequence<Seats...>) {
  // The pack expands in seat order, so kRecords[2] is &TaskRecord<2>::kRecord; the constructor
  // relies on index and seat being the same number.
  return {&TaskRecord<Seats>::kRecord...};
}
constexpr auto kRecords = Records(std::make_index_sequence<kTaskSeats>{});

/// Sets the task's document for the length of a host call.
class StTaskDocument {
 public:
  // The field is a reference to the task's own document_, so the destructor clears it there, even
  // when the enclosed code throws.
  StTaskDocument(PDDoc& field, VerdCommand command) : field_(field) {
    field_ = gHost.verdView->CommandDocument(command);
  }
  ~StTaskDocument() { field_ = nullptr; }
  StTaskDocument(const StTaskDocument&) = delete;
  StTaskDocument& operator=(const StTaskDocument&) = delete;

 private:
  PDDoc& field_;
};

}  // namespace

CVXQITask::CVXQITask(SXAtom name) : name_(name) {
  if (FindTaskByName(name) != nullptr)
    RaiseHostError(kErrTaskExists, "a task of that name exists already");
  // The first free seat is taken: with seats 0 and 1 in use, a third task gets seat 2 and
  // kRecords[2]. With all four in use the loop ends without a return and the constructor raises.
  for (std::size_t seat = 0; seat < kTaskSeats; ++seat) {
    if (gTasks[seat] != nullptr) continue;
    // A command of that name that is no task is left alone.
    if (gHost.verdView->FindCommandHandler(name) != nullptr &&
        gHost.verdView->FindCommandHandler(name) != kRecords[seat])
      RaiseHostError(kErrTaskExists, "a command of that name exists already");
    gTasks[seat] = this;
    seat_ = static_cast<std::int32_t>(seat);
    // A handler found here can only be this seat's own record, since the check above raised for
    // others. It is kept, and finds the new object through gTasks.
    if (gHost.verdView->FindCommandHandler(name) == nullptr)
      gHost.verdView->RegisterCommandHandler(name, kRecords[seat]);
    return;
  }
  RaiseHostError(kErrBadParameter, "no room for another task");
}

// The command itself stays registered; its callbacks find null in the seat from now on.
CVXQITask::~CVXQITask() {
  if (seat_ >= 0) gTasks[static_cast<std::size_t>(seat_)] = nullptr;
}

CVXQITask* CVXQITask::FindTaskByName(SXAtom name) {
  for (CVXQITask* task : gTasks)
    if (task != nullptr && task->name_ == name) return task;
  return nullptr;
}

void CVXQITask::FillTaskProperties(VerdCommand command, SXCabinet query) {
  const SXExtraTable& sx = *gHost.sxExtra.table;
  // Must be counted before the first put: IsTask alone would make an empty query look like a
  // request for particular keys.
  const bool all = sx.CabinetCount(query) == 0;
  const auto wanted = [&](const char* key) { return all || HasKey(query, key); };
  const StTaskDocument scope(document_, command);
  sx.CabinetPutBool(query, "IsTask", true);
  if (HowToPanel() != kNullAtom) sx.CabinetPutAtom(query, "Task:HowToPanel", HowToPanel());
  sx.CabinetPutBool(query, "Task:DoesWork", DoesWork());
  // Without a button name these five keys are left out together; the display keys below do not
  // depend on it.
  if (ButtonName() != kNullAtom) {
    sx.CabinetPutAtom(query, "ToolButton:Name", ButtonName());
    sx.CabinetPutInt(query, "Task:ButtonOrder", ButtonOrder());
    sx.CabinetPutBool(query, "ToolButton:Internal", IsInternal());
    sx.CabinetPutBool(query, "ToolButton:External", IsExternal());
    sx.CabinetPutBool(query, "Task:ButtonDefaultUserVisible", VisibleByDefault());
  }
  if (wanted("ToolButton:Visible")) sx.CabinetPutBool(query, "ToolButton:Visible", IsVisible());
  if (wanted("ToolButton:Icon") && Icon() != nullptr)
    sx.CabinetPutPointer(query, "ToolButton:Icon", kIconType, Icon(), nullptr);
  if (wanted("ToolButton:MenuIcon") && MenuIcon() != nullptr)
    sx.CabinetPutPointer(query, "ToolButton:MenuIcon", kIconType, MenuIcon(), nullptr);
  // The base class answers -1 for no text, and the key is then not written; 0 counts as an id.
  if (wanted("ToolButton:HelpText") && HelpText() >= 0)
    sx.CabinetPutText(query, "ToolButton:HelpText", LoadedText(HelpText()));
  if (wanted("ToolButton:Label") && Label() >= 0)
    sx.CabinetPutText(query, "ToolButton:Label", LoadedText(Label()));
  if (wanted("ToolButton:LabelPriority"))
    sx.CabinetPutInt(query, "ToolButton:LabelPriority", LabelPriority());
  // Menu() is called only when the key is wanted, because it returns a new reference that must be
  // handed on. ReleaseMenu goes with the pointer so that the reference can be given back.
  if (wanted("ToolButton:Menu"))
    if (const VerdMenu menu = Menu())
      sx.CabinetPutPointer(query, "ToolButton:Menu", kMenuType, menu, &ReleaseMenu);
  if (wanted("Task:Toolbar") && Toolbar() != nullptr)
    sx.CabinetPutString(query, "Task:Toolbar", Toolbar());
}

// The scope has to last through Execute(), which takes no argument and learns of the document
// through document().
void CVXQITask::Run(VerdCommand command) {
  const StTaskDocument scope(document_, command);
  Execute();
}

}  // namespace vidadi
