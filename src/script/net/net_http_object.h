#pragma once
// The script object Net.HTTP: `request` sends any HTTP verb a script may
// use and hands the reply to a handler object, always in the background.

#include "qshft_table.h"

namespace vidadi {

/// Has every new script context get `Net.HTTP` (the global `Net` is made
/// when missing). An init step; answers true.
bool CreateNetHTTPModule();

}  // namespace vidadi
