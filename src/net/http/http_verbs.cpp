/*
 * Checks a script's verb against a fixed table by a linear scan, so a verb missing from the table
 * gives false and a new one needs only an entry there.
 */
#include "net/http/http_verbs.h"

#include <strings.h>

namespace vidadi {

namespace {

constexpr const char* kVerbs[] = {"GET",        "POST",        "PUT",      "DELETE",
                                  "OPTIONS",    "HEAD",        "PROPFIND", "PROPPATCH",
                                  "MKCOL",      "LOCK",        "UNLOCK",   "COPY",
                                  "MOVE",       "ACL",         "SEARCH",   "CHECKIN",
                                  "CHECKOUT",   "UNCHECKOUT",  "MERGE",    "VERSION-CONTROL",
                                  "REPORT",     "MKWORKSPACE", "UPDATE",   "LABEL",
                                  "MKACTIVITY", "MKCALENDAR"};

}  // namespace

bool IsScriptHTTPVerb(const std::string& verb) {
  // strcasecmp compares whole names: "get" matches GET, while "GETS" and an empty verb match
  // nothing.
  for (const char* known : kVerbs)
    if (strcasecmp(verb.c_str(), known) == 0) return true;
  return false;
}

}  // namespace vidadi
