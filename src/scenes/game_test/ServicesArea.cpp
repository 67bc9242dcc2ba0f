// The table's ads: the rewarded videos for chips and for the doubled level reward and the
// interstitial, each with its button in a strip above the chip rack (in the rack's place while the
// rack is away), shown while betting, the level reward's only while one waits; with developer
// mode, the player file's four buttons at the lower left.
#include <functional>
#include <string_view>
#include <utility>

#include "lobby/levelManager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/services/platform_services.hpp"
#include "playerdata/JsonParsing.hpp"
#include "scenes/game_test/ShowWithBetting.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "services/AdsInitializer.hpp"
#include "services/InterstitialAds1.hpp"
#include "services/RewardedAds1.hpp"
#include "services/RewardedAds2.hpp"
#include "services/ServiceSettings.hpp"

namespace velmora::table_layout {

using kit::On;

namespace {

// How long the table waits for the ads SDK to start before it gives its placements up.
constexpr float kSdkStartSeconds = 30.0f;

// The strip's height over the chip rack.
constexpr float kStripOverRackY = -860.0f;

// Shows the strip while betting, over the chip rack; while the rack is away (betting after a
// rebet, with the felt still where the hand left it and its printed name under the strip's usual
// place) the strip takes the rack's place.
class PlaceAdStrip : public ShowWithBetting {
 public:
  engine::Ref<engine::GameObject> rack;

  void Update() override {
    ShowWithBetting::Update();
    if (!shown || !rack)
      return;
    engine::RectTransform* rect = shown->rect_transform();
    if (rect != nullptr)
      rect->anchored_position.y = rack->active_self() ? kStripOverRackY : kChipRackY;
  }
};

// Loads the table's placements once the SDK has started (the menu starts it; a table opened
// first starts it with its own initializer).
class TablePlacementLoader : public engine::Behaviour {
 public:
  engine::Ref<RewardedAds1> chips;
  engine::Ref<RewardedAds2> level_reward;
  engine::Ref<InterstitialAds1> interstitial;

  void Start() override { StartRoutine(LoadWhenStarted()); }

 private:
  engine::Routine LoadWhenStarted() {
    auto* services = engine::services::PlatformServices::Of(engine());
    if (services == nullptr)
      co_return;
    engine::services::PlacementAds& sdk = services->placement_ads();
    const float give_up_at = engine().time().time() + kSdkStartSeconds;
    co_await engine::Until([&sdk, this, give_up_at] {
      return sdk.isInitialized() || engine().time().time() >= give_up_at;
    });
    if (!sdk.isInitialized())
      co_return;
    if (chips)
      chips->LoadAd();
    if (level_reward)
      level_reward->LoadAd();
    if (interstitial)
      interstitial->LoadAd();
  }
};

// The doubled level reward's video pays only while a level reward waits to be claimed, so its
// button shows only then: from the check that passes a level until the claim.
class ShowWhileLevelRewardWaits : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> button;

  void Update() override {
    if (!button)
      return;
    const levelManager* levels = levelManager::Instance.get();
    const bool waits = levels != nullptr && levels->islevelclaim && !levels->achievedLevels.empty();
    if (button->active_self() != waits)
      button->SetActive(waits);
  }
};

template <class Placement>
Placement* AddPlacement(engine::Engine& engine, std::string name, const char* android_id) {
  auto* placement = engine.CreateObject(std::move(name))->AddComponent<Placement>();
  placement->_androidAdUnitId = android_id;
  return placement;
}

// Two rows of two between the bet circle and the ad strip, at the left.
void BuildPlayerFileButtons(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  auto* file = b.engine().CreateObject("JsonParsing")->AddComponent<JsonParsing>();
  kit::GameObject* panel = b.Ui("PlayerFilePanel", &scene.canvas, {-320, -720}, {420, 160});
  struct FileButton {
    const char* name;
    const char* caption;
    void (JsonParsing::*operation)();
    kit::Vec2 position;
  };
  const FileButton buttons[] = {{"SaveFile", "Save file", &JsonParsing::Save, {-105, 40}},
                                {"LoadFile", "Load file", &JsonParsing::Load, {105, 40}},
                                {"CloudSave", "Cloud save", &JsonParsing::saveCloud, {-105, -40}},
                                {"CloudLoad", "Cloud load", &JsonParsing::loadCloud, {105, -40}}};
  for (const FileButton& button : buttons) {
    kit::GameObject* made = b.Button(button.name, panel, button.position, {200, 70}, button.caption,
                                     On(file, button.operation));
    Face(scene, made, "btn_gray");
    made->GetComponentInChildren<engine::Label>()->set_font_size(26.0f);
  }
}

}  // namespace

void BuildServicesArea(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  engine::Engine& engine = b.engine();

  auto* initializer = engine.CreateObject("AdsInitializer")->AddComponent<AdsInitializer>();
  initializer->_androidGameId = settings::kAndroidGameId;
  initializer->_iOSGameId = settings::kIosGameId;
  auto* loader = engine.CreateObject("TablePlacementLoader")->AddComponent<TablePlacementLoader>();
  loader->chips =
      AddPlacement<RewardedAds1>(engine, "RewardedAds1", settings::kTableChipsPlacementAndroid);
  loader->level_reward = AddPlacement<RewardedAds2>(engine, "RewardedAds2",
                                                    settings::kTableLevelRewardPlacementAndroid);
  loader->interstitial = AddPlacement<InterstitialAds1>(
      engine, "InterstitialAds1", settings::kTableInterstitialPlacementAndroid);
  loader->interstitial->_iOsAdUnitId = settings::kTableInterstitialPlacementIos;

  // Each ShowAd belongs to the placement's base class, where the listener looks it up.
  AdPlacement<RewardedAds1>* chips = loader->chips.get();
  AdPlacement<RewardedAds2>* level_reward = loader->level_reward.get();
  InterstitialPlacement<InterstitialAds1>* interstitial = loader->interstitial.get();
  // Left to right: the chips video, the plain ad, and last, so that nothing moves when it comes
  // and goes, the doubled level reward.
  kit::GameObject* strip = b.Ui("AdStrip", &scene.canvas, {-140, kStripOverRackY}, {700, 90});
  auto add = [&](const char* name, float x, float width, const char* caption,
                 std::function<void()> action, std::string_view face, float font_size,
                 kit::Color ink = kit::kCream) {
    kit::GameObject* button =
        b.Button(name, strip, {x, 0}, {width, 90}, caption, std::move(action));
    Face(scene, button, face, ink);
    button->GetComponentInChildren<engine::Label>()->set_font_size(font_size);
    return button;
  };
  add("FreeChips", -250, 200, "+700", On(chips, &AdPlacement<RewardedAds1>::ShowAd), "btn_green",
      34.0f);
  // An interstitial pays nothing: its caption says so, lest a player expect chips.
  add("WatchAd", 0, 260, kPlainAdCaption,
      On(interstitial, &InterstitialPlacement<InterstitialAds1>::ShowAd), "btn_gold", 26.0f,
      kOnGold);
  kit::GameObject* level_button =
      add("LevelRewardAd", 250, 200, "Level x2",
          On(level_reward, &AdPlacement<RewardedAds2>::ShowAd), "btn_blue", 34.0f);
  level_button->SetActive(false);
  b.engine().CreateObject("LevelRewardAdShown")->AddComponent<ShowWhileLevelRewardWaits>()->button =
      level_button;
  // During a hand the felt slides down and its lettering would run under the strip.
  auto* shown = b.engine().CreateObject("AdStripShown")->AddComponent<PlaceAdStrip>();
  shown->shown = strip;
  shown->rack = scene.game.chipParent;
  if (!scene.game.panels.empty())
    shown->betting_bar = scene.game.panels[0];

  if (engine.application().developer_mode())
    BuildPlayerFileButtons(scene);
}

}  // namespace velmora::table_layout
