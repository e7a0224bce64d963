/*
 * Decides from the file names alone, so for two different feeds swapping them gives the opposite
 * answer.
 */
#include "review/shared/plain_name_rule.h"

namespace vidadi {

bool KeepsPlainName(const std::string& feed, const std::string& other,
                    const std::string& initiatorFeed) {
  if (!initiatorFeed.empty() && (feed == initiatorFeed || other == initiatorFeed))
    return feed == initiatorFeed;
  return feed < other;
}

}  // namespace vidadi
