#pragma once
// What a WebDAV listing says about one resource: the host's item-properties
// record in typed form, and the version properties that ride along.

#include <cstdint>
#include <string>

#include "verd_date.h"

namespace vidadi::dav {

/// One resource as a PROPFIND answer describes it.
struct DavItemProperties {
  bool exists = false;  // its own href was read
  bool folder = false;  // its resource type holds a collection
  bool creationKnown = false;
  DateTimeRec creation{};
  bool modifiedKnown = false;
  DateTimeRec modified{};
  std::int64_t length = 0;       // getcontentlength, else 0
  std::int64_t folderSize = -1;  // never known
  std::string etag;              // getetag as the server wrote it, else ""
};

/// The version properties of a resource (empty texts when absent).
struct DavVersionProperties {
  std::string checkedIn;  // href of the checked-in version
  std::string name;       // version-name
  std::string creator;    // creator-displayname
  std::string comment;
  bool hasComment = false;
};

/// One resource of a listing: its absolute URL (no trailing "/") and what
/// the answer said about it.
struct MultistatusEntry {
  std::string url;
  DavItemProperties properties;
  DavVersionProperties versions;
};

}  // namespace vidadi::dav
