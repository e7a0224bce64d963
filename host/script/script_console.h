#pragma once
// Where the script console writes: standard output unless redirected.

#include <functional>
#include <string_view>

namespace verdant {

using ConsoleSink = std::function<void(std::string_view line)>;

/// Writes one line (a newline is added).
void ConsolePrint(std::string_view line);
/// Redirects the console; answers the sink that was in place (empty for
/// standard output). An empty sink restores standard output.
ConsoleSink SetConsoleSink(ConsoleSink sink);

}  // namespace verdant
