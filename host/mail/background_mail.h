#pragma once
// Mails whose transfer to the SMTP server runs on a thread of their own, so
// that the window goes on painting and taking input while a server is
// slow. The transfer touches only what it was given; its ending runs back
// on the main thread, from the event loop, once the server took the message
// or the send failed. The program's end waits for those still under way.

#include <functional>
#include <string>

namespace verdant::background_mail {

/// Runs `transfer` on a new thread (it answers "" when the mail went, else
/// why not); `ended` then runs on the main thread with that answer.
void Start(std::function<std::string()> transfer, std::function<void(const std::string&)> ended);
/// Whether a transfer has not ended yet.
bool UnderWay();
/// Waits for every transfer under way and runs its ending now: for the
/// program's end, when the event loop runs no more. Main thread.
void FinishAll();

}  // namespace verdant::background_mail
