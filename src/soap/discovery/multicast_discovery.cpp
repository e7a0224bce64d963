/*
 * Browses for and resolves services through Avahi. A request sets up its Avahi session and its
 * browser or resolver in its constructor, then starts a worker that runs the session's loop.
 * Avahi's callbacks only pack what they hear into text records and Push them; Idle takes the
 * records, builds CAgg values and calls the caller's callback. That queue is the link between the
 * two sides, so the callbacks on the worker must not touch the caller's callback or context.
 */
#include "soap/discovery/multicast_discovery.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/simple-watch.h>

#include <chrono>
#include <cstdio>

#include "soap/discovery/discovery_request.h"
#include "soap/envelope/soap_members.h"
#include "soap/request/soap_request_record.h"

namespace vidadi::discovery {

namespace {

constexpr int kSliceMs = 250;

/// A domain as the caller sees it: with its final dot ("local.").
std::string Dotted(const char* domain) {
  std::string text = domain != nullptr ? domain : "";
  // "local" becomes "local." and a text that already ends in a dot is unchanged. The dot matters
  // because the receivers compare with "local." exactly.
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

/// The Avahi objects of one request: made on the main thread, used by the
/// worker alone while it runs, freed after it has ended.
class AvahiSession {
 public:
  AvahiSession() : poll_(avahi_simple_poll_new()) {
    if (poll_ == nullptr) return;
    int error = 0;
    // With flags 0 the creation fails when the daemon cannot be reached. The reason is not kept:
    // client() is then null, and both request classes test for that before using it.
    client_ = avahi_client_new(avahi_simple_poll_get(poll_), AvahiClientFlags(0), nullptr, nullptr,
                               &error);
  }
  ~AvahiSession() {
    // The client goes first because its watches and time-outs belong to the poll object.
    if (client_ != nullptr) avahi_client_free(client_);  // frees its browsers and resolvers
    if (poll_ != nullptr) avahi_simple_poll_free(poll_);
  }
  // A copy would free the same Avahi objects twice.
  AvahiSession(const AvahiSession&) = delete;
  AvahiSession& operator=(const AvahiSession&) = delete;

  AvahiClient* client() const { return client_; }
  /// Worker thread: runs the loop in slices until `stopping` says so.
  template <typename Stopping>
  void Run(Stopping&& stopping) {
    if (poll_ == nullptr || client_ == nullptr) return;
    // Besides `stopping`, a nonzero result ends the loop: the poll was asked to quit or has
    // failed.
    while (!stopping())
      if (avahi_simple_poll_iterate(poll_, kSliceMs) != 0) break;
  }

 private:
  AvahiSimplePoll* poll_;
  AvahiClient* client_ = nullptr;
};

class MulticastQuery final : public DiscoveryRequest {
 public:
  MulticastQuery(const std::string& type, QueryCallback callback, void* context)
      : callback_(callback), context_(context) {
    // The browser is made before the worker starts because the Avahi client is not thread-safe;
    // from then on only the worker may use the session.
    if (session_.client() != nullptr)
      browser_ = avahi_service_browser_new(session_.client(), AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                           RegistrationType(type).c_str(), nullptr,
                                           AvahiLookupFlags(0), &OnBrowse, this);
    // Both start even without a client: Run then returns at once and no record is ever pushed, so
    // the query finds nothing.
    StartIdle();
    StartWorker([this] { session_.Run([this] { return stopping(); }); });
  }
  // StopNow has to be called here and not left to the base class: session_ is destroyed before the
  // base destructor runs, and the worker would still be using it.
  ~MulticastQuery() override { StopNow(); }

 private:
  static void OnBrowse(AvahiServiceBrowser*, AvahiIfIndex, AvahiProtocol, AvahiBrowserEvent event,
                       const char* name, const char* type, const char* domain,
                       AvahiLookupResultFlags, void* self) {
    // The other events only tell of progress or failure and carry a null name, from which no
    // std::string may be made.
    if (event != AVAHI_BROWSER_NEW && event != AVAHI_BROWSER_REMOVE) return;
    // Avahi reports a service once for each interface and protocol it is seen on;
    // FoldBrowseRecords merges such repeats within a batch by name.
    static_cast<MulticastQuery*>(self)->Push(
        ServiceRecord{{"name", name},
                      {"type", Dotted(type)},
                      {"domain", Dotted(domain)},
                      {"operation", event == AVAHI_BROWSER_NEW ? "add" : "remove"}});
  }

  void Idle() override {
    auto records = TakeAll();
    CAgg added, removed;
    FoldBrowseRecords(records, added, removed);
    // Called even when no record was waiting, with both values empty, so every QueryCallback must
    // cope with empty input.
    callback_(added, removed, context_);
  }

  AvahiSession session_;
  AvahiServiceBrowser* browser_ = nullptr;  // the session's, freed with it
  QueryCallback callback_;
  void* context_;
};

class MulticastResolve final : public DiscoveryRequest {
 public:
  MulticastResolve(const std::string& type, const std::string* domain, const std::string& name,
                   std::int32_t timeoutSeconds, ResolveCallback callback, void* context)
      : name_(name),
        deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds)),
        callback_(callback),
        context_(context) {
    // Asks for an IPv4 address only, which is the one kind OnResolve can write out. Name and type
    // are those of the service, and a null domain means "local.".
    if (session_.client() != nullptr)
      resolver_ = avahi_service_resolver_new(
          session_.client(), AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, name.c_str(),
          RegistrationType(type).c_str(), domain != nullptr ? domain->c_str() : "local.",
          AVAHI_PROTO_INET, AvahiLookupFlags(0), &OnResolve, this);
    // Without a resolver the request stays inert: no worker, no callback.
    if (resolver_ == nullptr) return;
    StartIdle();
    StartWorker([this] { session_.Run([this] { return stopping(); }); });
  }
  ~MulticastResolve() override { StopNow(); }

 private:
  static void OnResolve(AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol,
                        AvahiResolverEvent event, const char*, const char*, const char*,
                        const char*, const AvahiAddress* address, std::uint16_t port,
                        AvahiStringList* txt, AvahiLookupResultFlags, void* self) {
    if (event != AVAHI_RESOLVER_FOUND) return;  // the time-out answers a failure
    ServiceRecord record;
    // TXT strings are not null-terminated, so each is taken with its stored size.
    for (AvahiStringList* item = txt; item != nullptr; item = avahi_string_list_get_next(item))
      AddTxtPairs(std::string_view(reinterpret_cast<const char*>(item->text), item->size),
                  kTxtSeparators, record);
    if (address != nullptr && address->proto == AVAHI_PROTO_INET) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(&address->data.ipv4.address);
      char text[16];
      std::snprintf(text, sizeof text, "%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
      // Written after the TXT pairs, so that a TXT key called "target" or "port" cannot replace
      // the resolved values.
      record["target"] = text;
      record["port"] = std::to_string(port);
    }
    static_cast<MulticastResolve*>(self)->Push(std::move(record));
  }

  void Idle() override {
    auto records = TakeAll();
    if (!records.empty()) {
      CAgg result;
      result.AsStringDict();
      // Only the first record counts. If Avahi found the service on several interfaces, the others
      // are dropped.
      for (const auto& [key, value] : records.front())
        soap::Entry(result, key.c_str()) = soap::TextValue(value);
      callback_(name_, result, context_);
      Stop();
    }
    // The deadline is looked at only when Idle runs, so the time-out answer comes at the first run
    // after it. It is an empty CAgg, and the flag keeps it from being given twice.
    if (std::chrono::steady_clock::now() > deadline_ && !answeredTimeout_) {
      answeredTimeout_ = true;
      CAgg nothing;
      callback_(name_, nothing, context_);
      Stop();
    }
  }

  AvahiSession session_;
  AvahiServiceResolver* resolver_ = nullptr;  // the session's, freed with it
  std::string name_;
  // On the steady clock and counted from construction, so setting the system time neither shortens
  // nor lengthens the wait.
  std::chrono::steady_clock::time_point deadline_;
  bool answeredTimeout_ = false;
  ResolveCallback callback_;
  void* context_;
};

}  // namespace

void FoldBrowseRecords(std::deque<ServiceRecord>& records, CAgg& added, CAgg& removed) {
  for (auto& record : records) {
    const std::string& operation = record["operation"];
    if (operation != "add" && operation != "remove") continue;
    CAgg service;
    for (const char* key : {"name", "type", "domain"})
      soap::Entry(service, key) = soap::TextValue(record[key]);
    // A dictionary gets its first entry here and otherwise stays of kind empty, which is what the
    // receivers test before reporting.
    soap::Entry(operation == "add" ? added : removed, record["name"].c_str()) = std::move(service);
  }
}

DiscoveryRequest* CRendezvous::Query(const std::string& type, QueryCallback callback,
                                     void* context) {
  // The caller gets a bare pointer and must take charge of it; the table entries and script
  // methods hand it to a RequestList.
  return new MulticastQuery(type, callback, context);
}

DiscoveryRequest* CRendezvous::Resolve(const std::string& type, const std::string* domain,
                                       const std::string& name, std::int32_t timeoutSeconds,
                                       ResolveCallback callback, void* context) {
  return new MulticastResolve(type, domain, name, timeoutSeconds, callback, context);
}

}  // namespace vidadi::discovery
