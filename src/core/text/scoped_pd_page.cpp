#include "core/text/scoped_pd_page.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

ScopedPDPage& ScopedPDPage::operator=(ScopedPDPage&& other) noexcept {
  if (this != &other) {
    Release();
    page_ = std::exchange(other.page_, nullptr);
  }
  return *this;
}

void ScopedPDPage::Release() noexcept {
  const PDPage page = std::exchange(page_, nullptr);
  if (page == nullptr) return;
  // a release runs in destructors and must not raise; the host frees the page with its document.
  Guarded(false, [&] {
    gHost.pdModel->ReleasePage(page);
    return true;
  });
}

}  // namespace vidadi
