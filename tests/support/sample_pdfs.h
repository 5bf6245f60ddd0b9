#pragma once

// Documents that tests of several layers need.

#include <string>
#include <utility>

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

/// A ruled table of two columns, from x 72 to 300, whose labels each lead on to their values by a
/// line of dots at the height of their baseline, as "Acute ..... 4.5" does. The dots start at one
/// place for every label and end at the edge of the column.
inline TinyPdf LeaderedTable() {
  std::string content = "72 640 228 60 re S 250 700 m 250 640 l S\n";
  const std::pair<const char*, const char*> rows[] = {
      {"Acute", "4.5"}, {"Chronic", "12.0"}, {"Work", "3.1"}};
  int baseline = 686;
  for (const auto& [label, value] : rows) {
    const std::string dots = std::to_string(baseline + 1);
    content += Text(76, baseline, label, 10) + Text(260, baseline, value, 10) +
               "q 1 J [0 3] 0 d 130 " + dots + " m 250 " + dots + " l S Q\n";
    baseline -= 20;
  }
  return TinyPdf(content);
}

inline TinyPdf XfaPdf() {
  TinyPdf pdf = NumberedPages(1);
  return pdf.AddToCatalog("/AcroForm << /Fields [] /XFA " + pdf.AddStream("", "<xdp/>") + " >>");
}

}  // namespace foliant::test
