#pragma once

#include "job/xml_text.h"
#include "package/package.h"
#include "utility/function_ref.h"

namespace foliant {

class Stream;

/// A part while it is being written. A failure, also that of creating the part, sticks to the
/// package and turns every later write into nothing. A part that is not closed is given up.
class PartWriter {
 public:
  /// Without a content type the default of the name's extension applies.
  PartWriter(Package& package, std::string_view name, std::string_view contentType = {});
  PartWriter(const PartWriter&) = delete;
  PartWriter& operator=(const PartWriter&) = delete;
  ~PartWriter();

  Part* GetPart() const { return part_; }

  /// Writes the pieces as Append would.
  template <typename... Pieces>
  void Emit(const Pieces&... pieces) {
    pending_.clear();
    Append(pending_, pieces...);
    Write(pending_);
  }

  /// Copies all of `source`, from its start.
  HRESULT CopyFrom(Stream& source);

  /// E_FAIL when any write to the package has failed.
  HRESULT Close();

 private:
  void Write(std::string_view text);

  Package& package_;
  Part* part_;
  PartStream stream_;
  String pending_;
};

/// The part of this name. When there is none yet, it is made from what `writeContent` emits.
Part* WritePartOnce(Package& package, std::string_view name, std::string_view contentType,
                    FunctionRef<void(PartWriter&)> writeContent);

/// E_FAIL once any write to the package has failed, otherwise S_OK.
HRESULT CheckWrites(const Package& package);

}  // namespace foliant
