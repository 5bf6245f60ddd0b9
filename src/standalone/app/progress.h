#pragma once

#include <string>

#include "host/progress.h"
#include "standalone/app/user.h"
#include "standalone/host_entry.h"

namespace foliant::standalone {

/// What a progress and its parts share. It is moved and polled for every content item, so neither
/// takes more than a few instructions.
class BasicProgress : public ComObject<IProgress> {
 public:
  HRESULT SetTotal(double total) override;
  HRESULT SetPosition(double position) override;
  HRESULT SetTitle(const char16_t* /*title*/) override { return S_OK; }
  HRESULT SetHeading(const char16_t* /*text*/) override { return S_OK; }
  HRESULT SetText(const char16_t* /*status*/) override { return S_OK; }
  HRESULT SetStyle(uint32_t /*flags*/, uint32_t /*mask*/) override { return S_OK; }
  HRESULT Start() override { return S_OK; }
  HRESULT Stop() override { return S_OK; }

  /// Adds a share of the present step, which only SetPosition completes.
  void Advance(double share);

 protected:
  /// From 0 to 1.
  double Done() const;
  virtual void OnMoved() = 0;

 private:
  double total_ = 0;
  double position_ = 0;
  double withinStep_ = 0;
};

/// The progress of a whole run, as the user sees it.
class Progress final : public BasicProgress {
 public:
  explicit Progress(User& user) : user_(user) {}

  HRESULT SetText(const char16_t* status) override;
  HRESULT IsCancelled(HostBool* cancelled) override;

 private:
  void OnMoved() override;
  void Show();

  User& user_;
  std::u16string status_;
  double shown_ = 0;
};

/// A progress whose whole course is `fraction` of one step of its parent.
class SubProgress final : public BasicProgress {
 public:
  SubProgress(IProgress& parent, double fraction);

  HRESULT IsCancelled(HostBool* cancelled) override { return parent_->IsCancelled(cancelled); }

 private:
  void OnMoved() override;

  ComPtr<IProgress> parent_;
  BasicProgress* ownParent_;  ///< Null when the parent is a caller's own kind of progress.
  double fraction_;
  double reported_ = 0;
};

}  // namespace foliant::standalone
