// A card at the practice table: the same moves as the main table's card, in the practice table's
// larger layout (scale 0.6 and 0.7, its own hole slot, peek row and split positions), with an
// arrival sound of its own. Every report goes to Game2::Instance.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/resources.hpp"

namespace velmora {

class Card2 : public engine::Behaviour {
 public:
  // The dealer's hole slot: a card sent here arrives face down.
  static constexpr engine::Vec2 kHoleSlot{0.15f, 3.25f};

  engine::Vec2 newPos;
  engine::Vec2 CardMovenewPos;
  engine::Vec2 CardDeletePos;
  std::shared_ptr<engine::Sprite> backB;
  std::shared_ptr<engine::Sprite> backR;
  std::shared_ptr<engine::Sprite> original;
  int score = 0;
  engine::AudioClipPtr cardSound;

  void OnEnable() override;
  void Start() override;

  void OpenCard();
  void BJOpenCard();
  void DealerBJCheck();
  void DealerBJ();
  void cardScale(int id);
  void newCardMove();
  void ComputernewCardMove();
  void SplitCardMove(int id);
  void RestartCardMove();
  void MoveCard();
  void ScaleUp();

  // Face down while it shows either back; face up while it shows `original`.
  bool face_down() const;
  bool shows_face() const;
  // The card id, which is also the object's name.
  const std::string& card_id() const;

 private:
  enum class Report { kByHand, kStood };
  void Turn(Report report);
  engine::SpriteRenderer* renderer();

  engine::Ref<engine::SpriteRenderer> sRenderer;
};

}  // namespace velmora
