#include "soap/discovery/unicast_discovery.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <resolv.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "soap/discovery/discover.h"
#include "soap/discovery/discovery_request.h"
#include "soap/discovery/dns_message.h"
#include "soap/discovery/multicast_discovery.h"
#include "soap/envelope/soap_members.h"
#include "soap/request/soap_request_record.h"

namespace vidadi::discovery {

namespace {

constexpr std::size_t kAnswerBuffer = 1500;
constexpr int kClassIN = 1;
// Kept short: stopping a request waits for its query to end.
constexpr int kRetransSeconds = 2;
constexpr int kRetries = 2;
constexpr std::uint16_t kDnsPort = 53;

/// A resolver state of the worker's own, freed when it goes.
class Resolver {
 public:
  Resolver() {
    std::memset(&state_, 0, sizeof state_);
    ready_ = res_ninit(&state_) == 0;
    if (!ready_) return;
    state_.retrans = kRetransSeconds;
    state_.retry = kRetries;
    UseNamedServer();
  }
  ~Resolver() {
    if (ready_) res_nclose(&state_);
  }
  Resolver(const Resolver&) = delete;
  Resolver& operator=(const Resolver&) = delete;

  bool ready() const { return ready_; }
  std::string DefaultDomain() const { return state_.defdname; }

  /// The answer to one question; empty when there is none.
  std::vector<unsigned char> Ask(const std::string& name, int type) {
    std::array<unsigned char, kAnswerBuffer> buffer{};
    const int length = res_nquery(&state_, name.c_str(), kClassIN, type, buffer.data(),
                                  static_cast<int>(buffer.size()));
    if (length <= 0) return {};
    // A truncated answer says how long the whole one was; only what fits is there.
    const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(length), buffer.size());
    return std::vector<unsigned char>(buffer.begin(), buffer.begin() + kept);
  }

 private:
  void UseNamedServer() {
    const char* named = std::getenv("VIDADI_DNS_SERVER");
    if (named == nullptr || *named == '\0') return;
    std::string address = named;
    std::uint16_t port = kDnsPort;
    if (const auto colon = address.find(':'); colon != std::string::npos) {
      port = static_cast<std::uint16_t>(std::atoi(address.c_str() + colon + 1));
      address.resize(colon);
    }
    in_addr parsed{};
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1 || port == 0) return;
    state_.nsaddr_list[0].sin_family = AF_INET;
    state_.nsaddr_list[0].sin_addr = parsed;
    state_.nsaddr_list[0].sin_port = htons(port);
    state_.nscount = 1;
  }

  struct __res_state state_;
  bool ready_ = false;
};

/// A domain without its final dots.
std::string Undotted(std::string domain) {
  while (!domain.empty() && domain.back() == '.') domain.pop_back();
  return domain;
}

/// The instance part of a PTR answer ("Review Shelf" of "Review
/// Shelf._http._tcp.test.lan."), as a multicast browse names it; a name of
/// another type or domain is left whole.
std::string InstanceName(const std::string& dotted, const std::string& suffix) {
  if (dotted.size() > suffix.size() && dotted.ends_with(suffix))
    return dotted.substr(0, dotted.size() - suffix.size());
  return dotted;
}

/// The DNS name of an instance: its label, with "." and "\\" escaped as the
/// resolver reads names, before the type and domain. A name that already
/// carries the type is asked for as it is given.
std::string ServiceQueryName(const std::string& name, const std::string& type,
                             const std::string& domain) {
  const std::string registration = RegistrationType(type);
  if (name.find("." + registration + ".") != std::string::npos || domain.empty()) return name;
  std::string label;
  for (const char c : name) {
    if (c == '.' || c == '\\') label += '\\';
    label += c;
  }
  return label + "." + registration + "." + Undotted(domain) + ".";
}

bool Read(const std::vector<unsigned char>& message, DnsAnswer& answer) {
  std::string why;
  return !message.empty() && ReadDnsAnswer(message.data(), message.size(), answer, why);
}

class UnicastQuery final : public DiscoveryRequest {
 public:
  UnicastQuery(const std::string& type, QueryCallback callback, void* context)
      : callback_(callback), context_(context) {
    StartIdle();
    StartWorker([this, type] { Browse(type); });
  }
  ~UnicastQuery() override { StopNow(); }

 private:
  void Browse(const std::string& type) {
    Resolver resolver;
    if (!resolver.ready()) return;
    const std::string domain = Undotted(resolver.DefaultDomain());
    const std::string question = RegistrationType(type) + "." + domain + ".";
    DnsAnswer answer;
    const auto message = resolver.Ask(question, kTypePTR);
    if (stopping() || !Read(message, answer)) return;
    for (const std::string& instance : answer.instances)
      Push(ServiceRecord{{"name", InstanceName(instance, "." + question)},
                         {"type", type},
                         {"domain", domain},
                         {"operation", "add"}});
  }

  void Idle() override {
    auto records = TakeAll();
    CAgg added, removed;
    FoldBrowseRecords(records, added, removed);
    callback_(added, removed, context_);
  }

  QueryCallback callback_;
  void* context_;
};

class UnicastResolve final : public DiscoveryRequest {
 public:
  UnicastResolve(const std::string& type, const std::string* domain, const std::string& name,
                 ResolveCallback callback, void* context)
      : name_(name), callback_(callback), context_(context) {
    StartIdle();
    StartWorker([this, type, domain = domain != nullptr ? *domain : std::string()] {
      Lookup(type, domain);
    });
  }
  ~UnicastResolve() override { StopNow(); }

 private:
  void Lookup(const std::string& type, const std::string& domain) {
    Resolver resolver;
    if (!resolver.ready()) return;
    // A bare instance name is looked for in its domain, or the resolver's.
    const std::string asked =
        ServiceQueryName(name_, type, domain.empty() ? resolver.DefaultDomain() : domain);
    DnsAnswer answer;
    const bool read = Read(resolver.Ask(asked, kTypeANY), answer);
    // Many servers answer ANY with nothing useful: ask for the two types.
    if (!stopping() && (!read || answer.services.empty())) {
      DnsAnswer services, texts;
      if (!Read(resolver.Ask(asked, kTypeSRV), services)) return;
      if (!stopping() && Read(resolver.Ask(asked, kTypeTXT), texts)) services.texts = texts.texts;
      answer = std::move(services);
    }
    if (stopping()) return;
    for (const auto& [owner, service] : answer.services) {
      ServiceRecord record;
      const auto text = answer.texts.find(owner);
      if (text != answer.texts.end()) AddTxtPairs(text->second, "\n", record);
      record["name"] = owner;
      record["target"] = service.target;
      record["port"] = std::to_string(service.port);
      Push(std::move(record));
    }
  }

  void Idle() override {
    for (const auto& record : TakeAll()) {
      CAgg result;
      result.AsStringDict();
      for (const auto& [key, value] : record)
        soap::Entry(result, key.c_str()) = soap::TextValue(value);
      callback_(name_, result, context_);
    }
  }

  std::string name_;
  ResolveCallback callback_;
  void* context_;
};

}  // namespace

DiscoveryRequest* CDNS::Query(const std::string& type, QueryCallback callback, void* context) {
  return new UnicastQuery(type, callback, context);
}

DiscoveryRequest* CDNS::Resolve(const std::string& type, const std::string* domain,
                                const std::string& name, std::int32_t, ResolveCallback callback,
                                void* context) {
  return new UnicastResolve(type, domain, name, callback, context);
}

}  // namespace vidadi::discovery
