/*
 * Runs real mDNS and DNS servers as child processes and points this process at them through
 * environment variables. Both Start functions take the same path: check the programs, make a
 * scratch folder, spawn, wait until the server is ready, and only then set the variables. A
 * failure returns null with the reason, and destroying the half-built peer stops what was started
 * and removes its folder. The variables belong to the whole process and a destructor unsets them,
 * so two peers of one kind must not overlap.
 */
#include "tests/soap/discovery/discovery_peers.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "tests/support/loopback_port.h"
#include "tests/support/needs/machine_needs.h"

namespace vidadi::testing {

namespace {

namespace fs = std::filesystem;
// Upper limit in milliseconds for each single wait, not for a whole start: the bus and avahi may
// take 15 seconds each.
constexpr int kStartMs = 15000;

// True means absent, so calls can be chained with ||: the chain stops at the first missing
// program, and `why` names that one. `why` is left alone when the program is there.
bool Missing(const char* program, const char* package, std::string& why) {
  if (verdant::testing::HaveProgram(program)) return false;
  why = std::string(program) + " is not installed (package " + package + ")";
  return true;
}

// The temporary stream is closed at the end of the statement, so the text is on file before a
// child that reads it is spawned.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

std::unique_ptr<MdnsPeer> MdnsPeer::Start(std::string& why) {
  if (Missing("dbus-daemon", "dbus-daemon", why) || Missing("avahi-daemon", "avahi-daemon", why) ||
      Missing("avahi-publish", "avahi-utils", why) || Missing("ip", "iproute2", why) ||
      Missing("unshare", "util-linux", why))
    return nullptr;
  // Created before anything is spawned, so every early return below runs the destructor and cleans
  // up.
  auto peer = std::unique_ptr<MdnsPeer>(new MdnsPeer);
  peer->folder_ = NewScratchFolder("vidadi-mdns");
  const fs::path& folder = peer->folder_;
  // This one address goes into the bus configuration, to avahi, to the publishers and into this
  // process's environment; they meet only if it is the same everywhere.
  peer->bus_ = "unix:path=" + (folder / "bus").string();
  // A system bus refuses name ownership unless a policy grants it. This policy grants it to
  // everyone, so avahi can take its name without an installed policy file.
  Write(folder / "bus.conf",
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
        "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>system</type><listen>" +
            peer->bus_ +
            "</listen>"
            "<auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
            "<allow own=\"*\"/><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/></policy></busconfig>\n");
  // The interface named here must be the one that avahi.sh creates.
  Write(folder / "avahi.conf",
        "[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=mdns0\nenable-dbus=yes\n"
        "ratelimit-interval-usec=0\n[wide-area]\nenable-wide-area=no\n"
        "[publish]\npublish-hinfo=no\npublish-workstation=no\n");
  // The daemon's own namespace: a veth pair whose one end carries the
  // address (a link with multicast), and a /run of its own for its pid file.
  Write(folder / "avahi.sh", std::string("set -e\nip link set lo up\n"
                                         "ip link add mdns0 type veth peer name mdns1\n"
                                         "ip link set mdns1 up\nip link set mdns0 multicast on up\n"
                                         "ip addr add ") +
                                 kAddress +
                                 "/16 dev mdns0\n"
                                 "mount -t tmpfs none /run\nmkdir -p /run/avahi-daemon\n"
                                 "exec avahi-daemon --no-drop-root --no-chroot --no-rlimits -f " +
                                 (folder / "avahi.conf").string() + "\n");
  peer->dbus_ = std::make_unique<SpawnedProcess>(
      std::vector<std::string>{"dbus-daemon", "--nofork",
                               "--config-file=" + (folder / "bus.conf").string()},
      folder / "dbus.log");
  // The socket file shows that the bus has bound its address. It is looked for every 50 ms, at
  // most 300 times, and checked again below because the loop also ends on timeout.
  for (int waited = 0; !fs::exists(folder / "bus") && waited < kStartMs; waited += 50)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!fs::exists(folder / "bus")) {
    why = "the private bus did not start: " + peer->dbus_->Log();
    return nullptr;
  }
  // Private propagation keeps the tmpfs on /run out of the machine's own mounts. The bus stays
  // reachable from the new network namespace because its socket is a path in the file system.
  peer->avahi_ = std::make_unique<SpawnedProcess>(
      std::vector<std::string>{"unshare", "--net", "--mount", "--propagation", "private", "sh",
                               (folder / "avahi.sh").string()},
      folder / "avahi.log",
      std::map<std::string, std::string>{{"DBUS_SYSTEM_BUS_ADDRESS", peer->bus_}});
  if (!peer->avahi_->WaitForLog("Server startup complete", kStartMs)) {
    why = "avahi-daemon did not come up in its network namespace: " + peer->avahi_->Log();
    return nullptr;
  }
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", peer->bus_.c_str(), 1);
  return peer;
}

// Avahi is a client of the bus and goes first; the folder goes last, since both keep their logs in
// it. After a failed start either pointer may be null.
MdnsPeer::~MdnsPeer() {
  published_.clear();
  if (avahi_) avahi_->Stop();
  if (dbus_) dbus_->Stop();
  ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  std::error_code ignored;  // a folder left behind only wastes space
  fs::remove_all(folder_, ignored);
}

std::unique_ptr<SpawnedProcess> MdnsPeer::Publish(const std::string& name, const std::string& type,
                                                  int port, const std::vector<std::string>& txt,
                                                  std::string& why) {
  // Name "Review Shelf", type "vidadi" and port 21612 become: avahi-publish -s, Review Shelf,
  // _vidadi._tcp, 21612, followed by the TXT pairs as further arguments.
  std::vector<std::string> argv{"avahi-publish", "-s", name, "_" + type + "._tcp",
                                std::to_string(port)};
  argv.insert(argv.end(), txt.begin(), txt.end());
  // Counts across all calls and peers, giving publish1.log, publish2.log and so on. Each publisher
  // needs its own log, because the text in it decides whether the publication is up.
  static int count = 0;
  auto process = std::make_unique<SpawnedProcess>(
      argv, folder_ / ("publish" + std::to_string(++count) + ".log"),
      std::map<std::string, std::string>{{"DBUS_SYSTEM_BUS_ADDRESS", bus_}});
  if (!process->WaitForLog("Established", kStartMs)) {
    why = "avahi-publish did not publish " + name + ": " + process->Log();
    return nullptr;
  }
  return process;
}

std::unique_ptr<DnsPeer> DnsPeer::Start(const std::string& domain,
                                        const std::vector<std::string>& records, std::string& why) {
  if (Missing("dnsmasq", "dnsmasq", why)) return nullptr;
  auto peer = std::unique_ptr<DnsPeer>(new DnsPeer);
  peer->folder_ = NewScratchFolder("vidadi-dns");
  const int port = verdant::testing::FreeLoopbackPort();
  if (port == 0) {
    why = "no free loopback port for dnsmasq";
    return nullptr;
  }
  std::vector<std::string> argv{"dnsmasq",
                                "--keep-in-foreground",
                                "--no-resolv",
                                "--no-hosts",
                                "--conf-file=/dev/null",
                                "--bind-interfaces",
                                "--listen-address=127.0.0.1",
                                "--port=" + std::to_string(port),
                                "--pid-file=",
                                "--log-facility=-",
                                "--domain=" + domain};
  argv.insert(argv.end(), records.begin(), records.end());
  peer->dnsmasq_ = std::make_unique<SpawnedProcess>(argv, peer->folder_ / "dnsmasq.log");
  // Waiting for the port keeps the first question of a test from reaching a server that is not
  // listening yet.
  if (!verdant::testing::WaitForLoopbackPort(port, kStartMs)) {
    why = "dnsmasq did not come up on port " + std::to_string(port) + ": " + peer->dnsmasq_->Log();
    return nullptr;
  }
  ::setenv("VIDADI_DNS_SERVER", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
  ::setenv("LOCALDOMAIN", domain.c_str(), 1);
  return peer;
}

DnsPeer::~DnsPeer() {
  if (dnsmasq_) dnsmasq_->Stop();
  ::unsetenv("VIDADI_DNS_SERVER");
  ::unsetenv("LOCALDOMAIN");
  std::error_code ignored;  // a folder left behind only wastes space
  fs::remove_all(folder_, ignored);
}

}  // namespace vidadi::testing
