#include "review/invite/invite_on_open.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/files/url_compare.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/script/script_calls.h"
#include "core/text/percent_coding.h"
#include "core/warnings/warning_channel.h"
#include "net/uri/uri.h"
#include "qshft_table.h"
#include "review/collab/collab_mgr.h"
#include "review/workflow/doc_identifiers.h"
#include "verd_notifications.h"

namespace vidadi {

namespace {

constexpr VerdNotification kFollowed[] = {VerdNotification::kDocDidOpen,
                                          VerdNotification::kDocWillClose};
// Scheme, kind, port, host, user, path and fragment: the same place.
// How long an opened document's invitation waits for its window: 100
// looks, 3 ticks apart (five seconds).
constexpr int kWindowWaits = 100;
constexpr std::int32_t kWindowWaitTicks = 3;
constexpr std::uint32_t kSamePlace = kCompareKind | kCompareScheme | kComparePort | kCompareHost |
                                     kCompareUser | kComparePath | kCompareFragment;

struct PendingInvites {
  std::vector<std::string> urls;  // percent-encoded, in the order queued
  std::map<PDDoc, int> opened;    // documents whose invitation run is posted: waits left
  VerdCallback handler = nullptr;
  bool following = false;
  InviteOpenedNotice notice = nullptr;
};

PendingInvites& Pending() {
  static PendingInvites pending;
  return pending;
}

struct FreeBlock {
  void operator()(char* block) const { std::free(block); }
};

std::string Encoded(const std::string& bytes) {
  std::size_t length = 0;
  const std::unique_ptr<char, FreeBlock> out(
      PercentEncode(bytes.data(), bytes.size(), &length, false));
  return out ? std::string(out.get(), length) : std::string();
}

/// Decoded bytes; a malformed escape keeps the text as it is.
std::string Decoded(const std::string& text) {
  std::size_t length = 0;
  const std::unique_ptr<char, FreeBlock> out(
      PercentDecode(text.data(), text.size(), &length, {.strict = true}));
  return out ? std::string(out.get(), length) : text;
}

bool IsUTF8(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t extra = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
    } else if (lead >= 0xE0) {
      extra = lead <= 0xEF ? 2 : 9;
    } else if (lead >= 0xC2) {
      extra = 1;
    } else if (lead >= 0x80) {
      return false;
    }
    if (extra == 9 || i + extra >= bytes.size() + (extra == 0 ? 1 : 0)) return false;
    for (std::size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

/// The text in composed Unicode form; nothing when the host cannot compose it.
std::optional<std::string> Composed(const std::string& text) {
  std::optional<std::string> composed;
  // A text that cannot be composed is compared as it was queued.
  WarnOfHostError("compose a document's address for an invitation", "", [&] {
    std::string out(gHost.coreTool->ComposeUTF8(text.data(), text.size(), nullptr, 0), '\0');
    out.resize(gHost.coreTool->ComposeUTF8(text.data(), text.size(), out.data(), out.size()));
    composed = std::move(out);
  });
  return composed;
}

void OnNotice(const VerdNotice* notice, void*) {
  // A notification handler must not raise; the log hears why.
  Guarded(0, WarnOnError("offer a review's invitation as its document opens", notice->document),
          [&] {
            if (notice->number == VerdNotification::kDocDidOpen)
              InviteOnDocOpened(notice->document);
            if (notice->number == VerdNotification::kDocWillClose)
              Pending().opened.erase(notice->document);
            return 0;
          });
}

void Follow(bool on) {
  PendingInvites& pending = Pending();
  if (on == pending.following) return;
  if (pending.handler == nullptr)
    pending.handler = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnNotice));
  for (const VerdNotification number : kFollowed) {
    if (on) {
      gHost.verdView->RegisterNotification(number, gHost.extension, pending.handler, nullptr);
    } else {
      gHost.verdView->UnregisterNotification(number, gHost.extension, pending.handler, nullptr);
    }
  }
  pending.following = on;
}

void RunPosted(void* data) {
  const auto doc = static_cast<PDDoc>(data);
  // Closed before its turn came: nothing to invite to.
  const auto waiting = Pending().opened.find(doc);
  if (waiting == Pending().opened.end()) return;
  // The host announces a document before its window shows it: the
  // invitation waits for the window (a run without windows, a while).
  if (gHost.verdView->DocOfPDDoc(doc) == nullptr && waiting->second-- > 0) {
    gHost.verdViewUI->CallAfterDelay(&RunPosted, doc, kWindowWaitTicks);
    return;
  }
  Pending().opened.erase(waiting);
  Guarded(0, ReportToUser, [&] {
    RunInviteOnOpen(doc);
    return 0;
  });
}

/// Calls the document's "CBBBRInvite" with the document and its URL.
void CallDocumentInvite(PDDoc doc, const std::string& url) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTObject docObject = qs.DocScriptObject(doc);
  if (docObject == nullptr) return;
  const QSHFTContext engine = qs.GetEngine(docObject);
  QSHFTValue arguments[2] = {qs.NewObjectValue(engine, docObject),
                             qs.NewStringValue(engine, url.c_str())};
  const QSHFTObject list = qs.NewArgumentList(engine, arguments, 2);
  const QSHFTValue result = qs.NewValue(engine);
  // The invitation's script tells the user what went wrong in it; a host error around it is logged
  // here.
  WarnOfHostError("run the invitation's script", doc,
                  [&] { CallScriptMethodForDoc(docObject, doc, "CBBBRInvite", list, result); });
  qs.ReleaseValue(result);
  qs.ReleaseObject(list);
  for (QSHFTValue value : arguments) qs.ReleaseValue(value);
}

}  // namespace

void QueueInviteOnOpen(const std::string& encodedURL) {
  if (encodedURL.empty()) return;
  Follow(true);
  Pending().urls.push_back(encodedURL);
}

void QueueInviteOnOpenEncoded(const std::string& url) {
  const std::string encoded = Encoded(url);
  if (!encoded.empty()) QueueInviteOnOpen(encoded);
}

void InviteOnDocOpened(PDDoc doc) {
  if (doc == nullptr || Pending().urls.empty()) return;
  if (!Pending().opened.try_emplace(doc, kWindowWaits).second) return;  // already posted
  gHost.verdViewUI->PostDeferredCall(&RunPosted, doc);
}

std::string InviteCandidateURL(const std::string& encodedURL) {
  const std::optional<std::string> composed =
      IsUTF8(Decoded(encodedURL)) ? Composed(Decoded(encodedURL)) : std::nullopt;
  if (!composed) return encodedURL;
  const std::string& text = *composed;
  try {
    constexpr int kLenient = 1;  // an illegal character is escaped, not refused
    const URI uri(text, kLenient);
    if (uri.scheme().specified() && uri.scheme().Value() == "file" && uri.authority().specified() &&
        uri.authority().Value() == "localhost")
      return "file://" + (uri.path().specified() ? uri.path().Value() : std::string());
    return uri.ToString();
  } catch (const std::exception&) {
    return Encoded(text);  // no URI: compared in its escaped form
  }
}

void RunInviteOnOpen(PDDoc doc) {
  PendingInvites& pending = Pending();
  std::optional<std::string> fileURL = doc != nullptr ? DocFileURL(doc) : std::nullopt;
  if (fileURL) {
    std::replace(fileURL->begin(), fileURL->end(), '\\', '/');
    const std::string docURL = Encoded(*fileURL);
    for (auto it = pending.urls.begin(); it != pending.urls.end(); ++it) {
      std::int32_t error = 0;
      const std::int32_t same =
          CompareURLs(InviteCandidateURL(*it).c_str(), docURL.c_str(), kSamePlace, &error);
      if (error != 0 || same == kURLCompareFailed || (same & 1) == 0) continue;
      pending.urls.erase(it);
      if (CVXCollabMgr* collab = CVXCollabMgr::Get())
        collab->AttachCommentStore(doc, {.initialize = true});
      const VXDoc shown = gHost.verdView->DocOfPDDoc(doc);
      gHost.verdViewUI->BeginAlertScope(shown);
      // The other copy is told first: it may hold the document open for us.
      if (pending.notice != nullptr)
        WarnOfHostError("tell the other copy of the program of the invitation", docURL,
                        [&] { pending.notice(docURL); });
      CallDocumentInvite(doc, Decoded(docURL));
      gHost.verdViewUI->EndAlertScope();
      break;
    }
  }
  if (pending.urls.empty()) Follow(false);
}

std::size_t PendingInviteCount() { return Pending().urls.size(); }

void SetInviteOpenedNotice(InviteOpenedNotice notice) { Pending().notice = notice; }

bool ReleasePendingInvites() {
  Pending().urls.clear();
  Pending().opened.clear();
  Follow(false);
  return true;
}

}  // namespace vidadi
