#pragma once
// Text for the tracker's HTML pages, from what feeds say: escaped text and
// attribute values, links that may be followed, and feed descriptions cut
// down to a small set of harmless markup. Feeds are outside input: nothing
// in them may run, reach a local file, fetch from the network or change
// the page around them.

#include <string>
#include <string_view>

namespace vidadi::pages {

/// Text as HTML: markup characters as entities, characters above 127 as
/// numeric references, control characters other than tab and line breaks
/// dropped, UTF-8 that does not decode as U+FFFD.
std::string EscapeText(std::string_view utf8);
/// The same, fit for an attribute value between double quotes.
inline std::string EscapeAttribute(std::string_view utf8) { return EscapeText(utf8); }

/// The link if a page may lead there (http, https, mailto, or the program's
/// own "verdant:" links), else "". Relative links are resolved against
/// `base` (an http or https URL) first.
std::string SafeLink(std::string_view link, std::string_view base);

/// A feed description as markup of a small safe set: text, paragraphs,
/// breaks, emphasis, lists, quotes, code, headings, tables and links (safe
/// ones, resolved against `base`). Scripts, styles, frames, objects, forms
/// and pictures go (a picture leaves its alternative text); every attribute
/// but a link's address goes; comments go; tags are balanced.
std::string SanitizeDescription(std::string_view html, std::string_view base);

/// The description without any markup (for titles), entities decoded,
/// white space trimmed.
std::string StripMarkup(std::string_view html);

}  // namespace vidadi::pages
