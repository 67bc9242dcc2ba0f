/*
 * Holds the small display steps of the show's cards: a fixed scale for the card object, and a new
 * number for the counter with a pop.
 */
#include "collection/chest_kit/AnimateScale.hpp"
#include "collection/show/CardCounter.hpp"
#include "collection/show/CardUI.hpp"

namespace Tarrowin {

void CardUI::SetCard(engine::Color, std::shared_ptr<engine::Sprite>, std::string) {
  if (m_CardObject.Check("CardUI.m_CardObject"))
    m_CardObject->transform().set_local_scale({100.0f, 100.0f, 0.0f});
}

void CardCounter::UpdateCounter(int i) {
  if (m_CounterText.Check("CardCounter.m_CounterText"))
    m_CounterText->set_text(std::to_string(i));
  // The pop is optional and runs even when the label is missing.
  if (auto* pop = game_object().GetComponent<chest_kit::AnimateScale>())
    pop->StartAnimation(0.0f);
}

}  // namespace Tarrowin
