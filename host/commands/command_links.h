#pragma once
// "verdant:" links: a command's name and its parameters in one line, as
// review feeds, invitation mails and the tracker carry them, and as the
// desktop hands them to the program ("verdant:Review?open=ID&type=offline").
// A link runs the command of its name when that command says it may be
// reached from a link ("IsURLCommand"); every parameter is a text, its
// percent escapes decoded once. Main thread only.

#include <string>
#include <utility>
#include <vector>

namespace verdant {

/// A link as it is read, before it runs.
struct CommandLink {
  std::string command;
  std::vector<std::pair<std::string, std::string>> parameters;  // in the link's order
};

/// The longest link read; a longer one is refused before it is looked at.
inline constexpr std::size_t kMaxCommandLinkBytes = 64 * 1024;

/// Whether the text begins with the scheme (in any case).
bool IsCommandLink(const std::string& text);

/// Reads a link. kErrBadParameter, saying what is wrong, for a text that is
/// no "verdant:" link, is too long, names no command, or has a parameter
/// without a name, a name given twice, an escape that is not "%" and two
/// hexadecimal digits, or a zero byte once decoded.
CommandLink ParseCommandLink(const std::string& text);

/// Reads the link and runs its command, on the front window's document (a
/// batch run: the script's), or on none. kErrBadParameter for a link that
/// does not read or a command no handler has, or one that does not take
/// links; the command's own failure passes on.
void OpenCommandLink(const std::string& text);

}  // namespace verdant
