// A card at the table: flies to its slot when dealt, lies face down in the dealer's hole slot,
// turns up, peeks, grows and shrinks with the active hand, makes room, splits and flies away.
// Every report goes to Game::Instance.
#pragma once

#include "platform/engine/math.hpp"
#include "table/DealtCard.hpp"

namespace velmora {

class Card : public DealtCard {
 public:
  void Start() override;

  // Gives the card the slot it flies to. One sent to the dealer's hole slot lies face down from
  // this moment, so no score taken while it is still in the air can count its face.
  void SetDestination(engine::Vec2 slot);

  // Each of these differs from the practice table's card in its sizes, places, sound or
  // reports.
  void OpenCard();
  void BJOpenCard();
  void DealerBJCheck();
  void DealerBJ();
  void cardScale(int id);
  void newCardMove();
  void ComputernewCardMove();
  void SplitCardMove(int id);
  void MoveCard();
  void ScaleUp();

 private:
  enum class AfterTurn { kByHand, kMainHand };
  void Turn(AfterTurn after);
};

}  // namespace velmora
