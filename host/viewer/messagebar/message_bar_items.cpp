/*
 * Builds the message bar list by having each command handler fill a cabinet of keyed entries about
 * the document. A handler that does not set the message-bar flag is dropped; for the others the
 * entries are copied into an item, with defaults for those missing. Each handler gets its own
 * frame and its own try block, so one failure costs one item, and the list is sorted at the end.
 */
#include "host/viewer/messagebar/message_bar_items.h"

#include <algorithm>
#include <memory>

#include "host/commands/command_handlers.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"
#include "verd_message_bar.h"

namespace verdant {

namespace {

// Lets the cabinet be destroyed on every way out of Describe, including an error raised halfway.
struct CabinetDeleter {
  void operator()(SXCabinetRec* cabinet) const { cabinet_ops::DestroyCabinet(cabinet); }
};
using OwnedCabinet = std::unique_ptr<SXCabinetRec, CabinetDeleter>;

QString TextEntry(SXCabinet cabinet, const char* key) {
  const SXText text = cabinet_ops::GetText(cabinet, key);
  if (text == nullptr) return {};
  QString value = QString::fromStdU16String(TextOf(text, "reading a message bar's text").units);
  // The text is ours to destroy, and only after its units have been copied into the QString.
  host_texts::DestroyText(text);
  return value;
}

std::string AtomEntry(SXCabinet cabinet, const char* key) {
  const SXAtom atom = cabinet_ops::GetAtom(cabinet, key, kNullAtom);
  return atom == kNullAtom ? std::string() : std::string(AtomText(atom));
}

/// False when the handler is no message-bar item.
bool Describe(const std::string& name, const VerdCommandHandler& handler, PDDoc doc,
              MessageBarItem& item) {
  HostCommandRun run(handler, doc);
  const OwnedCabinet query(cabinet_ops::NewCabinet());
  handler.Describe(run.handle(), query.get());
  SXCabinet got = query.get();
  // The flag defaults to false, so a handler that writes nothing yields no item.
  if (!cabinet_ops::GetBool(got, kVerdMessageBarItem, false)) return false;
  item.name = AtomEntry(got, kVerdMessageBarName);
  // Ties in the sort and the search for newcomers both go by name, so it is not left blank.
  if (item.name.empty()) item.name = name;
  // Any nonzero integer means active; a missing entry means inactive.
  item.active = cabinet_ops::GetInt(got, kVerdMessageBarActive, 0) != 0;
  item.priority = cabinet_ops::GetInt(got, kVerdMessageBarPriority, 0);
  item.description = TextEntry(got, kVerdMessageBarDescription);
  item.instructions = TextEntry(got, kVerdMessageBarInstructions);
  item.icon = static_cast<VerdIcon>(
      cabinet_ops::GetPointer(got, kVerdMessageBarIcon, kVerdMessageBarIconType));
  item.toolbar = AtomEntry(got, kVerdMessageBarToolbar);
  item.floatingToolbar = AtomEntry(got, kVerdMessageBarFloatingToolbar);
  item.taskPanel = AtomEntry(got, kVerdMessageBarTaskPanel);
  return true;
}

}  // namespace

std::vector<MessageBarItem> DescribeMessageBarItems(PDDoc doc) {
  std::vector<MessageBarItem> items;
  for (const std::string& name : CommandHandlerNames()) {
    const VerdCommandHandler* handler = FindCommandHandler(name);
    if (handler == nullptr) continue;
    MessageBarItem item;
    try {
      const StHostFrame frame;
      // The item is filled field by field but added only once Describe has returned true, so an
      // error partway leaves no half-filled item in the list. Exceptions other than HostError
      // still leave this function.
      if (Describe(name, *handler, doc, item)) items.push_back(std::move(item));
    } catch (const HostError&) {
      // One handler that cannot describe itself leaves the others' bars.
    }
  }
  // Items b, c and a with priorities 5, 9 and 5 come out as c, a, b. Equal priority and name keep
  // the handlers' order, which helps the view recognise an unchanged list and keep its rows.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.name < b.name;
  });
  return items;
}

}  // namespace verdant
