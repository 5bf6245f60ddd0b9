#pragma once

#include "host/progress.h"
#include "platform/com_ptr.h"

namespace foliant {

/// The host's progress object, or none: a silent run reports nothing and is never cancelled.
class Progress {
 public:
  Progress() = default;
  explicit Progress(ComPtr<IProgress> host) : host_(std::move(host)) {}

  IProgress* Get() const { return host_.Get(); }

  /// A step of `total` units that makes up the fraction `weight` of this progress' current unit.
  Progress Sub(double weight, size_t total) const;

  /// kProgressCancelled when the user has cancelled, otherwise S_OK.
  HRESULT CheckProgressCancel() const;
  /// Moves to `position`; the result is that of CheckProgressCancel.
  HRESULT Advance(size_t position) const;

 private:
  ComPtr<IProgress> host_;
};

}  // namespace foliant
