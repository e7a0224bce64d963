#pragma once
// A command that stands for a document message bar (verd_message_bar.h):
// the viewer asks its description for each document it shows and shows the
// bar while the description says it is active. Running it does nothing.
//
// Owner: static storage; the record handed to the viewer lives until the
// plug-in unloads. Main thread only.

#include "verd_command_handler.h"
#include "verd_types.h"

namespace vidadi {

/// Fills the message-bar keys for the command's document (null: the viewer
/// asks without one). The item's marks are in `query` already.
using MessageBarDescribeProc = void (*)(PDDoc doc, SXCabinet query);

namespace message_bar_command {
/// Puts the marks every such command gives: no batch, no dialog, no
/// parameters to describe, a message-bar item.
void PutMarks(SXCabinet query);
/// The marks, then `describe` for the command's document; a host error
/// inside leaves the bar out.
void Describe(VerdCommand command, SXCabinet query, MessageBarDescribeProc describe);
VerdCommandStatus Run(VerdCommand command);
}  // namespace message_bar_command

template <MessageBarDescribeProc kDescribe>
class MessageBarCommand {
 public:
  /// Registers it under `name`, unless a command of that name exists.
  static void Register(const char* name);

 private:
  static void Describe(VerdCommand command, SXCabinet query) {
    message_bar_command::Describe(command, query, kDescribe);
  }

  static const VerdCommandHandler kHandler;
};

}  // namespace vidadi

#include "core/commands/parameterless_command.h"

namespace vidadi {

template <MessageBarDescribeProc kDescribe>
const VerdCommandHandler MessageBarCommand<kDescribe>::kHandler{
    .size = sizeof(VerdCommandHandler),
    .Init = &parameterless_command::Init,
    .Term = &parameterless_command::Term,
    .Clear = &parameterless_command::ResetParams,
    .SetParams = &parameterless_command::SetParams,
    .GetParams = &parameterless_command::GetParams,
    .Describe = &MessageBarCommand<kDescribe>::Describe,
    .ShowDialog = nullptr,
    .Run = &message_bar_command::Run,
    .Prepare = &parameterless_command::Prepare,
};

template <MessageBarDescribeProc kDescribe>
void MessageBarCommand<kDescribe>::Register(const char* name) {
  parameterless_command::RegisterOnce(name, &kHandler);
}

}  // namespace vidadi
