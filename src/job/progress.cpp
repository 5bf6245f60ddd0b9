/*
 * Wraps an optional host progress object so that callers need not test for one: without it,
 * Advance moves nothing and returns S_OK.
 */
#include "job/progress.h"

#include "host/host_call.h"
#include "host/host_links.h"

namespace foliant {

Progress Progress::Sub(double weight, size_t total) const {
  if (!host_) return {};
  ComPtr<IProgress> sub;
  // If the host gives no sub-progress, the step still gets a usable, silent Progress.
  if (!Answered(HostLinks::ServicesLib()->CreateSubProgress(host_.Get(), weight, sub.Put())) ||
      !sub)
    return {};
  sub->SetTotal(static_cast<double>(total));
  return Progress(std::move(sub));
}

HRESULT Progress::CheckProgressCancel() const {
  return host_ && Ask(*host_, &IProgress::IsCancelled) ? kProgressCancelled : S_OK;
}

HRESULT Progress::Advance(size_t position) const {
  if (host_) host_->SetPosition(static_cast<double>(position));
  return CheckProgressCancel();
}

}  // namespace foliant
