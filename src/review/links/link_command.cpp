/*
 * Implements the handler procedures that link commands share. A link's texts are kept in a cabinet
 * attached to the command: SetParams fills it, GetParams copies it out, Clear empties it, and Run
 * reads it into a LinkParams map for the command's work procedure. Only string entries pass
 * through. Host errors are caught in these procedures, and Run hands them to the command's error
 * procedure.
 */
#include "review/links/link_command.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/workflow/utf8_texts.h"
#include "string_ids.h"
#include "ui/alerts/alert_builder.h"

namespace vidadi {

namespace {

// SetParams, GetParams, Clear and Run must agree on this key, as it is their only connection.
constexpr const char* kParams = "Params";

bool ReadEntry(SXCabinet cabinet, const char* key, SXCabinetEntryType type, void* data) {
  auto* params = static_cast<LinkParams*>(data);
  // Entries of other types are skipped, and so is a null text, which a std::string cannot be
  // assigned from.
  if (type == kCabinetString)
    if (const char* text = gHost.sxExtra->CabinetGetString(cabinet, key)) (*params)[key] = text;
  return true;
}

/// Copies the text entries of one cabinet into another.
bool CopyText(SXCabinet from, const char* key, SXCabinetEntryType type, void* into) {
  if (type == kCabinetString)
    if (const char* text = gHost.sxExtra->CabinetGetString(from, key))
      gHost.sxExtra->CabinetPutString(static_cast<SXCabinet>(into), key, text);
  return true;
}

}  // namespace

// A missing key and an empty text give the same answer, and HasLinkParam relies on that: a
// parameter given without a text counts as not given.
std::string LinkParam(const LinkParams& params, const char* key) {
  const auto found = params.find(key);
  return found == params.end() ? std::string() : found->second;
}

bool HasLinkParam(const LinkParams& params, const char* key) {
  return !LinkParam(params, key).empty();
}

// The alert must come before the raise, which does not return. The user reads the message, while
// the code travels up to Run and from there to the command's error procedure.
void RaiseMissingParameter(const char* command, const char* expected) {
  CHostText message(IDS_LINK_NOTHING_TO_DO);
  message.ReplacePlaceholder("%command%", ReviewText(command));
  message.ReplacePlaceholder("%parameters%", ReviewText(expected));
  AlertNote(nullptr, gHost.sxExtra->DuplicateText(message.get()), nullptr, kVerdAlertStop,
            AlertOption::kNone, AlertText::kTaken);
  RaiseHostError(kErrBadParameter, "the link lacks a parameter it needs");
}

namespace link_command {

bool Init(const VerdCommandHandler*) { return true; }
void Term(const VerdCommandHandler*) {}

void Clear(VerdCommand command) {
  // A command procedure answers nothing; the command keeps its parameters.
  Guarded(false, WarnOnError("clear a link command's parameters", ""), [&] {
    // A new empty cabinet takes the place of the old one, so a later Run finds no parameters but
    // still calls the work procedure.
    gHost.verdView->SetObjectCabinet(command, kParams, gHost.sxExtra->NewCabinet());
    gHost.verdView->SetObjectCabinet(command, "ParamsDesc", nullptr);
    return true;
  });
}

void SetParams(VerdCommand command, SXCabinet params) {
  // A command procedure answers nothing; the command keeps its old parameters.
  Guarded(false, WarnOnError("set a link command's parameters", ""), [&] {
    // The copy is filled before it is attached, so an error during the enumeration leaves the old
    // parameters in place. Starting from a new cabinet also keeps entries of an earlier call from
    // lingering; null `params` give an empty set.
    const SXCabinet copy = gHost.sxExtra->NewCabinet();
    if (params != nullptr) gHost.sxExtra->EnumerateCabinet(params, &CopyText, copy);
    gHost.verdView->SetObjectCabinet(command, kParams, copy);
    gHost.verdView->SetObjectCabinet(command, "ParamsDesc", nullptr);
    return true;
  });
}

void GetParams(VerdCommand command, SXCabinet into) {
  // A command procedure answers nothing; the caller's cabinet stays as it was.
  Guarded(false, WarnOnError("read a link command's parameters", ""), [&] {
    const SXCabinet params = gHost.verdView->GetObjectCabinet(command, kParams);
    if (params == nullptr) return true;
    // The texts are added to the caller's cabinet, which is not emptied first.
    gHost.sxExtra->EnumerateCabinet(params, &CopyText, into);
    return true;
  });
}

void Describe(VerdCommand, SXCabinet query) {
  // A description procedure answers nothing; a missing entry reads as false.
  Guarded(false, WarnOnError("describe a link command", ""), [&] {
    gHost.sxExtra->CabinetPutBool(query, "CanBatch", false);
    gHost.sxExtra->CabinetPutBool(query, "CanShowDialog", false);
    gHost.sxExtra->CabinetPutBool(query, "CanDescribeParams", false);
    gHost.sxExtra->CabinetPutBool(query, "IsURLCommand", true);
    return true;
  });
}

VerdCommandStatus Prepare(VerdCommand) { return kVerdCommandDone; }

VerdCommandStatus Run(VerdCommand command, LinkCommandProc run) {
  LinkParams params;
  // Reading has its own catch, so the work procedure never starts with half-read parameters. A
  // command without a cabinet runs with an empty map.
  const std::int32_t code = CatchHostError([&] {
    if (const SXCabinet cabinet = gHost.verdView->GetObjectCabinet(command, kParams))
      gHost.sxExtra->EnumerateCabinet(cabinet, &ReadEntry, &params);
  });
  if (code != 0) {
    gHost.verdView->CommandErrorProc(command)(command, code);
    return kVerdCommandNotRun;
  }
  // This value stands if `run` raises. A status that `run` returns, such as kVerdCommandCancelled,
  // is passed on without calling the error procedure.
  VerdCommandStatus status = kVerdCommandNotRun;
  if (const std::int32_t failed = CatchHostError([&] { status = run(params); }); failed != 0)
    gHost.verdView->CommandErrorProc(command)(command, failed);
  return status;
}

// The first handler under a name stays, and a repeated call changes nothing. The handler is passed
// by pointer; LinkCommand gives one with static storage.
void RegisterOnce(const char* name, const VerdCommandHandler* handler) {
  const SXAtom atom = gHost.core->InternAtom(name);
  if (gHost.verdView->FindCommandHandler(atom) == nullptr)
    gHost.verdView->RegisterCommandHandler(atom, handler);
}

}  // namespace link_command

}  // namespace vidadi
