#pragma once
// Reading the members of the dictionaries that scripts pass as SOAP values:
// dictionaries come keyed by text (from scripts) or by atom (from the
// plug-in), and the writers and the executor treat both alike.

#include <functional>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"

namespace vidadi::soap {

/// True for kinds 19 and 20.
bool IsDictionary(const CAgg& value);

/// The member of that name, or null; never adds one.
CAgg* FindMember(CAgg& dict, const char* key);

/// The member of that name (UTF-8), made empty when missing; a value that
/// is no dictionary becomes a text-keyed one first.
CAgg& MemberNamed(CAgg& dict, const std::string& key);

/// Removes the member when it is there.
void RemoveMember(CAgg& dict, const char* key);

/// Visits every member in the dictionary's key order with its name (UTF-8).
void ForEachMember(CAgg& dict, const std::function<void(const std::string&, CAgg&)>& visit);

/// The value as UTF-8 text, converted on a copy (the value is untouched):
/// integers "%d", doubles "%f", booleans "true" or "false".
std::string TextOf(const CAgg& value);

/// The text the literal writer puts in a message, which names no type: as
/// TextOf, except that a double with no fraction is written as an integer
/// ("40", not "40.000000"), as script numbers always arrive as doubles.
std::string MessageTextOf(const CAgg& value);

/// A text value from UTF-8.
CAgg TextValue(const std::string& utf8);

/// A stream value that closes the stream when its last holder goes.
CAgg OwnedStreamValue(SXStream stream);

}  // namespace vidadi::soap
