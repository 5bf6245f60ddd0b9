#pragma once

#include "writers/runs/run_sink.h"

namespace foliant {

/// Collects the runs of one line of a slide.
class PptxRunWriter final : public RunSink {
 public:
  explicit PptxRunWriter(const Job& job) : job_(job) {}

  HRESULT WriteRun(const Run& run) override { return WritePptxRun(run); }
  const String& Xml() const { return xml_; }

 private:
  HRESULT WritePptxRun(const Run& run);
  HRESULT WritePptxLineFill(IPageText& text, const TextGraphicState& paint);

  const Job& job_;
  String xml_;
};

}  // namespace foliant
