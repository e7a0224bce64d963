#pragma once
// A mail as the user sees it before it goes: recipients, subject, text and
// the one attachment, all UTF-8.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace verdant {

struct MailMessage {
  std::string to;  // address lists as written: separated by commas or semicolons
  std::string cc;
  std::string bcc;
  std::string subject;
  std::string body;
  std::filesystem::path attachment;  // the file sent; empty: none
  std::string attachmentName;        // the name the recipient sees
};

/// The entries of an address list (separated by commas or semicolons outside
/// quotes and angle brackets), trimmed, empty ones left out.
std::vector<std::string> AddressEntries(std::string_view list);
/// The bare address of an entry: what is inside <...>, else the entry.
std::string BareAddress(std::string_view entry);
/// Empty when every entry of the list is one address (no control
/// characters anywhere, a bare address that WhyNoAddress takes), else why not.
std::string WhyBadAddressList(std::string_view list);
/// Every bare address of the message's To, Cc and Bcc lists, in that order.
std::vector<std::string> Recipients(const MailMessage& message);
/// Empty when the bare address looks like one (local@domain, no white space,
/// controls or angle brackets, not starting with "-"), else why not.
std::string WhyNoAddress(std::string_view address);

}  // namespace verdant
