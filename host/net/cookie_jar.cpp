#include "host/net/cookie_jar.h"

#include "host/runtime/core/host_errors.h"

namespace verdant {

CookieJar::CookieJar() : share_(curl_share_init()) {
  if (share_ == nullptr) RaiseError(kErrNoMemory, "HTTP connection: curl cannot make a cookie jar");
  curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CookieJar::Lock);
  curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CookieJar::Unlock);
  curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

CookieJar::~CookieJar() { curl_share_cleanup(share_); }

void CookieJar::Share(CURL* transfer) {
  curl_easy_setopt(transfer, CURLOPT_SHARE, share_);
  curl_easy_setopt(transfer, CURLOPT_COOKIEFILE, "");  // starts the cookie engine
}

void CookieJar::Lock(CURL*, curl_lock_data, curl_lock_access, void* jar) {
  static_cast<CookieJar*>(jar)->mutex_.lock();
}

void CookieJar::Unlock(CURL*, curl_lock_data, void* jar) {
  static_cast<CookieJar*>(jar)->mutex_.unlock();
}

}  // namespace verdant
