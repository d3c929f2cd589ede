#pragma once
// A record layout: the fields of one record type in file order, each with
// its width and encoding, written down once and used both to read and to
// write the fixed-length records.
//
//   text    left-aligned, blank-padded to the width, cut at the width
//   single  4-byte IEEE-754 little-endian at the start of the field, then blanks
//   double  8-byte IEEE-754 little-endian at the start of the field, then blanks
//   filler  blanks; never read
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace finovar {

struct Filler {};

template <typename Record>
struct LayoutField {
  using Member = std::variant<std::string Record::*, float Record::*, double Record::*, Filler>;
  const char* name;
  int width;
  Member member;
};

// Puts `value` as text at `pos` in `bytes`, blank-padded or cut to `width`.
inline void putText(std::string& bytes, std::size_t pos, int width, std::string_view value) {
  for (int i = 0; i < width; ++i) bytes[pos + i] = i < static_cast<int>(value.size()) ? value[i] : ' ';
}

inline void putSingle(std::string& bytes, std::size_t pos, float value) {
  static_assert(std::endian::native == std::endian::little, "records are stored little-endian");
  std::memcpy(&bytes[pos], &value, sizeof value);
}

inline void putDouble(std::string& bytes, std::size_t pos, double value) {
  std::memcpy(&bytes[pos], &value, sizeof value);
}

inline float getSingle(std::string_view bytes, std::size_t pos) {
  float v = 0;
  if (pos + sizeof v <= bytes.size()) std::memcpy(&v, bytes.data() + pos, sizeof v);
  return v;
}

inline double getDouble(std::string_view bytes, std::size_t pos) {
  double v = 0;
  if (pos + sizeof v <= bytes.size()) std::memcpy(&v, bytes.data() + pos, sizeof v);
  return v;
}

// A field's place in the record: its bytes in a record's bytes (blanks
// past the end read as nothing).
struct FieldPlace {
  std::size_t offset = 0, width = 0;
  std::string_view in(std::string_view bytes) const {
    return offset < bytes.size() ? bytes.substr(offset, width) : std::string_view();
  }
};

template <typename Record>
class RecordLayout {
 public:
  RecordLayout(std::initializer_list<LayoutField<Record>> fields)
      : RecordLayout(std::vector<LayoutField<Record>>(fields)) {}
  explicit RecordLayout(std::vector<LayoutField<Record>> fields) : fields_(std::move(fields)) {
    for (const auto& f : fields_) {
      offsets_.push_back(length_);
      length_ += f.width;
    }
  }

  int length() const { return length_; }
  const std::vector<LayoutField<Record>>& fields() const { return fields_; }
  // The offset of the field with this name (-1 when there is none).
  int offsetOf(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
      if (name == fields_[i].name) return offsets_[i];
    return -1;
  }
  // Where the field with this name stands (width 0 when there is none), to
  // read it from a record's bytes without decoding the record.
  FieldPlace placeOf(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
      if (name == fields_[i].name)
        return {static_cast<std::size_t>(offsets_[i]), static_cast<std::size_t>(fields_[i].width)};
    return {};
  }

  std::string encode(const Record& r) const {
    std::string bytes(length_, ' ');
    for (std::size_t i = 0; i < fields_.size(); ++i) encodeField(bytes, i, r);
    return bytes;
  }

  // Writes one field of `r` into existing record bytes (the other fields stay
  // as they are), for changes that rewrite a field in its own place.
  void encodeField(std::string& bytes, std::size_t index, const Record& r) const {
    if (bytes.size() < static_cast<std::size_t>(length_)) bytes.resize(length_, ' ');
    const auto& f = fields_[index];
    const std::size_t pos = offsets_[index];
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          if constexpr (std::is_same_v<M, std::string Record::*>) {
            putText(bytes, pos, f.width, r.*member);
          } else if constexpr (std::is_same_v<M, float Record::*>) {
            putText(bytes, pos, f.width, "");
            putSingle(bytes, pos, r.*member);
          } else if constexpr (std::is_same_v<M, double Record::*>) {
            putText(bytes, pos, f.width, "");
            putDouble(bytes, pos, r.*member);
          } else {
            putText(bytes, pos, f.width, "");
          }
        },
        f.member);
  }

  // Writes every field of `r` into existing record bytes, the filler left as
  // it is: a change that keeps what the record holds beyond its fields.
  void encodeOver(std::string& bytes, const Record& r) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
      if (!std::holds_alternative<Filler>(fields_[i].member)) encodeField(bytes, i, r);
  }

  // The same for the field with this name; false when the layout has none.
  bool encodeField(std::string& bytes, std::string_view name, const Record& r) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
      if (name == fields_[i].name) {
        encodeField(bytes, i, r);
        return true;
      }
    return false;
  }

  // Bytes shorter than the layout read as blanks (numbers as 0).
  Record decode(std::string_view bytes) const {
    Record r{};
    decodeInto(bytes, r);
    return r;
  }
  // The same into a record read before, its texts' storage used again: a
  // tool reading a file record by record allocates nothing per record.
  void decodeInto(std::string_view bytes, Record& r) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const auto& f = fields_[i];
      const std::size_t pos = offsets_[i];
      std::visit(
          [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::string Record::*>) {
              std::string& text = r.*member;
              const std::string_view stored =
                  pos < bytes.size() ? bytes.substr(pos, f.width) : std::string_view();
              text.assign(stored);
              text.append(static_cast<std::size_t>(f.width) - stored.size(), ' ');
            } else if constexpr (std::is_same_v<M, float Record::*>) {
              r.*member = getSingle(bytes, pos);
            } else if constexpr (std::is_same_v<M, double Record::*>) {
              r.*member = getDouble(bytes, pos);
            }
          },
          f.member);
    }
  }

 private:
  std::vector<LayoutField<Record>> fields_;
  std::vector<int> offsets_;
  int length_ = 0;
};

}  // namespace finovar
