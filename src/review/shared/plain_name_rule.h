#pragma once
// Which of two reviewers' feeds keeps a comment name that both carried from
// the first time this user read them. Every reviewer's program decides the
// same way, whatever order its feeds arrive in, so all who join late see
// the same names: the review's initiator keeps it, else the feed whose file
// name sorts first; the other comes in under a local name.

#include <string>

namespace vidadi {

/// Whether the feed file `feed` keeps the plain name over `other`.
/// `initiatorFeed` is the initiator's feed file, or "" when this user does
/// not know for sure who started the review.
bool KeepsPlainName(const std::string& feed, const std::string& other,
                    const std::string& initiatorFeed);

}  // namespace vidadi
