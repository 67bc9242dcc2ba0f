// The player file "PlayerData.json" of the data folder and what reading it relies on: the
// atomic write, the balance a record may set, the shoes it may hand the table, and the built-in
// shoes used when it holds none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::player_file {

std::filesystem::path PathIn(const std::filesystem::path& data_folder);

// Replaces the file as a whole (temporary file, flush to disk, rename): a kill in the middle
// leaves the old file or the new one. False, with `error` set, when it could not be written.
bool Write(const std::filesystem::path& path, std::string_view text, std::string* error);

// The balance a record's text may set: "myMoney" present as a whole number, 0 or more, that
// fits a chip amount. Nothing otherwise: a record without a balance must not zero the player's.
std::optional<int32_t> UsableBalance(std::string_view text);

// A shoe read from a record is usable when every entry is a card id.
bool HoldsOnlyCardIds(const std::vector<std::string>& shoe);

// The shoes used when the record has none for the stage: six whole decks for stages 0 and 1;
// four decks and the thirteen clubs of a fifth for stage 2. Empty for any other stage.
std::vector<std::string> BuiltInShoe(int stage);

}  // namespace velmora::player_file
