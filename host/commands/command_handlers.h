#pragma once
// Plug-ins' command handlers by name, and the command object of one run:
// its document, its cabinets by key and the error its run reported.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "verd_command_handler.h"
#include "verd_types.h"

namespace verdant {

class HostCommandRun {
 public:
  HostCommandRun(const VerdCommandHandler& handler, PDDoc doc);
  ~HostCommandRun();
  HostCommandRun(const HostCommandRun&) = delete;
  HostCommandRun& operator=(const HostCommandRun&) = delete;

  VerdCommand handle() { return reinterpret_cast<VerdCommand>(this); }
  /// The run of a handle; kErrBadParameter for anything else.
  static HostCommandRun& Of(VerdCommand command, const char* operation);

  PDDoc document() const { return doc_; }
  SXCabinet Get(const std::string& key) const;
  /// Takes the cabinet; null removes the key.
  void Set(const std::string& key, SXCabinet cabinet);
  void NoteError(std::int32_t code) { error_ = code; }

  /// Clear, Prepare and Run; raises the error the run reported, or one that
  /// says the command did not run.
  void Execute(const std::string& name);
  /// A run the user asked for: the parameters given (null: none), then the
  /// dialog when asked and there is one, else Prepare when none were given;
  /// then Run. False when the dialog was cancelled; raises as Execute.
  bool ExecuteAsked(const std::string& name, SXCabinet params, bool showDialog);

 private:
  const VerdCommandHandler& handler_;
  PDDoc doc_;
  std::map<std::string, SXCabinet> cabinets_;
  std::int32_t error_ = 0;
};

/// Registers the record under the name, calls its Init and makes the
/// command reachable by name; kErrBadParameter for a name taken.
void RegisterCommandHandler(const std::string& name, const VerdCommandHandler* handler);
const VerdCommandHandler* FindCommandHandler(const std::string& name);
/// The names of the registered handlers, in name order.
std::vector<std::string> CommandHandlerNames();
/// Calls every handler's Term and forgets them (the viewer ending).
void TermCommandHandlers();

}  // namespace verdant
