#include "standalone/app/progress.h"

#include <algorithm>
#include <cmath>

namespace foliant::standalone {
namespace {

constexpr double kVisibleMove = 0.005;

}  // namespace

HRESULT BasicProgress::SetTotal(double total) {
  total_ = total;
  return S_OK;
}

HRESULT BasicProgress::SetPosition(double position) {
  position_ = position;
  withinStep_ = 0;
  return Guard([&] {
    OnMoved();
    return S_OK;
  });
}

void BasicProgress::Advance(double share) {
  withinStep_ = std::min(withinStep_ + share, 1.0);
  OnMoved();
}

double BasicProgress::Done() const {
  const double done = total_ > 0 ? (position_ + withinStep_) / total_ : 0;
  return done > 0 ? std::min(done, 1.0) : 0;
}

HRESULT Progress::SetText(const char16_t* status) {
  return Serve([&] {
    status_ = TextOf(status);
    Show();
    return S_OK;
  });
}

HRESULT Progress::IsCancelled(HostBool* cancelled) {
  if (!cancelled) return E_POINTER;
  *cancelled = ToHostBool(user_.WantsToCancel());
  return S_OK;
}

void Progress::OnMoved() {
  if (std::abs(Done() - shown_) >= kVisibleMove) Show();
}

void Progress::Show() {
  shown_ = Done();
  user_.WatchProgress(shown_, status_);
}

SubProgress::SubProgress(IProgress& parent, double fraction)
    : parent_(&parent), ownParent_(dynamic_cast<BasicProgress*>(&parent)), fraction_(fraction) {}

void SubProgress::OnMoved() {
  const double share = fraction_ * Done();
  if (!ownParent_ || share <= reported_) return;
  ownParent_->Advance(share - reported_);
  reported_ = share;
}

}  // namespace foliant::standalone
