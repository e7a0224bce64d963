#pragma once
// The keys of the feed aggregate, the one shape every feed is read into
// (RSS, RDF, Atom and OPML) and the RSS writer writes from:
//   feed: Title, Link, Description, ModDate (date), TTL (minutes), Author,
//         Image {Title, Link, URL, Extension, VerboseExtension}, Items,
//         Extension, VerboseExtension, URL (the resource's own)
//   item: Title, Link, Description, Guid, ModDate, Author, Comments,
//         Attachment {URL, ContentLength, ContentType}, Hash, Extension,
//         VerboseExtension, XFDFElements, IsRead
//   OPML outline: Title, Description, Type (Group or RSS), URL, Items
// Extension keys are a namespace URI, ":" and a local name. An item's
// elements of the XFDF namespace (the comment a review's item carries) are
// kept apart, as their XML text (xfdf_elements.h): scripts get them in the
// extension entries.

#include "core/host/cached_atom.h"

namespace vidadi::feed_keys {

inline CachedAtom kTitle{"Title"};
inline CachedAtom kLink{"Link"};
inline CachedAtom kDescription{"Description"};
inline CachedAtom kModDate{"ModDate"};
inline CachedAtom kTTL{"TTL"};
inline CachedAtom kAuthor{"Author"};
inline CachedAtom kImage{"Image"};
inline CachedAtom kItems{"Items"};
inline CachedAtom kExtension{"Extension"};
inline CachedAtom kVerboseExtension{"VerboseExtension"};
inline CachedAtom kURL{"URL"};
inline CachedAtom kGuid{"Guid"};
inline CachedAtom kComments{"Comments"};
inline CachedAtom kAttachment{"Attachment"};
inline CachedAtom kContentLength{"ContentLength"};
inline CachedAtom kContentType{"ContentType"};
inline CachedAtom kHash{"Hash"};
inline CachedAtom kIsRead{"IsRead"};
inline CachedAtom kXFDFElements{"XFDFElements"};
inline CachedAtom kType{"Type"};
inline CachedAtom kGroup{"Group"};
inline CachedAtom kRSS{"RSS"};
// Keys of the verbose extension form.
inline CachedAtom kAttr{"attr"};
inline CachedAtom kValue{"value"};

/// The namespace of the plug-in's own feed extensions (inbox information).
inline constexpr const char* kInboxNamespace = "http://vidadi.example/Verdant/RSS/Inbox/";

/// The XFDF namespace, as the XFDF standard names it.
inline constexpr const char* kXFDFNamespace = "http://ns.adobe.com/xfdf/";
inline constexpr const char* kRSS10Namespace = "http://purl.org/rss/1.0/";
inline constexpr const char* kRDFNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
inline constexpr const char* kContentNamespace = "http://purl.org/rss/1.0/modules/content/";
inline constexpr const char* kXHTMLNamespace = "http://www.w3.org/1999/xhtml";
inline constexpr const char* kAtom03Namespace = "http://purl.org/atom/ns#";
inline constexpr const char* kAtom10Namespace = "http://www.w3.org/2005/Atom";

}  // namespace vidadi::feed_keys
