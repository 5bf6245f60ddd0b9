/*
 * Streams one XML document through libxml2's text writer into a deflater. libxml2 hands its text
 * to Receive, which passes it on; failures of either side meet in error_, where the first one
 * stays. The constructor opens the root element, and Finish must be the last call, as it gives up
 * the writer.
 */
#include "package/xml_list_writer.h"

#include <algorithm>
#include <span>

#include "utility/errors/guard.h"

namespace foliant {
namespace {

const xmlChar* AsXml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

}  // namespace

XmlListWriter::XmlListWriter(Deflater& output, const char* root, std::string_view xmlNamespace)
    : output_(output) {
  // libxml2 keeps `this` for its calls to Receive, so the object must stay at its address while
  // the writer lives.
  xmlOutputBuffer* buffer = xmlOutputBufferCreateIO(Receive, nullptr, this, nullptr);
  RequireMemory(buffer != nullptr);
  writer_.reset(xmlNewTextWriter(buffer));
  // The writer takes over the buffer only when it is created, so otherwise the buffer is closed
  // here, before RequireMemory throws.
  if (!writer_) xmlOutputBufferClose(buffer);
  RequireMemory(writer_ != nullptr);

  Check(xmlTextWriterStartDocument(writer_.get(), "1.0", "UTF-8", "yes"));
  Check(xmlTextWriterStartElement(writer_.get(), AsXml(root)));
  WriteAttribute({"xmlns", xmlNamespace});
}

void XmlListWriter::Add(const char* element, std::initializer_list<Attribute> attributes) {
  Check(xmlTextWriterStartElement(writer_.get(), AsXml(element)));
  for (const Attribute& attribute : attributes) WriteAttribute(attribute);
  Check(xmlTextWriterEndElement(writer_.get()));
}

HRESULT XmlListWriter::Finish() {
  Check(xmlTextWriterEndDocument(writer_.get()));
  // Freeing the writer pushes out any text that libxml2 still holds. Only then is error_ final and
  // the deflater ready to be finished.
  writer_.reset();
  RETURN_IF_FAILED(error_);
  return output_.Finish();
}

// libxml2 is never told of a failure, since it would print it.
int XmlListWriter::Receive(void* self, const char* text, int length) noexcept {
  auto& list = *static_cast<XmlListWriter*>(self);
  if (Succeeded(list.error_)) {
    list.error_ = Guard([&] { return list.output_.Write(std::as_bytes(std::span(text, length))); });
  }
  return length;
}

// libxml2 escapes everything but apostrophes.
void XmlListWriter::WriteAttribute(const Attribute& attribute) {
  Check(xmlTextWriterStartAttribute(writer_.get(), AsXml(attribute.name)));
  for (std::string_view rest = attribute.value; !rest.empty();) {
    // "it's" is written as "it", a raw "&apos;" and "s". An apostrophe in front makes the piece
    // empty; with none left, the piece is all the rest. The copy supplies the NUL that libxml2
    // needs.
    const String piece(rest.substr(0, rest.find('\'')));
    Check(piece.empty() ? xmlTextWriterWriteRaw(writer_.get(), AsXml("&apos;"))
                        : xmlTextWriterWriteString(writer_.get(), AsXml(piece.c_str())));
    // An empty piece stands for one apostrophe, which must be stepped over or the loop would not
    // end.
    rest.remove_prefix(std::max<size_t>(piece.size(), 1));
  }
  Check(xmlTextWriterEndAttribute(writer_.get()));
}

void XmlListWriter::Check(int status) {
  if (status < 0 && Succeeded(error_)) error_ = E_FAIL;
}

}  // namespace foliant
