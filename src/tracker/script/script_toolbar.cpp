/*
 * Puts the buttons a driver describes on a host toolbar and carries presses and entered texts back
 * to the driver. Build makes a heap-held Item for each button, and the host's callbacks get its
 * raw address as their data, so Destroy takes the field callbacks off and releases the buttons
 * before it frees the Items. A click on a plain button is posted and reaches Press later, while a
 * text button's field and push button go to EnterText at once. Refresh asks the driver again for
 * enable states, menus and lists after the selection changes.
 */
#include "tracker/script/script_toolbar.h"

#include <algorithm>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/script_aggregate.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"
#include "script/dialogs/agg_texts.h"
#include "sync/manager/resource_manager.h"
#include "ui/menus/menu_builders.h"
#include "ui/views/view_suites.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr std::int16_t kLabelPriority = 1000;    // the label shows beside the icon
constexpr std::size_t kMaxGivenTexts = 100;      // texts a text button's list keeps
constexpr std::int32_t kTextButtonColumns = 16;  // its field's least width, in characters
constexpr std::int32_t kTextButtonSpacing = 3;

/// What a deferred press holds: the button, if it still stands then.
struct PendingPress {
  // Untyped because Item is private to ScriptToolbar and cannot be named here. It is made from a
  // shared_ptr to an Item, so the locked pointer can be cast back to that type.
  std::weak_ptr<void> item;
};

}  // namespace

// Appends to items_, whose positions count the buttons made, not the array's elements: if the
// second of three elements is skipped, the third becomes items_[1]. RunButton and RunTextButton
// take these positions, and separators count too.
bool ScriptToolbar::Build(VerdToolbar toolbar, QSHFTObject array) {
  const StQSEngine request(QS().GetEngine(array));
  const std::int32_t count = std::min(QS().ArrayLength(array), kMaxToolButtons);
  if (count <= 0) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    QSHeldObject element = HeldArrayElement(array, i);
    if (!element) continue;
    const std::string type = ReadString(element.get(), "cType");
    const std::string name = ReadString(element.get(), "cName");
    auto item = std::make_shared<Item>();
    item->owner = this;
    if (type == "separator") {
      // A separator's Item keeps no script object, which is what makes Refresh and Press pass over
      // it.
      item->button = gHost.verdView->NewToolButton(
          gHost.core->InternAtom(name.empty() ? "RSSPanel:Separator" : name.c_str()), true);
    } else if (type == "textbutton") {
      item->textButton = true;
      item->label = ReadString(element.get(), "cDisplayName");
      // Only the button exists after this call; the field and push button are made when the host
      // runs BuildTextButton. The Item's address is stable because items_ holds pointers, so
      // growth of the vector does not move it.
      item->button = gHost.verdViewUI->NewViewToolButton(
          gHost.core->InternAtom(name.empty() ? "RSSPanel:TextButton" : name.c_str()),
          &BuildTextButton, item.get());
      item->object = std::move(element);
    } else {
      const std::string label = ReadString(element.get(), "cDisplayName");
      // A plain button needs both texts, unlike the two kinds above, which fall back to a fixed
      // name.
      if (name.empty() || label.empty()) continue;
      item->button = gHost.verdView->NewToolButton(gHost.core->InternAtom(name.c_str()), false);
      gHost.verdView->SetToolButtonExecuteProc(item->button, &Execute, item.get());
      gHost.verdView->SetToolButtonEnableProc(item->button, &Enabled, item.get());
      gHost.verdView->SetToolButtonLabel(item->button, label.c_str(), kLabelPriority);
      const std::string tip = ReadString(element.get(), "cTip");
      gHost.verdView->SetToolButtonHelpText(item->button, (tip.empty() ? label : tip).c_str());
      const std::string iconURL = ReadString(element.get(), "cIconURL");
      if (CResourceManager* manager = CResourceManager::Get(); manager && !iconURL.empty())
        if (VerdIcon icon = manager->GetURLIcon(iconURL))
          gHost.verdView->SetToolButtonIcon(item->button, icon);
      // Whether a button has a drop-down is settled here, once. The menu is attached empty and
      // gets its items in Refresh, so a getMenu the driver adds later has no menu to fill.
      if (panel_.calls().HasMethod(element.get(), "getMenu")) {
        item->menu = gHost.verdView->NewMenu("RSS:ToolButton", name.c_str(), gHost.extension);
        gHost.verdViewUI->AttachToolButtonMenu(item->button, item->menu);
      }
      // Moved last, since the reads above still need `element`.
      item->object = std::move(element);
    }
    gHost.verdView->AddToolbarButton(toolbar, item->button, kVerdToolbarAfter, nullptr);
    items_.push_back(std::move(item));
  }
  return true;
}

void ScriptToolbar::Destroy() {
  for (const auto& item : items_) {
    // The views and the button are guarded separately, so an error while taking callbacks off the
    // views does not keep the button and its menu from being released.
    Guarded(0, [&] {  // views the host already let go need nothing more
      if (item->field != nullptr) {
        if (const VXBaseViewSuite* views = GetBaseViewSuite())
          views->RemoveEventProc(item->field, kVXViewGoes, &FieldGoes, item.get());
        if (const VXComboBoxViewSuite* combos = GetComboBoxViewSuite())
          combos->SetCommitProc(item->field, nullptr, nullptr);
      }
      if (item->push != nullptr)
        if (const VXControlViewSuite* controls = GetControlViewSuite())
          controls->SetClickProc(item->push, nullptr, nullptr);
      return 0;
    });
    Guarded(0, [&] {  // a button the host already let go needs nothing more
      if (item->button != nullptr) gHost.verdView->ReleaseToolButton(item->button);
      if (item->menu != nullptr) gHost.verdView->ReleaseMenu(item->menu);
      return 0;
    });
  }
  items_.clear();  // pending presses see their button gone
}

void ScriptToolbar::Refresh() {
  for (const auto& item : items_) {
    if (!item->object) continue;
    // Text buttons only get their list refilled; onEnabled and getMenu are not asked for them.
    if (item->textButton) {
      Guarded(0, [&] {  // a field its toolbar no longer shows needs nothing
        FillEntries(*item);
        return 0;
      });
      continue;
    }
    const CQS::Val selection = panel_.SelectionArgument(true);
    if (panel_.calls().HasMethod(item->object.get(), "onEnabled")) {
      CQS::Val result(panel_.engine());
      // When the call fails, the previous enable state stays in force.
      if (panel_.calls().Call(item->object.get(), "onEnabled", {selection.handle()}, result))
        item->enabled = QS().ValueAsBool(result.handle());
    }
    if (item->menu != nullptr) {
      // The menu is emptied and refilled in place because the button stays attached to this same
      // handle. If getMenu then fails or gives nothing, the menu stays empty.
      RemoveAllMenuItems(item->menu);
      panel_.AfterMenuCommand();
      bool exists = false;
      menus_.FillFromMethod(item->object.get(), "getMenu", item->menu, selection, &exists);
    }
  }
}

// Calls the driver at once and does not look at `enabled`, which only answers the host's enable
// callback.
void ScriptToolbar::Press(Item& item) {
  if (!item.object) return;
  const CQS::Val selection = panel_.SelectionArgument(true);
  CQS::Val ignored(panel_.engine());
  panel_.calls().Call(item.object.get(), "onExecute", {selection.handle()}, ignored);
}

// Shared end of the push button, the field's commit and RunTextButton. The driver is called even
// for an empty text; only the list leaves that out.
void ScriptToolbar::EnterText(Item& item, const std::u16string& text) {
  if (!item.object) return;
  const CQS::Val selection = panel_.SelectionArgument(true);
  const CQS::Val entered(panel_.engine(), Utf8FromUtf16(text).c_str());
  CQS::Val ignored(panel_.engine());
  panel_.calls().Call(item.object.get(), "onExecute", {selection.handle(), entered.handle()},
                      ignored);
  // The text joins the field's list once (the oldest go past a limit; an
  // empty text is not listed), and the field is emptied for the next one.
  if (!text.empty() && std::find(item.given.begin(), item.given.end(), text) == item.given.end()) {
    item.given.push_back(text);
    // With 100 texts kept, a new one makes 101 and the first is dropped. A text given again keeps
    // its old place, so the order is that of first entry.
    if (item.given.size() > kMaxGivenTexts) item.given.erase(item.given.begin());
  }
  // While no toolbar shows the field, the text still stays in `given` and is listed when the field
  // is next built.
  if (item.field == nullptr) return;
  Guarded(0, [&] {  // a field its toolbar no longer shows takes nothing
    // Comes after onExecute, so getEntries can already reflect what the driver changed in handling
    // the text.
    FillEntries(item);
    if (const VXComboBoxViewSuite* combos = GetComboBoxViewSuite())
      combos->SetText(item.field, u"");
    return 0;
  });
}

void ScriptToolbar::RunTextButton(std::size_t index, const std::string& text) {
  if (index < items_.size() && items_[index]->textButton)
    EnterText(*items_[index], Utf16FromUtf8(text));
}

// Rebuilds the list from nothing. Driver entries a, b and given texts b, c are listed as a, b, c.
// Each source is limited to 100 texts, so the list holds at most 200.
void ScriptToolbar::FillEntries(Item& item) {
  const VXComboBoxViewSuite* combos = GetComboBoxViewSuite();
  if (combos == nullptr || item.field == nullptr) return;
  combos->RemoveAllItems(item.field);
  // The driver's texts for the selection, then those the user gave, each
  // once.
  std::vector<std::u16string> listed;
  const auto add = [&](const std::u16string& text) {
    if (std::find(listed.begin(), listed.end(), text) != listed.end()) return;
    listed.push_back(text);
    combos->AppendItem(item.field, text.c_str());
  };
  if (item.object && panel_.calls().HasMethod(item.object.get(), "getEntries")) {
    const CQS::Val selection = panel_.SelectionArgument(true);
    CQS::Val entries(panel_.engine());
    if (panel_.calls().Call(item.object.get(), "getEntries", {selection.handle()}, entries)) {
      CAgg list;
      QSValueToCAgg(list, entries.handle(), true);
      // If the result is still not an array after conversion, the driver adds no texts and the
      // given ones are listed alone.
      if (list.GetKind() != kAggArray) list.ConvertTo(kAggArray);
      if (list.GetKind() == kAggArray)
        for (std::size_t i = 0; i < list.AsArray().size() && i < kMaxGivenTexts; ++i) {
          CAgg entry = list.AsArray()[i];
          add(AggUnits(entry));
        }
    }
  }
  for (const std::u16string& given : item.given) add(given);
}

void ScriptToolbar::BuildTextButton(VXView content, void* data) {
  // A view-building callback must not raise into the host; the row stays empty.
  Guarded(0, WarnOnError("build a feed panel's toolbar", ""), [&] {
    auto& item = *static_cast<Item*>(data);
    const VXContainerViewSuite* containers = GetContainerViewSuite();
    const VXControlViewSuite* controls = GetControlViewSuite();
    const VXComboBoxViewSuite* combos = GetComboBoxViewSuite();
    // All three suites are checked before anything is created, so a missing one leaves no
    // half-built row.
    if (containers == nullptr || controls == nullptr || combos == nullptr) return 0;
    const VXView row = containers->NewTableContainer(content);
    containers->SetColumnCount(row, 2);
    containers->SetSpacing(row, kTextButtonSpacing);
    item.field = combos->Create(row, 0, kTextButtonColumns);
    combos->SetCommitProc(item.field, &CommitText, &item);
    // The face goes when its toolbar stops showing it; the handles then too.
    if (const VXBaseViewSuite* views = GetBaseViewSuite())
      views->AddEventProc(item.field, kVXViewGoes, &FieldGoes, &item);
    // item.field has to be set by now, as FillEntries returns at once for a null field.
    item.owner->FillEntries(item);
    combos->SetText(item.field, u"");
    item.push = controls->NewPushButton(row, 0, item.label.c_str());
    controls->SetClickProc(item.push, &PushTextButton, &item);
    return 0;
  });
}

// One event on the field clears both handles, since the push button sits in the same row. The Item
// itself stays with its given texts, so a later BuildTextButton can show them again.
void ScriptToolbar::FieldGoes(VXView, std::int32_t, void* data) {
  auto& item = *static_cast<Item*>(data);
  item.field = nullptr;
  item.push = nullptr;
}

bool ScriptToolbar::PushTextButton(VXView, void* data) {
  // The host's click has no caller; the driver's failures are reported.
  Guarded(0, WarnOnError("handle a click on a feed panel's toolbar", ""), [&] {
    auto& item = *static_cast<Item*>(data);
    const VXComboBoxViewSuite* combos = GetComboBoxViewSuite();
    if (combos == nullptr || item.field == nullptr) return 0;
    const std::int32_t length = combos->GetText(item.field, nullptr, 0);
    // The first GetText call only asks for the length. For "abc" it gives 3, so the buffer gets 4
    // units to leave room for the terminator, and the resize below cuts it back to 3. A negative
    // length counts as 0.
    std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
    combos->GetText(item.field, text.data(), static_cast<std::int32_t>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    item.owner->EnterText(item, text);
    return 0;
  });
  return true;
}

void ScriptToolbar::CommitText(VXView, const char16_t* text, void* data) {
  // The host's commit has no caller; the driver's failures are reported.
  Guarded(0, WarnOnError("take the text of a feed panel's field", ""), [&] {
    auto& item = *static_cast<Item*>(data);
    // The text is copied into a string of its own before EnterText refills and empties the field.
    // A null pointer is passed on as an empty text.
    item.owner->EnterText(item, text == nullptr ? std::u16string() : std::u16string(text));
    return 0;
  });
}

// Goes straight to Press without posting. A separator does nothing here, and a text button's
// onExecute gets the selection but no text.
void ScriptToolbar::RunButton(std::size_t index) {
  if (index < items_.size()) Press(*items_[index]);
}

void ScriptToolbar::Execute(void* data) {
  auto* item = static_cast<Item*>(data);
  // A press that cannot be posted does nothing; the host's click has no caller.
  Guarded(0, WarnOnError("post a press of a feed panel's button", ""), [&] {
    // Find the owning record, so that the deferred call can tell whether
    // it still stands when its turn comes.
    for (const auto& kept : item->owner->items_)
      if (kept.get() == item) {
        // Ownership passes to the posted call, whose unique_ptr frees the record whether or not
        // the button still stands.
        auto* pending = new PendingPress{kept};
        gHost.verdViewUI->PostDeferredCall(
            [](void* waiting) {
              std::unique_ptr<PendingPress> press(static_cast<PendingPress*>(waiting));
              // Locking does more than test: it keeps the Item alive until the press returns, even
              // if onExecute leads to Destroy clearing items_.
              if (const auto alive = press->item.lock()) {
                Item* button = static_cast<Item*>(alive.get());
                // The press runs from the event loop, which has no caller.
                Guarded(0, WarnOnError("press a feed panel's button", ""), [&] {
                  button->owner->Press(*button);
                  return 0;
                });
              }
            },
            pending);
        break;
      }
    return 0;
  });
}

// Answers from the kept flag without running any script, unlike a menu item's check. It starts as
// true and changes only when Refresh gets an answer from onEnabled.
bool ScriptToolbar::Enabled(void* data) { return static_cast<Item*>(data)->enabled; }

}  // namespace vidadi
