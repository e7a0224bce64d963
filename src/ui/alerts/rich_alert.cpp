/*
 * Turns a plain alert record into script values, calls the host's script function with them and
 * maps its answer text to a code. RunFancyAlertDialog first asks whether the record's key
 * suppresses the alert, then picks a script object, enters its engine and builds the arguments
 * there. Entries, list and check box start as aggregates, which ScriptValueOf turns into script
 * values. The box travels both ways: its state is read back after the call and written to the
 * record and, with a key, to the host.
 */
#include "ui/alerts/rich_alert.h"

#include <cstring>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_member_ref.h"
#include "core/script/qs_object_ref.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/text/host_memory.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

constexpr const char* kAlertFunction = "ANFancyAlertImpl";
constexpr std::size_t kCodedAnswerLength = 4;

/// The text given, else the string of `id` (none for 0).
CHostText TextOr(SXText text, std::int32_t id) {
  if (text != nullptr) return CHostText(text);
  CHostText made;
  // Zero is tested on the whole id, but only the low 16 bits name the string: 0x10005 loads string
  // 5.
  if (id != 0) made.LoadLocalizedString(static_cast<StringId>(id & 0xFFFF));
  made.EnsureText();
  return made;
}

/// A button's label: its text, else its string, kUseDefaultLabel meaning
/// the usual label of that place.
CHostText ButtonLabel(SXText text, std::int32_t id, StringId usual) {
  if (text != nullptr) return CHostText(text);
  return TextOr(nullptr, id == kUseDefaultLabel ? static_cast<std::int32_t>(usual) : id);
}

// A count without an entry array gives an empty list. Header and text are set for each entry, even
// when the record gives none, while the bullet and icon keys exist only when the entry has them.
CAgg EntriesOf(const RichAlertDesc& desc) {
  CAgg entries;
  CAggArray& array = entries.AsArray();
  for (std::int32_t i = 0; desc.entries != nullptr && i < desc.entryCount; ++i) {
    const RichAlertEntry& entry = desc.entries[i];
    CAgg dict;
    dict.AsStringDict();
    if (entry.bullet != 0) dict.EntryByName("bullet") = CAgg(true);
    Icon icon = entry.icon;
    if (icon == nullptr && entry.iconName != nullptr)
      icon = reinterpret_cast<Icon>(GetCachedIcon(entry.iconName));
    if (icon != nullptr) dict.EntryByName("icon") = CAgg(icon);
    dict.EntryByName("header") = CAgg(TextOr(entry.header, entry.headerId));
    dict.EntryByName("text") = CAgg(TextOr(entry.text, entry.textId));
    array.PushBack(std::move(dict));
  }
  return entries;
}

// A count with neither icons nor ids gives an empty list. Ids are masked before TextOr sees them,
// so 0x10000 becomes 0 and adds an item without loading a string.
CAgg ListOf(const RichAlertDesc& desc) {
  CAgg list;
  CAggArray& array = list.AsArray();
  for (std::int32_t i = 0; i < desc.listCount; ++i) {
    if (desc.listIcons != nullptr)
      array.PushBack(CAgg(desc.listIcons[i]));
    else if (desc.listIds != nullptr)
      array.PushBack(CAgg(TextOr(nullptr, desc.listIds[i] & 0xFFFF)));
  }
  return list;
}

CQS::Val ScriptValueOf(QSHFTContext engine, CAgg value) {
  CQS::Val made(engine);
  CAggToQSValue(made.handle(), value);
  return made;
}

/// The object whose script context runs the alert.
QSHFTObject ContextObject(VXDoc doc) {
  const QSHFTTable& qs = *gHost.qshft.table;
  QSHFTObject object = nullptr;
  if (doc != nullptr) object = qs.DocScriptObject(gHost.verdView->PDDocOfDoc(doc));
  if (object == nullptr) object = qs.GetAppObject();
  if (object == nullptr) RaiseHostError(kErrGeneral, "no script object to show the alert for");
  return object;
}

bool HasCheckBox(const RichAlertDesc& desc) {
  return desc.checkBoxLabelId != 0 || desc.checkBoxLabel != nullptr;
}

// The key counts only together with a check box: a record with a key but no box is shown each
// time.
bool SuppressedByKey(const RichAlertDesc& desc) {
  return HasCheckBox(desc) && desc.dontShowAgainKey != nullptr &&
         gHost.verdView->GetDontShowAgain(desc.dontShowAgainKey) != 0;
}

}  // namespace

// A four-character answer is judged by its last character alone: "btn2" gives 2, while "btnx"
// falls through to kRichAlertNone. "ok" and "other" have two and five characters, so the coded
// form cannot swallow them.
std::int32_t RichAlertAnswerOf(const char* answer) {
  if (answer == nullptr) return kRichAlertNone;
  const std::string text(answer);
  if (text.size() == kCodedAnswerLength && text[3] >= '0' && text[3] <= '9') return text[3] - '0';
  if (text == "ok") return kRichAlertOk;
  if (text == "other") return kRichAlertOther;
  return kRichAlertNone;
}

std::int32_t RunFancyAlertDialog(RichAlertDesc& desc) {
  if (SuppressedByKey(desc)) {
    // The record reads as if the user had ticked the box, and no script engine is touched.
    desc.checkBoxValue = 1;
    return kRichAlertOk;
  }
  const QSHFTObject context = ContextObject(desc.doc);
  const QSHFTContext engine = gHost.qshft->GetEngine(context);
  // Entered before the first script value is made. Being declared ahead of them, it is also
  // destroyed after them, so the values are released while the engine is still entered.
  const StQSEngine entered(engine);

  CQS::Val buttons[3] = {CQS::Val(engine), CQS::Val(engine), CQS::Val(engine)};
  // The second and third buttons count only when the first is given; without it all three stay
  // unset, whatever the record says of the others.
  if (desc.button1 != nullptr || desc.button1Id != 0) {
    buttons[0].SetText(ButtonLabel(desc.button1, desc.button1Id, IDS_OK).get());
    if (desc.button2 != nullptr || desc.button2Id != 0)
      buttons[1].SetText(ButtonLabel(desc.button2, desc.button2Id, IDS_CANCEL).get());
    if (desc.button3 != nullptr || desc.button3Id != 0)
      buttons[2].SetText(TextOr(desc.button3, desc.button3Id).get());
  }
  const CQS::Val title(engine, TextOr(desc.title, desc.titleId).get());
  // Stays unset when the record has neither text nor id, whereas the title is passed as a text in
  // either case.
  CQS::Val message(engine);
  if (desc.message != nullptr || desc.messageId != 0)
    message.SetText(TextOr(desc.message, desc.messageId).get());
  const CQS::Val list = ScriptValueOf(engine, ListOf(desc));
  const CQS::Val entries = ScriptValueOf(engine, EntriesOf(desc));
  const bool hasCheckBox = HasCheckBox(desc);
  CQS::Val checkBox(engine);
  if (hasCheckBox) {
    CAgg box;
    box.AsStringDict();
    if (desc.checkBoxLabel != nullptr || desc.checkBoxLabelId != kUseDefaultLabel)
      box.EntryByName("label") = CAgg(TextOr(desc.checkBoxLabel, desc.checkBoxLabelId));
    box.EntryByName("pref") = CAgg(desc.checkBoxValue != 0);
    // A presenter that answers before the box is ticked (a tip left open
    // beside the work) stores the box under this key itself.
    if (desc.dontShowAgainKey != nullptr)
      box.EntryByName("key") = CAgg(CHostText(desc.dontShowAgainKey, HostTextForm::kPDFText));
    checkBox = ScriptValueOf(engine, std::move(box));
  }
  const CQS::Val kind(engine, desc.kind);

  const QSMemberRef function(QSObjectRef::ForContextEngine(engine), QSHeldObject::Hold(context),
                             CQS::Val(engine, kAlertFunction));
  // The script function takes these by position, so unset values are passed too and `kind` stays
  // the ninth.
  const CQS::Val arguments[] = {title,      entries,    message,    list, checkBox,
                                buttons[0], buttons[1], buttons[2], kind};
  const CQS::Val answer = function.Call(arguments);
  const std::string chosen = answer.GetStdString();
  // The state comes from the same box object the script was handed, so it can be read only after
  // the call. With a key it is stored whichever button was pressed, an unticked box as 0.
  if (hasCheckBox) {
    desc.checkBoxValue = checkBox.Member("pref").Get().GetBool() ? 1 : 0;
    if (desc.dontShowAgainKey != nullptr)
      gHost.verdView->PutDontShowAgain(desc.dontShowAgainKey, desc.checkBoxValue);
  }
  return RichAlertAnswerOf(chosen.c_str());
}

}  // namespace vidadi
