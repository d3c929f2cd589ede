#include "banking/payment_code.h"

#include <gtest/gtest.h>

namespace finovar {
namespace {

const PaymentCodeFields kFull{"COBADEFFXXX", "Mueller + Co. GmbH", "DE89370400440532013000", 5113, "Rechnung 4711"};

std::string payloadOf(const PaymentCodeFields& f) {
  std::string problem;
  const std::optional<std::string> p = paymentCodePayload(f, problem);
  EXPECT_TRUE(p) << problem;
  return p.value_or("");
}

TEST(PaymentCode, FieldsStandOneALineAndTheEmptyOnesAtTheEndAreLeftOut) {
  EXPECT_EQ(payloadOf(kFull),
            "BCD\n002\n1\nSCT\nCOBADEFFXXX\nMueller + Co. GmbH\nDE89370400440532013000\nEUR51.13\n\n\nRechnung 4711");
  PaymentCodeFields bare = kFull;
  bare.bic.clear();
  bare.remittance.clear();
  bare.euroCents = 1;
  EXPECT_EQ(payloadOf(bare), "BCD\n002\n1\nSCT\n\nMueller + Co. GmbH\nDE89370400440532013000\nEUR0.01");
  PaymentCodeFields largest = kFull;
  largest.euroCents = 99999999999LL;
  largest.name = std::string(70, 'N');
  largest.remittance = std::string(140, 'T');
  const std::string p = payloadOf(largest);
  EXPECT_NE(p.find("\nEUR999999999.99\n"), std::string::npos);
  EXPECT_NE(p.find("\n" + std::string(70, 'N') + "\n"), std::string::npos);
  EXPECT_EQ(p.substr(p.size() - 141), "\n" + std::string(140, 'T'));
}

TEST(PaymentCode, WhatACodeCannotCarryIsRefusedWithItsReason) {
  const auto with = [](auto change) {
    PaymentCodeFields f = kFull;
    change(f);
    return f;
  };
  std::string umlauts;
  for (int i = 0; i < 140; ++i) umlauts += "ä";
  const struct {
    PaymentCodeFields fields;
    const char* reason;
  } cases[] = {
      {with([](auto& f) { f.name.clear(); }), "kein Name des Empfängers"},
      {with([](auto& f) { f.name = std::string(71, 'N'); }), "länger als 70 Zeichen"},
      {with([](auto& f) { f.iban = "DE89370400440532013001"; }), "ist keine IBAN"},
      {with([](auto& f) { f.bic = "COBADE"; }), "ist kein BIC"},
      {with([](auto& f) { f.bic = "C0BADEFF"; }), "ist kein BIC"},
      {with([](auto& f) { f.euroCents = 0; }), "nicht zwischen 0,01 und 999.999.999,99 EUR"},
      {with([](auto& f) { f.euroCents = 100000000000LL; }), "nicht zwischen 0,01 und 999.999.999,99 EUR"},
      {with([](auto& f) { f.remittance = std::string(141, 'T'); }), "länger als 140 Zeichen"},
      {with([](auto& f) { f.remittance = "Zeile 1\nEUR9999.00"; }), "Steuerzeichen"},
      {with([](auto& f) { f.name = "M\xC3"; }), "kein gültiges UTF-8"},
      // 140 characters, but 280 bytes: more than a code holds.
      {with([&](auto& f) { f.remittance = umlauts; }), "höchstens 331 gehen"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(paymentCodePayload(c.fields, problem)) << c.reason;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace finovar
