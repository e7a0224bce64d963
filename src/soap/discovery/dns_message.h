#pragma once
// Reading a DNS answer for unicast service discovery: PTR records name the
// instances of a service type, SRV records their host and port, TXT
// records their key=value pairs. Every offset is checked against the
// message, and a name pointer must point before itself, so no answer can
// make the reader loop or read past its end.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vidadi::discovery {

struct SrvTarget {
  std::string target;  // dotted, with its final "."
  std::uint16_t port = 0;
};

struct DnsAnswer {
  std::vector<std::string> instances;         // from PTR records, dotted
  std::map<std::string, SrvTarget> services;  // SRV by owner name
  std::map<std::string, std::string> texts;   // TXT strings by owner, each line-ended
};

/// The DNS record types read here.
inline constexpr std::uint16_t kTypePTR = 12;
inline constexpr std::uint16_t kTypeTXT = 16;
inline constexpr std::uint16_t kTypeSRV = 33;
inline constexpr std::uint16_t kTypeANY = 255;

/// Reads the answer records of a message into `answer`. False, with `why`,
/// for a message that is cut short, whose names loop or point outside it,
/// or whose records overrun it; `answer` is then left as it was.
bool ReadDnsAnswer(const unsigned char* message, std::size_t length, DnsAnswer& answer,
                   std::string& why);

}  // namespace vidadi::discovery
