// Drives the box room through the harness on a small scene of its own: a canvas holding a
// stand-in lobby screen and the room's canvas `canvasbox`, hidden until the test opens it as the
// lobby's box button does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "collection/CollectionTables.hpp"
#include "collection/GachaManager.hpp"
#include "collection/InventoryUI.hpp"
#include "lobby/levelManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"
#include "scenes/kit/SceneKit.hpp"
#include "scenes/menu/CollectionLayout.hpp"
#include "shared/pref_keys.hpp"

namespace velmora::collection_test {

inline constexpr char kRoomScene[] = "BoxRoomTest";
inline constexpr int kRoomBuildIndex = 90;

inline void BuildRoomScene(engine::Engine& engine) {
  kit::SceneKit kit(engine);
  engine.CreateObject("levelManager")->AddComponent<levelManager>();
  kit::GameObject* canvas = kit.Canvas("Canvas");
  kit::GameObject* lobby = kit.Ui("canvaslobby", canvas, {0, 0}, {1080, 2640});
  kit::GameObject* room = kit.Ui("canvasbox", canvas, {0, 0}, {1080, 2640});
  room->SetActive(false);
  collection_layout::BuildBoxRoom(kit, *room, lobby);
}

// Every card id of the table, and those of one set (1 to 5).
inline std::set<int> AllCardIds() {
  std::set<int> ids;
  for (int set = 1; set <= collection::kSetCount; ++set) {
    for (int place = 1; place <= collection::kCardsPerSet; ++place)
      ids.insert(collection::CardId(set, place));
  }
  return ids;
}
inline std::set<int> SetCardIds(int set) {
  std::set<int> ids;
  for (int place = 1; place <= collection::kCardsPerSet; ++place)
    ids.insert(collection::CardId(set, place));
  return ids;
}

// The stored form of a collection.
inline std::string InventoryText(const std::set<int>& ids) {
  return engine::json::ToText(GachaManager::SerializableInventory(ids));
}

class RoomTest : public ::testing::Test {
 protected:
  RoomTest() : dir_(MakeFolder()) { Start(); }
  ~RoomTest() override {
    h_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  engine::testing::Harness& h() { return *h_; }
  GachaManager& room() { return *GachaManager::Instance; }

  // Loads the scene and opens the room, as the lobby's box button does.
  void Open() {
    ASSERT_TRUE(h().load_scene(kRoomScene));
    h().step();
    ShowRoom();
  }
  void ShowRoom() {
    h().find("canvasbox")->SetActive(true);
    h().step();
    ASSERT_TRUE(GachaManager::Instance);
  }
  void HideRoom() {
    h().find("canvasbox")->SetActive(false);
    h().step();
  }

  // Stores a collection before the room opens.
  void StoreInventory(const std::set<int>& ids) {
    h().prefs().SetString(keys::kPlayerInventory, InventoryText(ids));
  }

  // Presses the box of `tier` (1 to 3) and waits for its result panel.
  void OpenBox(int tier) {
    ASSERT_TRUE(h().click("Box" + std::to_string(tier) + "Button"));
    ASSERT_TRUE(h().run_until([&] { return h().is_active("resultPanel"); }, 3.0));
  }
  void CloseResults() {
    ASSERT_TRUE(h().click("ResultClose"));
    h().step();
  }

  // The next draw of tier index 0 to 2 gives exactly `ids`, in that order, through the room's
  // own draw: every grade roll is scripted to miss and each fill pick to land on the next id.
  void ScriptDraw(int box_index, const std::vector<int>& ids) {
    const collection::BoxRow& box = collection::BoxTable()[static_cast<size_t>(box_index)];
    ASSERT_EQ(static_cast<int>(ids.size()), box.item_count);
    for (size_t roll = 0; roll < box.chances.size(); ++roll)
      h().engine().random().ScriptFloats({100.0f});
    const std::set<int> all = AllCardIds();
    std::vector<int> pool(all.begin(), all.end());  // table order
    for (int id : ids) {
      const auto at = std::find(pool.begin(), pool.end(), id);
      ASSERT_NE(at, pool.end()) << id;
      h().engine().random().ScriptInts({static_cast<int>(at - pool.begin())});
      pool.erase(at);
    }
  }

  int Stored(const char* key, int fallback = -12345) { return h().prefs().GetInt(key, fallback); }

  // The game started again on the same data folder. Values set but never saved are lost, as
  // when the game is killed.
  void Restart() {
    h_.reset();
    Start();
  }

  const std::filesystem::path& data_dir() const { return dir_; }

 private:
  static std::filesystem::path MakeFolder() {
    static int counter = 0;
    auto dir =
        std::filesystem::temp_directory_path() /
        ("velmora-collection-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
  }
  void Start() {
    engine::testing::HarnessOptions options;
    options.data_dir = dir_;
    h_ = std::make_unique<engine::testing::Harness>(options);
    h_->engine().RegisterScene(kRoomScene, kRoomBuildIndex, BuildRoomScene);
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::testing::Harness> h_;
};

}  // namespace velmora::collection_test
