// A card at the table: flies to its slot when dealt, lies face down in the dealer's hole slot,
// turns up, peeks, grows and shrinks with the active hand, makes room, splits and flies away.
// Every report goes to Game::Instance.
#pragma once

#include <memory>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/resources.hpp"

namespace velmora {

class Card : public engine::Behaviour {
 public:
  engine::Vec2 newPos;
  engine::Vec2 CardMovenewPos;
  engine::Vec2 CardDeletePos;
  std::shared_ptr<engine::Sprite> backB;
  std::shared_ptr<engine::Sprite> backR;
  std::shared_ptr<engine::Sprite> original;
  int score = 0;

  void OnEnable() override;
  void Start() override;

  // Gives the card the slot it flies to. One sent to the dealer's hole slot lies face down from
  // this moment, so no score taken while it is still in the air can count its face.
  void SetDestination(engine::Vec2 slot);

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
  enum class AfterTurn { kByHand, kMainHand };
  void Turn(AfterTurn after);
  engine::SpriteRenderer* renderer();

  engine::Ref<engine::SpriteRenderer> sRenderer;
};

}  // namespace velmora
