#pragma once
// The addresses a browser-based review opens: the uploaded copy's, once
// its start is over, and those the application hands to the external
// window. Each queued address is opened once, at the next idle time, in
// the external window: this copy when it is that window; else the running
// external window takes it over the instance link; else one is started
// (`verdant --external-window URL`, the program's own path, an argument
// vector and no shell).
//
// Main thread only. The queue lives from the start-up step to the term step.

#include <cstddef>
#include <string>

namespace vidadi {

/// Queues a percent-escaped address (http, https or file URL) for opening.
/// An address already waiting is not queued twice.
void QueueURLToOpen(const std::string& url);
/// An address the other copy handed over: opened here, never handed on.
void QueueHandedURLToOpen(const std::string& url);
/// How many addresses wait.
std::size_t QueuedURLCount();
/// Opens what waits now (what the idle call does).
void OpenQueuedURLs();
/// The term step: what waits is dropped.
bool ForgetQueuedURLs();

/// The program this plug-in belongs to: <prefix>/bin/verdant beside its
/// folder; empty when it cannot be told.
std::string ApplicationProgramPath();

}  // namespace vidadi
