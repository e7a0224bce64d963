/*
 * Carries out links that add, update, convert, remove or select a feed in the Review Tracker.
 * RunInboxCommand takes the actions in a fixed order, and one link may name several. Addresses to
 * add or convert must first pass FeedURL, which needs a server from ServerOf; updating and
 * removing act only on feeds the resource manager already knows. Adding and removing both work
 * under kSubscriptionRoot.
 */
#include <algorithm>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/links/feed_conversion.h"
#include "review/links/review_link_commands.h"
#include "review/workflow/utf8_texts.h"
#include "string_ids.h"
#include "sync/manager/resource_manager.h"
#include "tracker/rss/rss_object.h"
#include "tracker/window/tracker_module.h"
#include "ui/alerts/alert_builder.h"

namespace vidadi {

namespace {

// AddFeed reads this setting and Ask stores it; the value 1 skips the question.
constexpr const char* kSubscribeWarningKey = "SOAP:URLSubscribeWarning";
constexpr std::int32_t kSubscribedState = 2;
constexpr std::size_t kServerShown = 127;  // bytes of the server named in the question

/// The server part of an http, https or file URL; empty for any other URL
/// or one without a server.
std::string ServerOf(const std::string& url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos) return {};
  const std::string scheme = url.substr(0, colon);
  if (scheme != "http" && scheme != "https" && scheme != "file") return {};
  const std::size_t start = colon + 3;
  const std::size_t end = url.find_first_of("/?#", start);
  std::string server =
      url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // Cutting at the last @ keeps user information out of the server name that the questions show.
  if (const std::size_t at = server.rfind('@'); at != std::string::npos) server.erase(0, at + 1);
  return server;
}

CHostText Expanded(StringId id, const char* placeholder, const std::string& value) {
  CHostText text(id);
  text.ReplacePlaceholder(placeholder, ReviewText(value));
  return text;
}

// The alert is given a duplicate as taken text, so `text` stays with the caller.
void ShowNote(const CHostText& text, std::int32_t icon) {
  AlertNote(nullptr, gHost.sxExtra->DuplicateText(text.get()), nullptr, icon, AlertOption::kNone,
            AlertText::kTaken);
}

bool Ask(const CHostText& text, bool offerSilence, const char* key) {
  AlertBuilder alert;
  alert.SetIconType(kVerdAlertCaution);
  alert.SetMessage(gHost.sxExtra->DuplicateText(text.get()), true);
  alert.AddButtonWithTextId(1, IDS_OK);
  alert.AddButtonWithTextId(2, IDS_CANCEL);
  if (offerSilence) alert.EnableCheckBox(false);
  const bool yes = alert.Show(nullptr) == 1;
  // The check box counts only together with OK; a cancelled question is asked again next time.
  // `key` is not used unless `offerSilence` is set, so RemoveFeed can pass null.
  if (offerSilence && yes && alert.IsCheckBoxChecked()) StoreDontShowAgain(key, 1);
  return yes;
}

/// The URL of a feed parameter, or empty after telling the user it is no
/// feed address (it was decoded once already, with the link).
std::string FeedURL(const std::string& value) {
  if (ServerOf(value).empty()) {
    ShowNote(Expanded(IDS_INBOX_SUBSCRIBE_BAD_DATA, "{URL}", value), kVerdAlertStop);
    return {};
  }
  return value;
}

void AddFeed(CResourceManager& resources, const std::string& value) {
  const std::string url = FeedURL(value);
  if (url.empty()) return;
  const std::int32_t id = resources.GetId(url, true);
  // An id of 0 or less means the feed is unknown. Only then is the user asked, unless the question
  // was silenced; a known feed is synchronized at once.
  if (id <= 0) {
    if (ReadDontShowAgain(kSubscribeWarningKey) != 1) {
      CHostText question = Expanded(IDS_INBOX_SUBSCRIBE_URL_CONFIRMATION, "{URL}", url);
      question.ReplacePlaceholder("{SERVER}", ReviewText(ServerOf(url).substr(0, kServerShown)));
      if (!Ask(question, true, kSubscribeWarningKey)) return;
    }
  } else {
    resources.SyncResources(id, false);
  }
  // Both new and known feeds get here. Without a root container nothing is added, and the user is
  // not told.
  if (const std::int32_t root = resources.CreateRootResource(kSubscriptionRoot); root > 0)
    resources.AddResource(root, url, kSubscribedState, 0);
}

void UpdateFeed(CResourceManager& resources, const std::string& value) {
  // An unknown address is passed over silently, so the address needs no check of its own.
  if (const std::int32_t id = resources.GetId(value, true); id > 0)
    resources.SyncResources(id, false);
}

void RemoveFeed(CResourceManager& resources, const std::string& value) {
  const std::int32_t id = resources.GetId(value, true);
  // The id is tested first, so a link naming an unknown feed raises no question.
  if (id <= 0 || !Ask(CHostText(IDS_INBOX_REMOVE_CONF), false, nullptr)) return;
  if (const std::int32_t root = resources.CreateRootResource(kSubscriptionRoot); root > 0)
    resources.RemoveResource(root, id);
}

}  // namespace

// Runs inside link_command::Run, so a host error that leaves this procedure is reported there and
// the command counts as not run.
VerdCommandStatus RunInboxCommand(const LinkParams& params) {
  static constexpr const char* kKeys[] = {"addFeed", "updateFeed", "convert", "removeFeed",
                                          "selectFeed"};
  // At least one action must have a text that is not empty: a link with only "container", or with
  // an empty "addFeed", is refused here.
  if (std::none_of(std::begin(kKeys), std::end(kKeys),
                   [&](const char* key) { return HasLinkParam(params, key); }))
    RaiseMissingParameter("Inbox", "addFeed, updateFeed, convert, removeFeed or selectFeed");
  CResourceManager* resources = CResourceManager::Get();
  if (resources == nullptr || !IsSynchronizerEnabled()) return kVerdCommandCancelled;
  if (HasLinkParam(params, "addFeed")) AddFeed(*resources, LinkParam(params, "addFeed"));
  if (HasLinkParam(params, "updateFeed")) UpdateFeed(*resources, LinkParam(params, "updateFeed"));
  // The tracker shows the container the link names (none: its first).
  const std::string container = LinkParam(params, "container");
  if (HasLinkParam(params, "convert")) {
    WarnOfHostError("show the Review Tracker", container,
                    [&] { tracker_module::ShowTracker(container, true); });
    // A feed is fetched only once the user agrees, and nothing it holds is run.
    if (const std::string url = FeedURL(LinkParam(params, "convert")); !url.empty())
      ConvertFeedAfterAsking(*resources, url, ServerOf(url).substr(0, kServerShown));
  }
  if (HasLinkParam(params, "removeFeed") || HasLinkParam(params, "selectFeed"))
    WarnOfHostError("show the Review Tracker", container,
                    [&] { tracker_module::ShowTracker(container, true); });
  // The tracker is brought up before this question, and the removal comes before any selection.
  if (HasLinkParam(params, "removeFeed")) RemoveFeed(*resources, LinkParam(params, "removeFeed"));
  if (HasLinkParam(params, "selectFeed"))
    WarnOfHostError("select a feed in the Review Tracker", container, [&] {
      tracker_module::SelectInTracker(container, LinkParam(params, "selectFeed"), std::string());
    });
  // A run without windows has no tracker to show: that is no failure of the link.
  CatchHostError([&] { tracker_module::ShowTracker(container, true); });
  // The helpers return nothing, so the answer is the same when the user declined a question or a
  // feed was unknown.
  return kVerdCommandDone;
}

}  // namespace vidadi
