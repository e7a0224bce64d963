/*
 * Fills the reviewing page of the preferences and writes it back to several places: the
 * collaboration manager's store kinds, the plug-in's own preferences, the host's "Tracker" section
 * and the synchronizer. LoadValues fills the items and wraps those that react in CCollPrefsItem,
 * whose Notify calls a member function of the page; Validate checks a typed URL, and Apply stores
 * the values. The page also observes the manager and refreshes its store items when a kind or its
 * settings change. The flag `initialised_` makes those notices do nothing while the items are
 * being filled or after DestroyItems.
 */
#include "review/prefs/reviewing_prefs_panel.h"

#include <array>
#include <map>

#include "core/agg/agg_containers.h"
#include "core/files/host_path.h"
#include "core/files/url_parts.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/store_kinds.h"
#include "review/servers/review_servers.h"
#include "sync/manager/resource_manager.h"
#include "ui/alerts/alert_builder.h"
#include "ui/toolkit/zdm_item_text.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr std::int32_t kReviewingLayout = 10000;
constexpr const char* kCollabSection = "Collab";
constexpr const char* kTrackerSection = "Tracker";
constexpr const char* kFolderKind = "FSFDF";
constexpr const char* kDavKind = "DAVFDF";
constexpr const char* kMessageKind = "WD";
constexpr std::size_t kFolderCapacity = 4096;
constexpr double kMostComments = 1000;

CachedAtom& gPanelAtom = pdf_names::gCollaboration;
std::unique_ptr<CZDMCollPrefs> gPanel;

// Takes an array of exactly five characters, the closing zero included, so a code of another
// length does not compile.
constexpr std::int32_t Code(const char (&text)[5]) { return VerdFourCC(text); }
/// The code of a four-character text.
std::int32_t FourCC(const char* text) {
  // The first character lands in the highest byte: "type" gives 0x74797065. The text must have at
  // least four characters.
  return static_cast<std::int32_t>(
      (static_cast<std::uint32_t>(text[0]) << 24) | (static_cast<std::uint32_t>(text[1]) << 16) |
      (static_cast<std::uint32_t>(text[2]) << 8) | static_cast<std::uint32_t>(text[3]));
}

// The check boxes and the number field of the plug-in's own store.
struct PluginSwitch {
  std::int32_t code;
  const char* key;
  // Shown only while nothing is stored under the key; a stored false stays false.
  bool fallback;
};
// LoadValues and Apply both walk this table, so a check box with a row here is loaded and stored
// without more code.
const PluginSwitch kSwitches[] = {
    {Code("cnfm"), "confirmEBRMerge", true},
    {Code("cpoi"), "commentPanelOnImport", true},
    {Code("astb"), "openToolbarsForReviews", true},
};
constexpr const char* kMaxCommentsKey = "maxPDFCommentsSize";
constexpr std::int32_t kDefaultMaxComments = 5;

}  // namespace

// Each step: how many of which unit, and the value stored.
struct CollSliderStep {
  // Count and unit serve the label alone; `value` is what is stored, in a measure each slider
  // chooses for itself.
  std::int32_t count;
  StringId unit;
  std::int32_t value;
};

// A slider's position is an index into `steps`, so the order here is the order on the page.
// Inserting a step moves the positions but not the stored values.
struct CollSliderSteps {
  std::int32_t slider;
  std::int32_t label;
  StringId labelTemplate;
  std::vector<CollSliderStep> steps;
  const char* key;  // in "Tracker"; null: the synchronizer's alert window
  // Should be the value of one of the steps, since LoadSlider places the slider on an exact match
  // only.
  std::int32_t fallback;
};

namespace {

// Values are minutes: 2 hours are 120, a week is 7 * 24 * 60 = 10080, and a month counts as 30
// days, 43200. The fallback 120 is position 1.
const CollSliderSteps kBackground{Code("bfrq"),
                                  Code("blbl"),
                                  IDS_SHAREDREVIEW_PREF_UPDATE_BACKGROUND,
                                  {{60, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_MINUTES, 60},
                                   {2, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_HOURS, 120},
                                   {4, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_HOURS, 240},
                                   {12, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_HOURS, 720},
                                   {24, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_HOURS, 1440},
                                   {2, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_DAYS, 2880},
                                   {4, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_DAYS, 5760},
                                   {1, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_WEEK, 10080},
                                   {1, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_MONTH, 43200}},
                                  "DefaultFeedTTL",
                                  120};
// Values are minutes here too, so count and value agree; the fallback 15 is position 3.
const CollSliderSteps kWhileOpen{Code("ofrq"),
                                 Code("olbl"),
                                 IDS_SHAREDREVIEW_PREF_UPDATE_WHEN_OPEN,
                                 {{2, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_MINUTES, 2},
                                  {5, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_MINUTES, 5},
                                  {10, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_MINUTES, 10},
                                  {15, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_MINUTES, 15},
                                  {30, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_MINUTES, 30}},
                                 "SharedReviewCommentCheck",
                                 15};
// Values are seconds, unlike the other two sliders: 15 minutes are 900, 24 hours 86400, and 0 is
// off. The null key sends loading and storing to the resource manager.
const CollSliderSteps kAlertWindow{Code("alrt"),
                                   Code("alwl"),
                                   IDS_SHAREDREVIEW_PREF_SYNCHRONIZER_ALERT_WINDOW,
                                   {{0, IDS_SHAREDREVIEW_PREF_SYNCHRONIZER_ALERT_OFF, 0},
                                    {15, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_MINUTES, 900},
                                    {60, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_MINUTES, 3600},
                                    {2, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_HOURS, 7200},
                                    {4, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_HOURS, 14400},
                                    {8, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_HOURS, 28800},
                                    {24, IDS_SHAREDREVIEW_PREF_UPDATE_INTERVAL_HOURS, 86400}},
                                   nullptr,
                                   0};
const CollSliderSteps* const kSliders[] = {&kBackground, &kWhileOpen, &kAlertWindow};

std::u16string Localized(StringId id) {
  CHostText text;
  LoadStringResourceByIndex(id, text.get());
  const char16_t* units = gHost.sxExtra->TextUnicode(text.get());
  return units == nullptr ? std::u16string{} : std::u16string(units);
}

std::u16string Wide(const std::string& utf8) { return Utf16FromUtf8(utf8); }
std::string Narrow(const std::u16string& units) { return Utf8FromUtf16(units); }

// Replaces the first occurrence only, and leaves a text without the placeholder as it is.
void Replace(std::u16string& text, const std::u16string& placeholder, const std::u16string& value) {
  const std::size_t at = text.find(placeholder);
  if (at != std::u16string::npos) text.replace(at, placeholder.size(), value);
}

/// The label of a step: the count in its unit, put into the slider's template.
std::u16string StepLabel(const CollSliderSteps& slider, const CollSliderStep& step) {
  // The off step has no count, so its text is the whole label. Another step fills two templates:
  // for {2, hours} the 2 replaces "{num}" in the unit's text, and the result replaces
  // "{cInterval}" in the slider's.
  if (step.unit == IDS_SHAREDREVIEW_PREF_SYNCHRONIZER_ALERT_OFF) return Localized(step.unit);
  std::u16string unit = Localized(step.unit);
  Replace(unit, u"{num}", Wide(std::to_string(step.count)));
  std::u16string label = Localized(slider.labelTemplate);
  Replace(label, u"{cInterval}", unit);
  return label;
}

void Alert(StringId message, std::int32_t icon) {
  AlertNote(nullptr, LocalizedHostText(message), nullptr, icon, AlertOption::kNone,
            AlertText::kTaken);
}

// Answers true for the per cent sign as well; NormalizeDavURL decides whether it starts an escape.
// Bytes from 0x80 up answer false, so each byte of a non-ASCII character gets its own escape.
bool IsUrlCharacter(unsigned char c) {
  static const std::string kKept = "-._~:/?#[]@!$&'()*+,;=%";
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         kKept.find(static_cast<char>(c)) != std::string::npos;
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

// Drops white space, escapes what a URL may not hold and ends the text with a slash. In a path, "a
// b%zz" becomes "ab%25zz/", while "%20" stays as it is. Running it on its own result changes
// nothing, so a stored URL can be shown and collected again. `url` is filled even when the answer
// is false.
bool NormalizeDavURL(const std::string& typed, std::string& url) {
  url.clear();
  for (const unsigned char c : typed)
    if (c != ' ' && (c < '\t' || c > '\r')) url += static_cast<char>(c);
  std::string escaped;
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    // A per cent sign stays only as the start of an escape.
    const bool escapeStart =
        c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2]);
    if (IsUrlCharacter(c) && (c != '%' || escapeStart)) {
      escaped += static_cast<char>(c);
    } else {
      static const char kDigits[] = "0123456789ABCDEF";
      escaped += '%';
      // High half of the byte first: 0xC3 becomes "%C3".
      escaped += kDigits[c >> 4];
      escaped += kDigits[c & 0xF];
    }
  }
  url = escaped;
  URLParts parts;
  const bool valid = SplitURL(url.c_str(), &parts) == kURLOk && !parts.host.empty() &&
                     (parts.scheme.view() == "http" || parts.scheme.view() == "https");
  // Added to an invalid URL too: empty input gives "/" and the answer false.
  if (!url.ends_with("/")) url += '/';
  return valid;
}

// The base class handles the notice first. The reaction then runs only for a change the user made.
// The cast holds because LoadValues passes the page itself as the owner.
void CCollPrefsItem::Notify(IZDMNotifier notifier) {
  BaseZDMItem::Notify(notifier);
  if (reaction_ != nullptr && notifier.IsNotifierType(kZDMUserChangedNotifier))
    (static_cast<CZDMCollPrefs*>(owner())->*reaction_)();
}

CZDMCollPrefs::CZDMCollPrefs()
    : CVerdZDMPrefsPanel(IDS_COLLAB_TITLE, kReviewingLayout, gPanelAtom.Get()) {}

// Also takes the page off the manager's list of observers, which must not keep a pointer to a page
// that is gone.
CZDMCollPrefs::~CZDMCollPrefs() { DestroyItems(); }

void CZDMCollPrefs::LoadValues() {
  // Scripts register the store kinds as the engine starts: start it first.
  if (gHost.qshft) gHost.qshft->GetAppEngine();
  // Off while the items are filled, so that a notice from the manager does not refresh a
  // half-filled page.
  initialised_ = false;
  // A second load wraps the items anew; the wrappers of the earlier load must go first.
  items_.clear();
  const std::pair<const char*, void (CZDMCollPrefs::*)()> reactive[] = {
      {"type", &CZDMCollPrefs::RefreshStoreItems},
      {"brws", &CZDMCollPrefs::BrowseForFolder},
      {"rmvs", &CZDMCollPrefs::RemoveSelectedServer},
      {"cnfg", &CZDMCollPrefs::RunAutoConfiguration},
      {"rsht", &CZDMCollPrefs::ResetHowToPages},
      {"bfrq", &CZDMCollPrefs::UpdateSliderLabels},
      {"ofrq", &CZDMCollPrefs::UpdateSliderLabels},
      {"alrt", &CZDMCollPrefs::UpdateSliderLabels},
  };
  // An item the layout does not have gets no wrapper.
  for (const auto& [code, reaction] : reactive) {
    const IZDMItem item = ItemByCode(FourCC(code));
    if (item) items_.push_back(std::make_unique<CCollPrefsItem>(item.handle(), this, reaction));
  }
  for (const CollSliderSteps* slider : kSliders) LoadSlider(*slider);
  FillStoreKinds();
  // Forgets a folder chosen earlier but not applied; RefreshStoreItems below sets it again from
  // the stored settings if the selected kind is a folder.
  pendingFolder_.clear();
  CVXPrefMgr& prefs = CVXPrefMgr::Instance();
  for (const PluginSwitch& entry : kSwitches) {
    CAgg value = prefs.GetValue(entry.key);
    // An empty value means never stored, which differs from a stored false.
    const bool on = value.GetKind() == kAggEmpty ? entry.fallback : value.AsBool();
    ItemByCode(entry.code).SetIntValue(on ? 1 : 0);
  }
  const IZDMItem most = ItemByCode(Code("mxps"));
  most.SetNumericRange(0, kMostComments);
  CAgg stored = prefs.GetValue(kMaxCommentsKey);
  most.SetFloatValue(stored.GetKind() == kAggEmpty ? kDefaultMaxComments : stored.AsInt());
  // The synchronizer's alert window stays hidden, as its labels do.
  for (const char* code : {"algl", "alrt", "alwl"}) ItemByCode(FourCC(code)).Hide();
  // Must come before RefreshStoreItems, which returns at once while the flag is off.
  initialised_ = true;
  RefreshStoreItems();
  FillServerList();
  // LoadValues may run again without DestroyItems between; `observing_` keeps the page from being
  // added twice.
  if (CVXCollabMgr* manager = CVXCollabMgr::Get(); manager != nullptr && !observing_) {
    manager->AddObserver(this);
    observing_ = true;
  }
}

// FillStoreKinds hangs a pointer to the kind's name on each entry; the name is copied here.
// Without a selected entry the answer is empty, which Apply takes as no kind to store.
std::string CZDMCollPrefs::SelectedKind() const {
  const IZDMEntry entry = GetCurrentZDMEntry(ItemByCode(Code("type")));
  if (!entry || entry.GetUserData() == nullptr) return {};
  return *static_cast<const std::string*>(entry.GetUserData());
}

// Lists the kinds in the order of their display names, which the map's keys give, and marks the
// manager's default kind as chosen. A kind without a display name is listed under its own name.
// Without a manager the list stays empty.
void CZDMCollPrefs::FillStoreKinds() {
  const IZDMItem kinds = ItemByCode(Code("type"));
  ClearZDMListItem(kinds);
  CVXCollabMgr* manager = CVXCollabMgr::Get();
  if (manager == nullptr) return;
  const bool showHidden = gHost.verdView->GetPrefBool(kCollabSection, "ShowHiddenStores", false);
  // By display name; a later kind of the same name replaces the earlier.
  std::map<std::u16string, const StoreKind*> byName;
  for (const StoreKind* kind : manager->StoreKinds().Kinds())
    if (!kind->hidden || showHidden)
      byName[Wide(kind->uiName.empty() ? kind->name : kind->uiName)] = kind;
  const std::string& chosen = manager->StoreKinds().DefaultKind();
  for (const auto& [name, kind] : byName) {
    const IZDMEntry entry = AddZDMListEntry(kinds, name, kind->name == chosen);
    // The kind's name lives as long as the manager's registry entry.
    entry.SetUserData(const_cast<std::string*>(&kind->name));
  }
}

void CZDMCollPrefs::RefreshStoreItems() {
  if (!initialised_) return;
  CVXCollabMgr* manager = CVXCollabMgr::Get();
  const std::string kind = SelectedKind();
  const StoreKind* entry = manager == nullptr ? nullptr : manager->StoreKinds().Find(kind);
  const IZDMItem settings = ItemByCode(Code("sset"));
  // Three cases: a folder kind is set through the Browse button and its text field is off; a kind
  // with typed settings has the field on and the button off; an unknown kind or one without
  // settings has both off.
  const bool folder = entry != nullptr && entry->fsBased;
  const bool none = entry == nullptr || entry->noSettings;
  settings.SetEnabled(!folder && !none);
  ItemByCode(Code("brws")).SetEnabled(folder);
  const std::string stored = entry == nullptr ? std::string() : entry->settings;
  if (stored.empty()) {
    settings.SetText(u"");
  } else if (folder) {
    // Apply stores `pendingFolder_` and not the field's text, so the stored folder has to be taken
    // over here for a user who never browses.
    pendingFolder_ = stored;
    settings.SetText(Wide(stored));
    // A missing folder only brings a caution; the setting stays. As this runs on each refresh, the
    // caution can already come while the page loads.
    VerdFileInfo info;
    const CHostPath path(stored.c_str(), true);
    if (!path.HasPath() || gHost.support->GetFileInfo(path.fileSys(), path.path(), &info) != 0 ||
        !info.exists)
      Alert(IDS_COLLAB_FOLDER_NOT_PRESENT, kVerdAlertCaution);
  } else {
    settings.SetText(Wide(stored));
  }
  // Set for the other kinds too, to clear the message when the user leaves "WD".
  ItemByCode(Code("txt3")).SetText(kind == kMessageKind ? Localized(IDS_WDPANEL_MESSAGE) : u"");
}

// Reads the page without changing it, so both Validate and Apply can call it. A folder comes from
// `pendingFolder_`, other settings from the text field, and only a "DAVFDF" URL is normalized and
// can make the answer false.
bool CZDMCollPrefs::CollectStoreSettings(std::string& kind, std::string& settings) const {
  kind = SelectedKind();
  if (kind == kFolderKind) {
    settings = pendingFolder_;
    return true;
  }
  settings = Narrow(ItemByCode(Code("sset")).GetText());
  if (kind != kDavKind) return true;
  std::string url;
  const bool valid = NormalizeDavURL(settings, url);
  settings = url;
  return valid;
}

bool CZDMCollPrefs::Validate() {
  std::string kind, settings;
  if (CollectStoreSettings(kind, settings)) return true;
  Alert(IDS_COLLAB_INVALID_DAV_URL, kVerdAlertCaution);
  return false;
}

// Counts on Validate having accepted the page: the answer of CollectStoreSettings is not looked at
// here.
void CZDMCollPrefs::Apply() {
  // Both values are read into locals before the manager is called, because its notices rewrite the
  // very items they come from.
  std::string kind, settings;
  CollectStoreSettings(kind, settings);
  if (CVXCollabMgr* manager = CVXCollabMgr::Get(); manager != nullptr && !kind.empty()) {
    // The manager tells its observers, this page among them: it reads back
    // what it stores.
    manager->SetStoreSettings(kind, settings);
    // After the settings: the refresh this causes reads the new ones, where the other order would
    // show the old ones first.
    manager->SetDefaultStoreKind(kind);
  }
  CVXPrefMgr& prefs = CVXPrefMgr::Instance();
  for (const PluginSwitch& entry : kSwitches)
    prefs.SetValue(entry.key, CAgg(ItemByCode(entry.code).GetIntValue() != 0));
  prefs.SetValue(kMaxCommentsKey,
                 CAgg(static_cast<std::int32_t>(ItemByCode(Code("mxps")).GetFloatValue())));
  // The sliders come before the commit, which then covers both of their "Tracker" values at once.
  for (const CollSliderSteps* slider : kSliders) ApplySlider(*slider);
  gHost.verdViewUI->CommitPrefSection(kTrackerSection);
}

void CZDMCollPrefs::LoadSlider(const CollSliderSteps& slider) {
  const IZDMItem item = ItemByCode(slider.slider);
  if (!item) return;
  // Positions run from 0 to the last step's index: nine steps give 0 to 8.
  item.SetNumericRange(0, static_cast<double>(slider.steps.size() - 1));
  std::int32_t value = slider.fallback;
  if (slider.key != nullptr) {
    value = gHost.verdView->GetPrefInt(kTrackerSection, slider.key, slider.fallback);
  } else if (CResourceManager* resources = CResourceManager::Get()) {
    // A synchronizer that does not answer reads as the off step.
    value = 0;
    // A synchronizer that does not answer reads as the off step.
    WarnOfHostError("read the review alert setting from the synchronizer", "",
                    [&] { value = resources->GetAlertWindow(); });
  }
  // Turns the stored value into a position by exact match: 120 puts the background slider at 1. A
  // value that is no step's leaves the slider where it is.
  for (std::size_t i = 0; i < slider.steps.size(); ++i)
    if (slider.steps[i].value == value) item.SetIntValue(static_cast<std::int32_t>(i));
  UpdateSliderLabels();
}

void CZDMCollPrefs::ApplySlider(const CollSliderSteps& slider) {
  const IZDMItem item = ItemByCode(slider.slider);
  if (!item) return;
  const std::int32_t position = item.GetIntValue();
  // The position indexes `steps`, so one outside the range stores nothing and the earlier value
  // stays.
  if (position < 0 || position >= static_cast<std::int32_t>(slider.steps.size())) return;
  const std::int32_t value = slider.steps[static_cast<std::size_t>(position)].value;
  if (slider.key != nullptr) {
    gHost.verdViewUI->SetPrefInt(kTrackerSection, slider.key, value);
  } else if (CResourceManager* resources = CResourceManager::Get()) {
    // The user chose this value, so a failure is told to the user, where LoadSlider only warns and
    // shows the off step.
    TellUserOfHostError("keep the review alert setting", "",
                        [&] { resources->SetAlertWindow(value); });
  }
}

// Serves as the reaction of all three sliders and does not know which one moved, so it writes
// every label anew. During loading it also runs before the later sliders have their values; their
// own LoadSlider call corrects those labels.
void CZDMCollPrefs::UpdateSliderLabels() {
  for (const CollSliderSteps* slider : kSliders) {
    const IZDMItem item = ItemByCode(slider->slider);
    const IZDMItem label = ItemByCode(slider->label);
    if (!item || !label) continue;
    const std::int32_t position = item.GetIntValue();
    if (position < 0 || position >= static_cast<std::int32_t>(slider->steps.size())) continue;
    label.SetText(StepLabel(*slider, slider->steps[static_cast<std::size_t>(position)]));
  }
}

void CZDMCollPrefs::BrowseForFolder() {
  std::array<char, kFolderCapacity> chosen{};
  // The dialog starts at the folder pending now. When it answers false, both that folder and the
  // field stay as they were.
  if (!gHost.verdViewUI->ChooseFolder("", pendingFolder_.c_str(), chosen.data(),
                                      static_cast<std::int32_t>(chosen.size())))
    return;
  std::string folder(chosen.data());
  if (!folder.ends_with("/")) folder += '/';
  // Both are set: the field is for the eye, `pendingFolder_` is what Apply stores. The manager
  // learns nothing until then.
  pendingFolder_ = folder;
  ItemByCode(Code("sset")).SetText(Wide(folder));
}

void CZDMCollPrefs::FillServerList() {
  // Keeps the list as read, because the entries refer to servers by their place in it. Each change
  // of the store needs this method again to bring the two together.
  servers_ = ReadReviewServers();
  const IZDMItem list = ItemByCode(Code("srvr"));
  ClearZDMListItem(list);
  CAggArray& servers = servers_.AsArray();
  for (std::size_t i = 0; i < servers.size(); ++i) {
    const IZDMEntry entry = AddZDMListEntry(list, Wide(ServerEntryText(servers[i], "UI")), i == 0);
    // The place is kept plus one, so that null can mean no server: the first server carries 1, the
    // third 3.
    entry.SetUserData(reinterpret_cast<void*>(i + 1));
  }
  ItemByCode(Code("rmvs")).SetEnabled(!servers.empty());
}

void CZDMCollPrefs::RemoveSelectedServer() {
  const IZDMEntry entry = GetCurrentZDMEntry(ItemByCode(Code("srvr")));
  if (!entry) return;
  const auto index = reinterpret_cast<std::uintptr_t>(entry.GetUserData());
  CAggArray& servers = servers_.AsArray();
  // Rejects an entry without a place or with one past the end. In a list of three, 3 is the last
  // good value and means servers[2].
  if (index == 0 || index > servers.size()) return;
  std::u16string question = Localized(IDS_SHAREDREVIEW_PREF_VERIFY_REMOVE);
  Replace(question, u"%s", Wide(ServerEntryText(servers[index - 1], "UI")));
  // The length is in bytes, two for each UTF-16 unit.
  CHostText message(question.data(), question.size() * sizeof(char16_t), kUnicodeUTF16Native);
  // The alert takes the text over, hence release(): `message` must not free it as well.
  if (!AlertConfirm(nullptr, message.release(), nullptr, kVerdAlertQuestion, AlertOption::kNone,
                    AlertText::kTaken))
    return;
  std::vector<CAgg> kept;
  // Builds a new list and leaves `servers_` alone; FillServerList then reads the store again, so
  // the page shows what was really kept.
  for (std::size_t i = 0; i < servers.size(); ++i)
    if (i != index - 1) kept.push_back(servers[i]);
  CAgg list;
  list.AsArray() = CAggArray(std::move(kept));
  // Stored at once, whatever becomes of the Preferences window.
  SaveReviewServers(list);
  FillServerList();
}

void CZDMCollPrefs::RunAutoConfiguration() {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetAppEngine();
  if (engine == nullptr) return;
  const QSHFTValue result = qs.NewValue(engine);
  // The script's answer is not needed: what it changes reaches the page through the manager. Its
  // own failure is the script's.
  WarnOfHostError("configure the comment server from the preferences", "", [&] {
    // Calls a global function of the application's script engine, with no arguments.
    qs.CallMethod(qs.GlobalObject(engine), "CBAutoConfigCommentRepository", nullptr, result);
  });
  // Reached after a failure as well, since WarnOfHostError catches the host's error; the value
  // made above would otherwise stay unreleased.
  qs.ReleaseValue(result);
}

void CZDMCollPrefs::ResetHowToPages() {
  // The pages a review opens by itself: an approval's and an e-mail review's.
  for (const char* page : {"Signoff05.html", "Review05.html"})
    WarnOfHostError("show a review's how-to page again", page,
                    [&] { gHost.verdViewUI->ResetHowToPage(page); });
}

// Fills the list again, which selects the new default kind, and only then refreshes the items, as
// they follow the selected entry.
void CZDMCollPrefs::OnDefaultStoreChanged() {
  if (!initialised_) return;
  FillStoreKinds();
  RefreshStoreItems();
}

// A change to a kind that is not selected must leave the field alone, as it shows another kind's
// settings.
void CZDMCollPrefs::OnStoreSettingsChanged(const std::string& kind) {
  if (initialised_ && kind == SelectedKind()) RefreshStoreItems();
}

// May run more than once, as the destructor calls it too: the flags and the emptied list make a
// second run do nothing. A manager that has already gone is passed over.
void CZDMCollPrefs::DestroyItems() {
  if (observing_)
    if (CVXCollabMgr* manager = CVXCollabMgr::Get()) manager->RemoveObserver(this);
  observing_ = false;
  initialised_ = false;
  items_.clear();
}

bool CreateReviewingPrefsPanel() {
  // Start-up answers false; the preferences go without the panel.
  return Guarded(false, WarnOnError("make the reviewing preferences", ""), [] {
    gPanel = std::make_unique<CZDMCollPrefs>();
    return true;
  });
}

bool DestroyReviewingPrefsPanel() {
  // The page's destructor takes it off the manager's observers; without a page this does nothing.
  gPanel.reset();
  return true;
}

}  // namespace vidadi
