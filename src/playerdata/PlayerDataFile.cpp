/*
 * Places and writes the player file, judges whether a record's balance and shoes can be used, and
 * builds the fallback shoes.
 */
#include "playerdata/PlayerDataFile.hpp"

#include "platform/services/atomic_file.hpp"
#include "platform/store/json_record.hpp"
#include "shared/card_id.hpp"
#include "shared/shoe.hpp"

namespace velmora::player_file {

std::filesystem::path PathIn(const std::filesystem::path& data_folder) {
  return data_folder / "PlayerData.json";
}

bool Write(const std::filesystem::path& path, std::string_view text, std::string* error) {
  return engine::services::WriteFileAtomically(path, text, error);
}

namespace {

// Reads the balance alone, read as the record reads it; -1 when it is missing or does not fit.
struct BalanceProbe {
  // The -1 stays when the text has no such field, which keeps a missing balance apart from a real
  // 0.
  int myMoney = -1;
  static constexpr auto kFields =
      std::make_tuple(engine::json::Field("myMoney", &BalanceProbe::myMoney));
};

}  // namespace

std::optional<int32_t> UsableBalance(std::string_view text) {
  const std::optional<BalanceProbe> probe = engine::json::FromText<BalanceProbe>(text);
  if (!probe || probe->myMoney < 0)
    return std::nullopt;
  return probe->myMoney;
}

// An empty list passes, since the loop finds nothing to reject; a caller that needs cards must
// test for that itself.
bool HoldsOnlyCardIds(const std::vector<std::string>& shoe) {
  for (const std::string& id : shoe) {
    if (!IsCardId(id))
      return false;
  }
  return true;
}

std::vector<std::string> BuiltInShoe(int stage) {
  switch (stage) {
    case 0:
    case 1:
      return FullShoe(6);
    case 2: {
      // Four decks and 13 clubs give 4 * 52 + 13 = 221 entries.
      std::vector<std::string> shoe = FullShoe(4);
      for (std::string_view rank : kRanks)
        shoe.push_back("bC-" + std::string(rank));
      return shoe;
    }
    default:
      return {};
  }
}

}  // namespace velmora::player_file
