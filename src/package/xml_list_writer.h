#pragma once

#include <libxml/xmlwriter.h>

#include <initializer_list>
#include <memory>
#include <string_view>

#include "package/deflater.h"

namespace foliant {

/// Writes the package's own XML, which is always a root element around a list of empty elements.
/// The first failure is kept for Finish.
class XmlListWriter {
 public:
  struct Attribute {
    const char* name;
    std::string_view value;  ///< Plain UTF-8 text.
  };

  /// Throws std::bad_alloc.
  XmlListWriter(Deflater& output, const char* root, std::string_view xmlNamespace);
  XmlListWriter(const XmlListWriter&) = delete;
  XmlListWriter& operator=(const XmlListWriter&) = delete;

  void Add(const char* element, std::initializer_list<Attribute> attributes);
  /// Ends the document and finishes the output.
  HRESULT Finish();

 private:
  static int Receive(void* self, const char* text, int length) noexcept;

  void WriteAttribute(const Attribute& attribute);
  void Check(int status);

  Deflater& output_;
  HRESULT error_ = S_OK;
  std::unique_ptr<xmlTextWriter, decltype(&xmlFreeTextWriter)> writer_{nullptr, xmlFreeTextWriter};
};

}  // namespace foliant
