#pragma once
// Answers the commands of one client of the command channel. Each client
// has its own handler (and so its own catalogue connection).

#include <sys/types.h>

#include <memory>
#include <string>

#include "sync/wire/command_text.h"

namespace korvo {

class Catalogue;
class Fetcher;
class Notifier;

class CommandHandler {
 public:
  /// For the client process `peer` (the kernel's word for it).
  CommandHandler(Fetcher& fetcher, Notifier& notifier, pid_t peer);
  ~CommandHandler();

  /// The answer text to one command text; every command gets exactly one.
  std::string Answer(const std::string& command);

 private:
  vidadi::CommandParams Handle(const vidadi::CommandText& command);
  vidadi::CommandParams AddResource(const vidadi::CommandText& command);
  vidadi::CommandParams ResourceInfo(std::int32_t rid);
  vidadi::CommandParams SetReadState(const vidadi::CommandText& command);
  vidadi::CommandParams ReadState(std::int32_t rid);

  Fetcher& fetcher_;
  Notifier& notifier_;
  pid_t peer_;
  std::unique_ptr<Catalogue> catalogue_;
};

/// The URLs a client may subscribe to or publish at: http(s), local and
/// mounted folders (file:), and the plug-in's own roots (urn:, local:).
bool AcceptableURL(const std::string& url);

}  // namespace korvo
