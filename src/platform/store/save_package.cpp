#include "platform/store/save_package.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/store/sqlite_database.hpp"

namespace engine {
namespace {

using store_detail::Cell;
using store_detail::Database;
using store_detail::Row;
using store_detail::Table;

// These tags are stored in the type column, so changing a spelling makes rows already written load
// as their defaults. None may be empty, because an empty type means delete.
constexpr std::string_view kListTag = "list";
constexpr std::string_view kBoolTag = "bool";
constexpr std::string_view kIntTag = "int";
constexpr std::string_view kStringTag = "string";

std::string Quoted(const std::string& key) {
  return "\"" + key + "\"";
}

// The tag may come from a stored row, so text outside the four known tags must still give a usable
// log message.
std::string Describe(const std::string& tag) {
  if (tag == kListTag)
    return "a list of strings";
  if (tag == kBoolTag)
    return "a bool";
  if (tag == kIntTag)
    return "an int";
  if (tag == kStringTag)
    return "a string";
  return "a value with the unknown type tag \"" + tag + "\"";
}

bool Write(Database& database, const std::string& key, std::string_view tag, Cell value) {
  // The `false` keeps the table's other rows. The Change holds only views of `key` and `tag`,
  // which is enough because both outlive the call.
  const store_detail::Status status =
      database.Write(Table::kSavePackage, false, {{key, tag, std::move(value)}});
  if (status.ok())
    return true;
  Log::Error("SavePackage: writing " + Quoted(key) + " failed (" + status.message + ")");
  return false;
}

// The stored value under `key` when it carries `tag` and `decode` accepts it; else the default,
// with a log line unless the key is simply absent.
template <typename T, typename Decode>
T LoadValue(Database& database, const std::string& key, std::string_view tag, T default_value,
            Decode decode) {
  std::optional<Row> row;
  const store_detail::Status status = database.Read(Table::kSavePackage, key, row);
  // A failed read also leaves `row` empty, so the status has to be checked first to tell an error
  // from an absent key.
  if (!status.ok()) {
    Log::Error("SavePackage: reading " + Quoted(key) + " failed (" + status.message +
               "); using the default");
    return default_value;
  }
  if (!row)
    return default_value;
  const std::string wanted = Describe(std::string(tag));
  // The tag is compared before decoding because the cell alone is ambiguous: `true` and the int 1
  // are both stored as the integer 1.
  if (row->type != tag) {
    Log::Warning("SavePackage: " + Quoted(key) + " holds " + Describe(row->type) + ", not " +
                 wanted + "; using the default");
    return default_value;
  }
  std::optional<T> value = decode(row->value);
  if (!value) {
    Log::Warning("SavePackage: " + Quoted(key) + " holds " + wanted +
                 " that cannot be read; using the default");
    return default_value;
  }
  return std::move(*value);
}

// Accepts only a cell that already holds an integer; a REAL 1.0 or the text "1" gives nullopt
// rather than being converted.
std::optional<std::int64_t> IntegerOf(const Cell& cell) {
  if (const auto* value = std::get_if<std::int64_t>(&cell))
    return *value;
  return std::nullopt;
}

std::string EncodeList(const std::string& key, const std::vector<std::string>& value) {
  // Parentheses matter here: with braces the JSON library can take the vector as the single
  // element of an outer array. An empty vector becomes "[]", which stays distinct from an absent
  // key.
  const nlohmann::json array(value);
  try {
    return array.dump();
  } catch (const nlohmann::json::exception&) {
    // Only bytes that are not UTF-8 make dump throw; keep the rest of the list.
    Log::Warning("SavePackage: the list for " + Quoted(key) +
                 " has bytes that are not UTF-8; they are stored as U+FFFD");
    // The first three arguments repeat dump's defaults, so the text has the same compact form as
    // above and only the handling of bad bytes differs.
    return array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

std::optional<std::vector<std::string>> DecodeList(const Cell& cell) {
  const auto* text = std::get_if<std::string>(&cell);
  if (text == nullptr)
    return std::nullopt;
  // With exceptions off, malformed text yields a discarded value, which is not an array, so the
  // next check covers both bad JSON and JSON of another kind.
  const nlohmann::json array = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!array.is_array())
    return std::nullopt;
  std::vector<std::string> list;
  list.reserve(array.size());
  for (const nlohmann::json& item : array) {
    // One element of another type rejects the whole list: ["a", 1] loads as the default, not as
    // ["a"].
    if (!item.is_string())
      return std::nullopt;
    list.push_back(item.get<std::string>());
  }
  return list;
}

}  // namespace

store_detail::Change SavePackage::ListRow(const std::string& key,
                                          const std::vector<std::string>& value) {
  return {key, kListTag, EncodeList(key, value)};
}

bool SavePackage::Save(const std::string& key, const std::vector<std::string>& value) {
  return Write(*database_, key, kListTag, EncodeList(key, value));
}

bool SavePackage::Save(const std::string& key, std::initializer_list<std::string> value) {
  // Building the vector explicitly selects the vector overload, so this does not call itself.
  return Save(key, std::vector<std::string>(value));
}

bool SavePackage::Save(const std::string& key, bool value) {
  return Write(*database_, key, kBoolTag, std::int64_t{value ? 1 : 0});
}

bool SavePackage::Save(const std::string& key, int value) {
  return Write(*database_, key, kIntTag, std::int64_t{value});
}

bool SavePackage::Save(const std::string& key, const std::string& value) {
  // The text goes in as it is, without the JSON encoding that lists get.
  return Write(*database_, key, kStringTag, value);
}

bool SavePackage::Save(const std::string& key, const char* value) {
  // std::string must not be built from a null pointer, so null is replaced first; a row is still
  // written for the key.
  return Save(key, std::string(value != nullptr ? value : ""));
}

std::vector<std::string> SavePackage::Load(const std::string& key,
                                           const std::vector<std::string>& default_value) const {
  return LoadValue(*database_, key, kListTag, default_value, DecodeList);
}

bool SavePackage::Load(const std::string& key, bool default_value) const {
  return LoadValue(*database_, key, kBoolTag, default_value,
                   [](const Cell& cell) -> std::optional<bool> {
                     const auto value = IntegerOf(cell);
                     // A stored 2 is reported as unreadable instead of counting as true.
                     if (!value || (*value != 0 && *value != 1))
                       return std::nullopt;
                     return *value == 1;
                   });
}

int SavePackage::Load(const std::string& key, int default_value) const {
  return LoadValue(*database_, key, kIntTag, default_value,
                   [](const Cell& cell) -> std::optional<int> {
                     const auto value = IntegerOf(cell);
                     // The column holds 64 bits. Where int has 32, a stored 3000000000 gives the
                     // default instead of a truncated number.
                     if (!value || !std::in_range<int>(*value))
                       return std::nullopt;
                     return static_cast<int>(*value);
                   });
}

std::string SavePackage::Load(const std::string& key, const std::string& default_value) const {
  return LoadValue(*database_, key, kStringTag, default_value,
                   [](const Cell& cell) -> std::optional<std::string> {
                     if (const auto* text = std::get_if<std::string>(&cell))
                       return *text;
                     return std::nullopt;
                   });
}

std::string SavePackage::Load(const std::string& key, const char* default_value) const {
  return Load(key, std::string(default_value != nullptr ? default_value : ""));
}

// Looks at presence only, not at the tag, so this can be true for a key whose Load returns the
// default. False covers both an absent key and a failed read; only the latter is logged.
bool SavePackage::HasKey(const std::string& key) const {
  std::optional<Row> row;
  const store_detail::Status status = database_->Read(Table::kSavePackage, key, row);
  if (!status.ok()) {
    Log::Error("SavePackage: reading " + Quoted(key) + " failed (" + status.message + ")");
  }
  return row.has_value();
}

bool SavePackage::DeleteKey(const std::string& key) {
  // The empty tag turns the change into a delete and the empty cell is ignored. Deleting an absent
  // key also returns true, since a DELETE that matches no row still succeeds.
  return Write(*database_, key, {}, {});
}

}  // namespace engine
