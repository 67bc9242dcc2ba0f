// JSON records: a plain struct names its fields once, in declaration order, and converts to
// compact JSON text and back.
//
//   struct PlayerData {
//     int myMoney = 0;
//     std::vector<std::string> carddecks0;
//
//     static constexpr auto kFields =
//         std::make_tuple(engine::json::Field("myMoney", &PlayerData::myMoney),
//                         engine::json::Field("carddecks0", &PlayerData::carddecks0));
//   };
//
//   std::string text = engine::json::ToText(data);  // {"myMoney":0,"carddecks0":[]}
//   std::optional<PlayerData> read = engine::json::FromText<PlayerData>(text);
//
// kFields comes after the fields it names. Field types: bool, integer types, float, double,
// std::string, std::vector of any field type, and other records (written as nested objects).
//
// Writing: one object, keys in the order of kFields, no blanks; a float in its shortest form (0.1f
// is 0.1, not 0.100000001); NaN and infinities as null; bytes that are not UTF-8 as U+FFFD.
// Reading: keys match by name and unknown keys are ignored. A field keeps its default when its key
// is missing, holds another JSON type, or does not fit (an integer out of range, a number with a
// fraction for an integer field, a list with any element of the wrong type). Text that is not a
// JSON object gives std::nullopt. Nothing here throws while reading.
#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json {

using Json = nlohmann::ordered_json;

template <typename Record, typename Member>
struct FieldRef {
  std::string_view name;
  Member Record::*member;
};

template <typename Record, typename Member>
constexpr FieldRef<Record, Member> Field(std::string_view name, Member Record::*member) {
  return {name, member};
}

template <typename T>
concept JsonRecord = requires {
  std::tuple_size<std::remove_cvref_t<decltype(T::kFields)>>::value;
};

namespace detail {

// Codec<T>::Write(value) gives the JSON value; Codec<T>::Read(json, value) sets value and returns
// true when the JSON fits, else leaves value alone. A field type without a Codec fails to compile.
template <typename T>
struct Codec;

template <>
struct Codec<bool> {
  static Json Write(bool value) { return value; }
  static bool Read(const Json& json, bool& value) {
    if (!json.is_boolean())
      return false;
    value = json.get<bool>();
    return true;
  }
};

template <typename T>
requires(std::integral<T> && !std::same_as<T, bool>) struct Codec<T> {
  static Json Write(T value) { return value; }
  static bool Read(const Json& json, T& value) {
    if (json.is_number_unsigned()) {
      const auto number = json.get<std::uint64_t>();
      if (!std::in_range<T>(number))
        return false;
      value = static_cast<T>(number);
      return true;
    }
    if (json.is_number_integer()) {
      const auto number = json.get<std::int64_t>();
      if (!std::in_range<T>(number))
        return false;
      value = static_cast<T>(number);
      return true;
    }
    if (json.is_number_float()) {
      // JSON has one kind of number: 250.0 is the integer 250, 2.5 is no integer.
      const double number = json.get<double>();
      if (std::trunc(number) != number)
        return false;  // NaN fails here too
      if (number < static_cast<double>(std::numeric_limits<T>::min()) ||
          number >= std::ldexp(1.0, std::numeric_limits<T>::digits)) {
        return false;
      }
      value = static_cast<T>(number);
      return true;
    }
    return false;
  }
};

template <std::floating_point T>
struct Codec<T> {
  static Json Write(T value) {
    if (!std::isfinite(value))
      return nullptr;
    if constexpr (std::is_same_v<T, float>) {
      // Through the float's shortest text, so the double JSON keeps prints as briefly.
      char text[32];
      const auto written = std::to_chars(text, text + sizeof text, value);
      double widened = value;
      std::from_chars(text, written.ptr, widened);
      return widened;
    } else {
      return static_cast<double>(value);
    }
  }
  static bool Read(const Json& json, T& value) {
    if (!json.is_number())
      return false;
    const double number = json.get<double>();
    if (std::abs(number) > static_cast<double>(std::numeric_limits<T>::max()))
      return false;
    value = static_cast<T>(number);
    return true;
  }
};

template <>
struct Codec<std::string> {
  static Json Write(const std::string& value) { return value; }
  static bool Read(const Json& json, std::string& value) {
    if (!json.is_string())
      return false;
    value = json.get_ref<const std::string&>();
    return true;
  }
};

template <typename T, typename Allocator>
struct Codec<std::vector<T, Allocator>> {
  static Json Write(const std::vector<T, Allocator>& value) {
    Json array = Json::array();
    for (const auto& item : value)
      array.push_back(Codec<T>::Write(item));
    return array;
  }
  // All or nothing: one element of the wrong type keeps the whole default list.
  static bool Read(const Json& json, std::vector<T, Allocator>& value) {
    if (!json.is_array())
      return false;
    std::vector<T, Allocator> items;
    items.reserve(json.size());
    for (const Json& element : json) {
      T item{};
      if (!Codec<T>::Read(element, item))
        return false;
      items.push_back(std::move(item));
    }
    value = std::move(items);
    return true;
  }
};

template <JsonRecord T>
struct Codec<T> {
  static Json Write(const T& record) {
    Json object = Json::object();
    std::apply([&](const auto&... field) { (WriteField(object, record, field), ...); }, T::kFields);
    return object;
  }
  static bool Read(const Json& json, T& record) {
    if (!json.is_object())
      return false;
    std::apply([&](const auto&... field) { (ReadField(json, record, field), ...); }, T::kFields);
    return true;
  }

 private:
  template <typename Member>
  static void WriteField(Json& object, const T& record, const FieldRef<T, Member>& field) {
    object[std::string(field.name)] = Codec<Member>::Write(record.*(field.member));
  }
  template <typename Member>
  static void ReadField(const Json& object, T& record, const FieldRef<T, Member>& field) {
    const auto it = object.find(std::string(field.name));
    if (it != object.end())
      Codec<Member>::Read(*it, record.*(field.member));
  }
};

}  // namespace detail

template <JsonRecord T>
Json ToJson(const T& record) {
  return detail::Codec<T>::Write(record);
}

// The record read from a JSON value; a value that is not an object gives std::nullopt.
template <JsonRecord T>
std::optional<T> FromJson(const Json& json) {
  T record{};
  if (!detail::Codec<T>::Read(json, record))
    return std::nullopt;
  return record;
}

template <JsonRecord T>
std::string ToText(const T& record) {
  return ToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <JsonRecord T>
std::optional<T> FromText(std::string_view text) noexcept {
  try {
    const Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
      return std::nullopt;
    return FromJson<T>(json);
  } catch (...) {  // only allocation failures are left to catch
    return std::nullopt;
  }
}

}  // namespace engine::json
