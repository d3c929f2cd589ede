#include "tools/import/account_kind.h"

#include <variant>

#include "bank/account_fields.h"
#include "bank/accounts.h"

namespace finovar {

namespace {

template <typename Record>
std::vector<AccountField> fieldsOf(const RecordLayout<Record>& layout) {
  std::vector<AccountField> all;
  int offset = 0;
  for (const auto& f : layout.fields()) {
    if (!std::holds_alternative<Filler>(f.member)) all.push_back({f.name, f.width, offset});
    offset += f.width;
  }
  return all;
}

std::size_t indexOf(const std::vector<AccountField>& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == name) return i;
  return fields.size();
}

AccountKind kindOf(const char* name, const char* fileName, int length, std::vector<AccountField> fields,
                   std::span<const EntryStep> steps) {
  AccountKind k;
  k.name = name;
  k.fileName = fileName;
  k.recordLength = length;
  k.fields = std::move(fields);
  k.steps = steps;
  k.nameField = indexOf(k.fields, "Name");
  k.postCode = indexOf(k.fields, "PostCode");
  k.accountNo = indexOf(k.fields, "AccountNo");
  k.bankCode = indexOf(k.fields, "BankCode");
  k.bankName = indexOf(k.fields, "BankName");
  k.bankPlace = indexOf(k.fields, "BankPlace");
  return k;
}

}  // namespace

const AccountKind& payeeAccountKind() {
  static const AccountKind kind = [] {
    AccountKind k = kindOf("empfaenger", kPayeeAccountFile, payeeAccountLayout().length(),
                           fieldsOf(payeeAccountLayout()), kPayeeAccountSteps);
    // A payee (1) unless the file says payer (2).
    k.defaults = {{indexOf(k.fields, "ExtraDigit"), "1"}};
    return k;
  }();
  return kind;
}

const AccountKind& userAccountKind() {
  static const AccountKind kind = [] {
    AccountKind k = kindOf("benutzer", kUserAccountFile, userAccountLayout().length(), fieldsOf(userAccountLayout()),
                           kUserAccountSteps);
    k.yesNoField = static_cast<int>(kUserPrintOwnAccount);
    k.defaults = {{kUserPrintOwnAccount, "N"}};
    return k;
  }();
  return kind;
}

const AccountKind* accountKindNamed(std::string_view name) {
  if (name == payeeAccountKind().name) return &payeeAccountKind();
  if (name == userAccountKind().name) return &userAccountKind();
  return nullptr;
}

std::string encodeAccount(const AccountKind& kind, const std::vector<std::string>& values) {
  std::string bytes(static_cast<std::size_t>(kind.recordLength), ' ');
  for (std::size_t i = 0; i < kind.fields.size() && i < values.size(); ++i)
    putText(bytes, static_cast<std::size_t>(kind.fields[i].offset), kind.fields[i].width, values[i]);
  return bytes;
}

std::string_view storedField(const AccountKind& kind, std::string_view record, std::size_t field) {
  const AccountField& f = kind.fields.at(field);
  return record.substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width));
}

}  // namespace finovar
