/*
 * Builds two widgets and stores pointers to their changing parts in the component that drives
 * them. The level gauge works through a slider that cannot be dragged: a value set on it reaches a
 * listener, which resizes the fill image.
 */
#include "scenes/progression/ProgressionWidgets.hpp"

#include "lobby/FreemoneyTimer.hpp"
#include "lobby/levelManager.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/slider.hpp"

namespace velmora::progression_widgets {

using kit::Color;
using kit::Vec2;

void BuildLevelGauge(kit::SceneKit& kit, kit::GameObject* parent, Vec2 position, float gauge_width,
                     levelManager& levels) {
  kit::GameObject* badge = kit.Picture("LevelBadge", parent, position, {100, 100}, "level_badge");
  kit.Text("LevelCaption", badge, {0, 24}, {100, 30}, "LV", 22.0f, kit::kCream);
  levels.levelText = kit.Text("levelText", badge, {0, -10}, {100, 56}, "1", 42.0f, kit::kCream);

  // The badge is 100 wide, so 50 reaches its right edge, 12 is the gap and half the gauge width
  // leads to the gauge's centre. With position.x 0 and a width of 300 the centre is 212.
  const Vec2 gauge_at{position.x + 50 + 12 + gauge_width / 2, position.y};
  kit::GameObject* frame =
      kit.Picture("LevelSlider2", parent, gauge_at, {gauge_width, 44}, "gauge_frame");
  kit::GameObject* fill_object =
      kit.Picture("LevelGaugeFill", frame, {0, 0}, {gauge_width - 12, 30}, "gauge_fill");
  auto* fill = fill_object->GetComponent<engine::Image>();
  fill->set_type(engine::ImageType::kFilled);
  fill->set_fill_amount(0.0f);
  fill->set_raycast_target(false);
  auto* gauge = frame->AddComponent<engine::Slider>();
  gauge->set_interactable(false);
  // The listener tests this Ref before each use, so a value that arrives after the image is gone
  // changes nothing.
  engine::Ref<engine::Image> shown(fill);
  gauge->AddListener([shown](float value) {
    if (shown)
      shown->set_fill_amount(value);
  });
  levels.LevelSlider2 = gauge;
}

void BuildFreeChips(kit::SceneKit& kit, kit::GameObject* parent, Vec2 position,
                    FreemoneyTimer& timer) {
  kit::GameObject* claim =
      kit.ArtButton("FreeChipsClaim", parent, position, {300, 120}, "FREE 50",
                    kit::On(&timer, &FreemoneyTimer::activeclaim), "btn_green");
  // Claim and countdown share one position and size, so only one should be active at a time; the
  // corner starts on the countdown.
  claim->SetActive(false);
  kit::GameObject* countdown =
      kit.Picture("FreeChipsCountdown", parent, position, {300, 120}, "panel");
  kit.Text("FreeChipsCaption", countdown, {0, 24}, {280, 40}, "FREE CHIPS IN", 26.0f, kit::kGold);
  timer.textmini = kit.Text("FreemoneyText", countdown, {0, -18}, {280, 56}, "", 40.0f);
  timer.active = claim;
  timer.deactive = countdown;
}

}  // namespace velmora::progression_widgets
