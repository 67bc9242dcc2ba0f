// A JSON copy of part of the player's progress in "PlayerData.json" of the data folder, and of
// that file in the cloud saved game "PlayerData". Save writes the balance, level, experience and
// hand counts from the preference store; Load takes the balance back and hands the table the
// shoe of its stage (the built-in one when the file has none); saveCloud and loadCloud copy the
// text to and from the cloud, where only the balance is taken back. The live game does not
// depend on the file: the developer screen of the table offers the four operations.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/instance.hpp"
#include "playerdata/PlayerData.hpp"

namespace velmora {

class JsonParsing : public engine::InstanceBehaviour<JsonParsing> {
 public:
  std::vector<std::string> carddeck;  // the stage's list as the last Load found it

  void Save();
  void Load();
  void saveCloud();
  void loadCloud();

  std::filesystem::path FilePath() const;

 private:
  std::optional<std::string> ReadFile() const;
  // The record's balance when the text holds a usable one (logged when not).
  static std::optional<int32_t> BalanceOf(const std::string& text);
  void StoreBalance(std::optional<int32_t> balance) const;
  void HandShoeToTable(const PlayerData& record);

  PlayerData playerdata;
};

}  // namespace velmora
