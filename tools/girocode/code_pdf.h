#pragma once
// Payment codes on paper: a PDF of one A4 page per transfer, the code 5 cm
// wide (without its margin) at the top left, the transfer's fields in text
// beside it, how to pay with it below.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tools/girocode/transfer_code.h"

namespace finovar {

class CodePdf {
 public:
  // The bytes go to `write` as cairo makes them, a page at a time.
  explicit CodePdf(std::function<bool(std::string_view)> write);
  ~CodePdf();
  CodePdf(const CodePdf&) = delete;
  CodePdf& operator=(const CodePdf&) = delete;

  void addPage(const TransferCode& code, const std::string& heading);
  // Ends the document; false with `error` set when cairo failed.
  bool finish(std::string& error);

  struct Drawing;

 private:
  std::unique_ptr<Drawing> drawing_;
};

}  // namespace finovar
