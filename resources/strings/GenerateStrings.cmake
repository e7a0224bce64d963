# Generates the string numbers from the key list and the English texts.
#
#   generate_strings(KEYS file TEXTS file OUTPUT_DIR dir)
#
# Writes string_ids.h (the StringId enumerators of the keys that have a text,
# with their fixed numbers) and string_keys.cpp (the key of every number).
# Fails the configure step when the texts name an unknown key or a key twice,
# so code can only name strings that exist.

function(generate_strings)
  cmake_parse_arguments(ARG "" "KEYS;TEXTS;OUTPUT_DIR" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_KEYS} ${ARG_TEXTS})

  file(STRINGS ${ARG_KEYS} key_lines REGEX "^[^#]")
  list(LENGTH key_lines key_count)

  file(READ ${ARG_TEXTS} texts)
  string(REGEX MATCHALL "(^|\n)IDS_[A-Z0-9_]+[ \t]*=" text_keys "${texts}")
  list(TRANSFORM text_keys REPLACE "[\n \t=]" "")
  set(seen "")
  foreach(key IN LISTS text_keys)
    if(key IN_LIST seen)
      message(FATAL_ERROR "${ARG_TEXTS}: the key ${key} has two texts")
    endif()
    if(NOT key IN_LIST key_lines)
      message(FATAL_ERROR "${ARG_TEXTS}: ${key} is not in ${ARG_KEYS}")
    endif()
    list(APPEND seen ${key})
  endforeach()

  set(enumerators "")
  set(table "")
  set(number 0)
  foreach(key IN LISTS key_lines)
    if(key STREQUAL "-")
      string(APPEND table "    nullptr,\n")
    else()
      string(APPEND table "    \"${key}\",\n")
      if(key IN_LIST seen)
        string(APPEND enumerators "  ${key} = ${number},\n")
      endif()
    endif()
    math(EXPR number "${number} + 1")
  endforeach()

  file(CONFIGURE OUTPUT ${ARG_OUTPUT_DIR}/string_ids.h @ONLY CONTENT [=[
#pragma once
// Generated from resources/strings/keys.txt and en.txt: do not edit.

#include <cstdint>

namespace vidadi {

/// A string resource by number; only keys that have a text are here.
enum StringId : std::int16_t {
@enumerators@};

/// The number of string numbers (used and unused).
inline constexpr std::int16_t kStringKeyCount = @key_count@;

/// The key of each string number; null for an unused number.
extern const char* const kStringKeys[kStringKeyCount];

}  // namespace vidadi
]=])
  file(CONFIGURE OUTPUT ${ARG_OUTPUT_DIR}/string_keys.cpp @ONLY CONTENT [=[
// Generated from resources/strings/keys.txt: do not edit.
#include "string_ids.h"

namespace vidadi {

const char* const kStringKeys[kStringKeyCount] = {
@table@};

}  // namespace vidadi
]=])
endfunction()
