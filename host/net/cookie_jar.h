#pragma once
// The cookies of one connection, shared by the transfers made on it, which
// run on their own threads; curl takes the jar's lock around each use.

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace verdant {

class CookieJar {
 public:
  CookieJar();
  ~CookieJar();
  CookieJar(const CookieJar&) = delete;
  CookieJar& operator=(const CookieJar&) = delete;

  /// Lets a transfer handle keep its cookies here (CURLOPT_SHARE).
  void Share(CURL* transfer);

 private:
  static void Lock(CURL*, curl_lock_data, curl_lock_access, void* jar);
  static void Unlock(CURL*, curl_lock_data, void* jar);

  CURLSH* share_;
  std::recursive_mutex mutex_;  // curl may take it again inside a use
};

}  // namespace verdant
