// What a card does alike at the main table and at the practice table: its fields, its face and
// backs, and the moves both tables' cards make (the flight to its slot, the turn, the peek, the
// active hand's size, the make-room slide, the split move, the flights away). Each table's card
// (Card, Card2) gives the sizes and places of its own layout and reports to its own table.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/resources.hpp"

namespace velmora {

class DealtCard : public engine::Behaviour {
 public:
  engine::Vec2 newPos;
  engine::Vec2 CardMovenewPos;
  engine::Vec2 CardDeletePos;
  std::shared_ptr<engine::Sprite> backB;
  std::shared_ptr<engine::Sprite> backR;
  std::shared_ptr<engine::Sprite> original;
  int score = 0;

  void OnEnable() override;

  void RestartCardMove();

  // Face down while it shows either back; face up while it shows `original`.
  bool face_down() const;
  bool shows_face() const;
  // The card id, which is also the object's name.
  const std::string& card_id() const;

 protected:
  engine::SpriteRenderer* renderer();

  // The arrival, before the first frame: shows backB when sent to `hole_slot`, flies to newPos
  // in 0.2 s, then `landed`.
  void Arrive(engine::Vec2 hole_slot, std::function<void()> landed);
  // A face-down card narrows to nothing, shows its face and widens back to `scale`, 0.1 s each,
  // then `turned`. A card already face up does nothing.
  void TurnUp(float scale, std::function<void()> turned);
  // The peek: up to `raised_y` in 0.4 s, a pause of 0.5 s, back to `rest_y` in 0.1 s, then held
  // for `hold_seconds`.
  void Peek(float raised_y, float rest_y, float hold_seconds);
  // The hand whose turn starts grows to `scale` (after 1 s, over 0.5 s); one whose turn ends
  // shrinks to `scale` in 0.2 s.
  void Grow(float scale);
  void Shrink(float scale);
  void SlideAside();
  void FlyToSplitSlot(engine::Vec3 slot);
  // Flies to (-5, -5) in 1 s, then `arrived`.
  void FlyOff(std::function<void()> arrived);
  void Stretch(float height);

 private:
  engine::Ref<engine::SpriteRenderer> sRenderer;
};

// What a card reports when it lands, alike at both tables: the totals, unless a split is being
// played (its steps score their own hands).
template <class Table>
void ReportCardLanded(Table* table) {
  if (table != nullptr && table->Split == 0)
    table->RefreshScores();
}

// What a hole card turned during play reports, alike at both tables: without a split the totals
// and the dealer's decision; in hand 2's turn or the dealer's after a split the dealer's total and
// the decision; in hand 1's turn nothing.
template <class Table>
void ReportHoleCardTurned(Table& table) {
  if (table.Split == 0) {
    table.RefreshScores();
    table.CardOpened();
  } else if (table.Split == 2) {
    table.RefreshScores3();
    table.CardOpened();
  }
}

// An ace and a ten-valued card, in either order.
bool IsNatural(const DealtCard* first, const DealtCard* second);

// Names a new card object by its id, shows the face loaded by the id (also kept in `face`) and
// draws it in order `sorting_order`, which then grows by 1. Without a card or a sprite holder on
// the object it logs, destroys the object and returns false.
bool DressCard(engine::GameObject& object, DealtCard* card, const std::string& card_id,
               int& sorting_order, std::shared_ptr<engine::Sprite>& face);

// A card of `CardType` from the table's template at `spawn`, dressed; null when the template
// cannot make one.
template <class CardType>
CardType* CreateCard(engine::Engine& engine, const engine::Prefab& prefab,
                     const std::string& card_id, engine::Vec2 spawn, int& sorting_order,
                     std::shared_ptr<engine::Sprite>& face) {
  engine::GameObject* object = engine.Instantiate(prefab, engine::Vec3{spawn.x, spawn.y, 0.0f});
  CardType* card = object->GetComponent<CardType>();
  return DressCard(*object, card, card_id, sorting_order, face) ? card : nullptr;
}

}  // namespace velmora
