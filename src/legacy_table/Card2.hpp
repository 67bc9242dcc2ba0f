// A card at the practice table: the same moves as the main table's card (both are a
// DealtCard), in the practice table's larger layout (scale 0.6 and 0.7, its own hole slot, peek
// row and split positions), with an arrival sound of its own. Every report goes to
// Game2::Instance.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/math.hpp"
#include "table/DealtCard.hpp"

namespace velmora {

class Card2 : public DealtCard {
 public:
  // The dealer's hole slot: a card sent here arrives face down.
  static constexpr engine::Vec2 kHoleSlot{0.15f, 3.25f};

  engine::AudioClipPtr cardSound;

  void Start() override;

  // Each of these differs from the main table's card in its sizes, places, sound or reports.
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
  enum class Report { kByHand, kStood };
  void Turn(Report report);
};

}  // namespace velmora
