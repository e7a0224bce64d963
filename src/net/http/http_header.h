#pragma once
// One HTTP header as the request layer keeps it.

#include <string>

namespace vidadi {

struct HTTPHeader {
  std::string name;
  std::string value;
};

}  // namespace vidadi
