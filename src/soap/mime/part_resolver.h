#pragma once
// CPartResolver: the parts of a received multipart message by Content-ID,
// for "cid:" references in its envelope.

#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"

namespace vidadi::soap {

class CPartResolver {
 public:
  virtual ~CPartResolver() = default;
  /// The part's data as a stream value that closes the stream when its last
  /// holder goes (every call shares the one stream), or an empty value. Ids
  /// are compared exactly, angle brackets included.
  virtual CAgg GetPart(const std::string& contentId) = 0;
  virtual bool HasPart(const std::string& contentId) = 0;
  /// The ids in the order the parts arrived.
  virtual std::vector<std::string> PartIds() = 0;
};

}  // namespace vidadi::soap
