// The default panel's pages: the page about a selection in the pane, the
// page of a feed for conversion to PDF, the page file, and the copies of
// the supplement files a feed names beside its pages.
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/agg/agg_containers.h"
#include "core/dates/date_formatting.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "string_ids.h"
#include "sync/feeds/feed_keys.h"
#include "sync/manager/resource_manager.h"
#include "tracker/feedui/feed_access.h"
#include "tracker/feedui/rss_feed_ui.h"
#include "tracker/pages/html_text.h"
#include "tracker/views/tracker_views.h"

namespace vidadi {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBlankPage = "<html><body></body></html>";
/// The prefix the built-in supplement names start with, standing for the
/// tracker's resources folder.
constexpr std::string_view kResourcesPrefix = "../Resources/Tracker/";

// The byte count comes back through `n`, and the bytes are copied into the result before `text` is
// destroyed. A null answer becomes an empty string.
std::string Utf8Of(StringId id) {
  CHostText text(id);
  std::size_t n = 0;
  const char* bytes = text.GetBytesWithEncodingArg(&n, HostTextForm::kUnicode, kUnicodeUTF8);
  return bytes == nullptr ? std::string() : std::string(bytes, n);
}

// Replaces the first occurrence only, and returns the text unchanged when the placeholder is
// absent. The value is inserted raw, so a caller that builds HTML escapes the result afterwards.
std::string Replaced(std::string text, std::string_view placeholder, const std::string& value) {
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

// Returns an empty string unless `dict` is an atom dictionary whose modification date is really
// stored as a date. Byline reads that as having no date to show.
std::string DateText(CAgg& dict) {
  if (dict.GetKind() != kAggAtomDict || !dict.HasEntryByAtom(feed_keys::kModDate.Get())) return {};
  CAgg date = dict.EntryByAtom(feed_keys::kModDate.Get());
  if (date.GetKind() != kAggDate) return {};
  std::string text;
  // A date that cannot be written shows as an empty column.
  Guarded(0, WarnOnError("write a date of the feed", ""), [&] {
    text = FormatDateTimeText(date.AsDateTime(), DateStyle::kViewerLocal);
    return 0;
  });
  return text;
}

/// The author and date line of a heading.
std::string Byline(CAgg& dict, const char* spanStyle) {
  const std::string author = feed_access::Text(dict, "Author");
  const std::string date = DateText(dict);
  // With neither author nor date there is no markup at all, not even the line break. The style
  // goes into the attribute unescaped, so it must be a constant of the program, as it is in both
  // calls; author and date are escaped.
  if (author.empty() && date.empty()) return {};
  std::string line = std::string("<br><span style=\"") + spanStyle + "\">";
  if (!author.empty()) {
    line += pages::EscapeText(Utf8Of(IDS_INBOX_WRITTEN_BY) + " " + author);
    if (!date.empty()) line += " " + pages::EscapeText(date);
  } else {
    line += pages::EscapeText(date);
  }
  return line + "</span>";
}

// The order matters: SafeLink resolves and filters the raw address, and only its result is escaped
// for the attribute. A refused or absent link gives an empty href, and the text around it still
// shows.
std::string LinkAttribute(CAgg& dict, const char* key, const std::string& base) {
  return pages::EscapeAttribute(pages::SafeLink(feed_access::Text(dict, key), base));
}

/// The folder of the tracker's own resources (pictures and style sheets
/// of the review pages): share/vidadi/tracker beside the program's bin/.
fs::path ResourcesFolder() {
  std::error_code error;
  // The link names the running program itself, so the result doesn't depend on the working
  // directory. A program at /opt/v/bin/app leads to /opt/v/share/vidadi/tracker.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path folder =
      fs::weakly_canonical(program.parent_path() / ".." / "share" / "vidadi" / "tracker", error);
  return error ? fs::path() : folder;
}

/// The resource file a supplement name stands for, or empty: names must
/// be the resources prefix and one plain file name in that folder.
fs::path SupplementSource(const std::string& name) {
  // "../Resources/Tracker/a.css" passes and leaves "a.css", while "../Resources/Tracker/x/a.css"
  // is refused for its slash. The prefix is only compared and cut off, never followed as a path.
  if (!name.starts_with(kResourcesPrefix)) return {};
  const std::string file = name.substr(kResourcesPrefix.size());
  if (file.empty() || file == "." || file == ".." || file.find('/') != std::string::npos ||
      file.find('\\') != std::string::npos || file.find('\0') != std::string::npos)
    return {};
  const fs::path folder = ResourcesFolder();
  if (folder.empty()) return {};
  std::error_code error;
  // canonical() fails for a missing file and resolves symbolic links, so comparing the parent also
  // refuses a link in the folder that leads elsewhere. The comparison works because
  // ResourcesFolder returns its path in resolved form too.
  const fs::path source = fs::canonical(folder / file, error);
  if (error || source.parent_path() != folder || !fs::is_regular_file(source, error)) return {};
  return source;
}

}  // namespace

// An empty result means there is nothing to show, and ShowPage then leaves the current page in
// place. A bad feed gets an error page instead, and that test comes first, so it wins even if
// content is present.
std::string CRSSFeedUI::BuildSelectionPage(const std::string& url, bool useFeed,
                                           std::int32_t index) {
  CResourceManager* manager = Manager();
  if (manager == nullptr) return {};
  std::string page =
      "<HTML><HEAD><STYLE TYPE=\"text/css\"><!--"
      ".bodyStyle { margin-left: 0pt; margin-top: 0pt; margin-right: 0pt; } "
      ".contentStyle { margin-left: 10; margin-top: 10; margin-right: 10; } "
      ".headStyle { color: #FFFFFF; font-family:sans-serif; font-size:120%; background-color: "
      "#316AC5; padding-left: 10pt; padding-top: 10pt; padding-right: 10pt; padding-bottom: 10pt} "
      "--></STYLE></HEAD><BODY class=\"bodyStyle\">";
  if (IsBadFeed(url)) {
    const std::int32_t id = GetResourceId(url);
    const std::string detail = "HTTP " + std::to_string(manager->GetStatus(id));
    page += "<div CLASS=\"headStyle\" ><b>" + pages::EscapeText(Utf8Of(IDS_INBOX_ERROR_TITLE)) +
            "</b></div><br>";
    page += pages::EscapeText(
        Replaced(Replaced(Utf8Of(IDS_INBOX_ERROR_MSG), "{URL}", url), "{DETAIL_MSG}", detail));
    page += "<br><br>";
    const std::string remove = "verdant:Inbox?removeFeed=" + url;
    // The text is escaped before the anchor goes in, since escaping afterwards would turn the
    // anchor's own markup into visible text. EscapeText leaves braces alone, so the placeholder
    // can still be found; 5 is the length of "{URL}".
    std::string removeText = pages::EscapeText(Utf8Of(IDS_INBOX_ERROR_REMOVE));
    const std::size_t at = removeText.find("{URL}");
    if (at != std::string::npos)
      removeText.replace(
          at, 5,
          "<a href=\"" + pages::EscapeAttribute(remove) + "\">" + pages::EscapeText(url) + "</a>");
    return page + removeText + "</BODY></HTML>";
  }
  // Either useFeed or a negative index selects the feed itself; otherwise the page describes the
  // one item at `index`.
  CAgg& content = useFeed || index < 0 ? manager->GetContentByURL(url)
                                       : manager->GetItemContentByURL(url, index);
  if (content.GetKind() != kAggAtomDict || content.IsEmptyDict()) return {};
  const std::string title = feed_access::Text(content, "Title");
  if (!title.empty()) {
    // A coloured table cell: the view draws a cell's background, not a
    // block's inside a link.
    page +=
        "<table width=\"100%\" cellpadding=\"8\" cellspacing=\"0\" bgcolor=\"#316AC5\"><tr><td>"
        "<a STYLE=\"color: #FFFFFF; text-decoration: none\" href=\"" +
        LinkAttribute(content, "Link", url) + "\"><font color=\"#FFFFFF\" size=\"+1\"><b>" +
        pages::EscapeText(title) + "</b></font></a><font color=\"#FFFFFF\">" +
        Byline(content, "font-family:sans-serif; font-size:70%") + "</font></td></tr></table><br>";
  }
  // The feed's URL is the base for relative links inside the description, as it is for the title
  // and comments links.
  page += "<div class=\"contentStyle\">" +
          pages::SanitizeDescription(feed_access::Text(content, "Description"), url) + "</div>";
  if (content.HasEntryByAtom(feed_keys::kComments.Get())) {
    page += "<HR><a href=\"" + LinkAttribute(content, "Comments", url) + "\">" +
            pages::EscapeText(Utf8Of(IDS_RSS_COMMENT_TEXT)) + "</a>";
  }
  return page + "</BODY></HTML>";
}

// A negative index renders all items, and any other index only the item at that position. An index
// beyond the last item still gives a page, holding just the feed's heading. The result is empty
// for a bad feed or one without content, and ConvertToPDF stops on that.
std::string CRSSFeedUI::GetHTMLRendition(const std::string& url, std::int32_t index) {
  CResourceManager* manager = Manager();
  if (manager == nullptr || IsBadFeed(url)) return {};
  CAgg& feed = manager->GetContentByURL(url);
  if (feed.GetKind() != kAggAtomDict || feed.IsEmptyDict()) return {};
  const std::string title = feed_access::Text(feed, "Title");
  std::string page =
      "<HTML><HEAD><STYLE TYPE=\"text/css\"><!-- .feedStyle { font-family:sans-serif; "
      "font-size:140%; padding: 5px; text-align: center; } .headStyle { font-family:sans-serif; "
      "font-size:120%; padding: 5px; background-color: #EDF3FE } --></STYLE><TITLE>" +
      pages::EscapeText(title) + "</TITLE></HEAD><BODY>";
  if (!title.empty())
    page += "<div CLASS=\"feedStyle\"><a STYLE=\"color: #000000; text-decoration: none;\" href=\"" +
            LinkAttribute(feed, "Link", url) + "\"><b>" + pages::EscapeText(title) +
            "</b></a></div>";
  CAgg* items = feed_access::Items(feed);
  const std::size_t count = items == nullptr ? 0 : items->AsArray().size();
  for (std::size_t i = 0; i < count; ++i) {
    // The sign is tested before the cast. Cast to an unsigned type, -1 would be a huge number that
    // matches no position, and every item would be skipped.
    if (index >= 0 && static_cast<std::size_t>(index) != i) continue;
    CAgg& item = items->AsArray()[i];
    page += "<TABLE><TR><TD><div STYLE=\"padding: 5px; border: 1px solid #000000;\">";
    const std::string itemTitle = feed_access::Text(item, "Title");
    if (!itemTitle.empty())
      page += "<a STYLE=\"color: #000000; text-decoration: none;\" href=\"" +
              LinkAttribute(item, "Link", url) + "\"><div CLASS=\"headStyle\" ><b>" +
              pages::EscapeText(itemTitle) + "</b>" + Byline(item, "font-size:70%") +
              "</div></a><br>";
    page += "<div align=left>" +
            pages::SanitizeDescription(feed_access::Text(item, "Description"), url) + "</div>";
    if (item.GetKind() == kAggAtomDict && item.HasEntryByAtom(feed_keys::kComments.Get()))
      page += "<div align=left><a href=\"" + LinkAttribute(item, "Comments", url) + "\">" +
              pages::EscapeText(Utf8Of(IDS_RSS_COMMENT_TEXT)) + "</a></div>";
    page += "</div><br clear=\"all\"></TD></TR></TABLE>";
  }
  return page + "</BODY></HTML>";
}

void CRSSFeedUI::ShowPage(const std::string& url, bool useFeed, std::int32_t index) {
  const std::string page = BuildSelectionPage(url, useFeed, index);
  if (!page.empty()) ShowHTML(page);
}

// Activate comes before ShowHTML, which gives up when there is no page, frame suite or destination
// folder.
void CRSSFeedUI::ShowBlankPage() {
  if (container_ == nullptr) return;
  Activate();
  ShowHTML(kBlankPage);
}

// The view loads a file, not a string, so the page is written to disk first. Each panel keeps one
// file and overwrites it with every new page.
void CRSSFeedUI::ShowHTML(const std::string& html) {
  const VXTrackerFrameSuite* frame = GetTrackerFrameSuite();
  if (page_ == nullptr || frame == nullptr || destination_.empty()) return;
  // The name is made anew when the destination folder has changed since the last page. The panel's
  // own address is part of it, so two panels alive in one folder don't write to the same file.
  if (pageFile_.empty() || fs::path(pageFile_).parent_path() != fs::path(destination_))
    pageFile_ = (fs::path(destination_) /
                 ("page-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".html"))
                    .string();
  {
    std::ofstream out(pageFile_, std::ios::binary | std::ios::trunc);
    out << html;
    // Buffered output may fail only when it is flushed, so the stream is closed before it is
    // tested. That also makes the file complete before the view is told to load it.
    out.close();
    if (!out) RaiseHostError(kErrGeneral, "the feed's page could not be written");
  }
  // Reset before the load starts, so that nothing counted for the former page carries over.
  linkCount_ = 0;
  frame->LoadHTMLFile(page_, pageFile_.c_str());
}

std::string CRSSFeedUI::ShownText() const {
  const VXTrackerFrameSuite* frame = GetTrackerFrameSuite();
  if (page_ == nullptr || frame == nullptr) return {};
  // The first call, without a buffer, only asks for the length. The second gets room for one more
  // character, the terminator, which the resize then cuts off: a length of 5 takes a buffer of 6
  // and ends as 5.
  const std::int32_t length = frame->GetHTMLText(page_, nullptr, 0);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  frame->GetHTMLText(page_, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void CRSSFeedUI::ConvertToPDF(const std::string& url, std::int32_t index) {
  const std::string page = GetHTMLRendition(url, index);
  const VXTrackerFrameSuite* frame = GetTrackerFrameSuite();
  if (page.empty() || frame == nullptr) return;
  // Converted feeds stay while their documents may be open: a private
  // folder of this run, not the tracker's, which goes with its window.
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "verdant-feeds-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards. The
    // initializer runs once per process: if mkdtemp fails, the empty name is kept and each later
    // conversion with a page to write raises the error below.
    return mkdtemp(pattern.data()) == nullptr ? std::string() : pattern;
  }();
  if (folder.empty()) RaiseHostError(kErrGeneral, "no temporary folder for the feed's pages");
  static int converted = 0;
  std::string title = GetFeedTitle(url);
  std::string name;
  // Uses at most the first 60 bytes of the title and turns whatever is not a letter, digit, dash
  // or underscore into an underscore, so no slash can get into the path. "News & Co" becomes
  // "News___Co", and the first conversion writes "News___Co-1.pdf".
  for (const char c : title.substr(0, 60))
    name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  if (name.empty()) name = "feed";
  // The counter is shared by all panels of the run, so two feeds with the same title, or one feed
  // converted twice, get different files.
  const std::string path =
      (fs::path(folder) / (name + "-" + std::to_string(++converted) + ".pdf")).string();
  frame->WriteHTMLAsPDF(page.c_str(), destination_.c_str(), title.c_str(), path.c_str());
  gHost.verdView->OpenDocInWindow(path.c_str());
}

// An empty name is ignored and the former folder stays. A page already shown is not moved;
// ShowHTML notices the change when it writes the next one.
void CRSSFeedUI::SetDestinationFolder(const std::string& folder) {
  if (!folder.empty()) destination_ = folder;
}

void CRSSFeedUI::SetSupplementFiles(const std::set<std::string>& names) {
  if (names == supplements_ || destination_.empty()) return;
  std::error_code ignored;
  // The old copies go before the new ones are made. In the reverse order, a file named in both
  // sets would be copied and then deleted.
  for (const std::string& old : supplements_) {
    const fs::path source = SupplementSource(old);
    if (!source.empty()) fs::remove(fs::path(destination_) / source.filename(), ignored);
  }
  for (const std::string& name : names) {
    const fs::path source = SupplementSource(name);
    if (source.empty()) continue;  // outside the resources: never copied
    fs::copy_file(source, fs::path(destination_) / source.filename(),
                  fs::copy_options::overwrite_existing, ignored);
  }
  // Names that were refused or failed to copy are remembered too, so a repeated call with the same
  // set returns at once and does not try them again.
  supplements_ = names;
}

}  // namespace vidadi
