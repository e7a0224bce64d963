#pragma once
// Script handlers the program has promised to call later from idle work (a
// request's response, say). The window's event loop calls them in time; a
// batch run, which has no loop, keeps doing idle work while any is awaited.

namespace verdant {

/// One more handler awaited (`awaited` true) or one fewer. Main thread.
void NoteAwaitedCallback(bool awaited);
/// Some handler is still awaited.
bool CallbacksAwaited();

}  // namespace verdant
