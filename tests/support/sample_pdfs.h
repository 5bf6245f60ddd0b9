#pragma once

// Documents that tests of several layers need.

#include <string>

#include "support/tiny_pdf.h"

namespace foliant::test {

/// Page n says "Page n".
inline TinyPdf NumberedPages(int count) {
  TinyPdf pdf;
  for (int page = 1; page <= count; ++page) {
    pdf.AddPage({Text(72, 700, "Page " + std::to_string(page))});
  }
  return pdf;
}

/// One empty page, encrypted and with every right withheld. `userKey` is the hexadecimal /U entry.
inline TinyPdf EncryptedPdf(const std::string& userKey) {
  TinyPdf pdf("");
  return pdf.AddToTrailer("/ID [(id) (id)] /Encrypt << /Filter /Standard /V 1 /R 2 /P -64 /O (" +
                          std::string(32, 'o') + ") /U <" + userKey + "> >>");
}

/// Opens without a password, and forbids copying.
inline TinyPdf ProtectedPdf() {
  return EncryptedPdf("9b4979a8dff5086cf6263ec10f885040230033e0940efe7aac63eafcf63b42c2");
}

/// Does not open without a password.
inline TinyPdf LockedPdf() { return EncryptedPdf(std::string(64, '7')); }

inline TinyPdf XfaPdf() {
  TinyPdf pdf = NumberedPages(1);
  return pdf.AddToCatalog("/AcroForm << /Fields [] /XFA " + pdf.AddStream("", "<xdp/>") + " >>");
}

}  // namespace foliant::test
