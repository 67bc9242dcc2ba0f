// The particle bursts of the table.
#include "platform/engine/render/particle_system.hpp"
#include "scenes/game_test/TableLayout.hpp"
#include "table/ChipParticle.hpp"
#include "table/Game.hpp"

namespace velmora::table_layout {

// Creates the bursts as canvas children and hands most of them to the controller through its
// fields; the chip burst is driven by its own component instead.
void BuildEffects(const TableScene& scene) {
  kit::SceneKit& b = scene.kit;
  Game& game = scene.game;
  kit::GameObject* canvas = &scene.canvas;
  game.particle = b.Particles("particle", canvas, {0, -600}, kit::kGold);
  // Where won chips land: the balance's coin.
  game.particleTarget = b.Particles("particleTarget", canvas, {-370, 1220}, kit::kGold);
  game.coinmoveparticle2 = b.Particles("coinmoveparticle2", canvas, {0, 0}, kit::kGold);
  game.constraintparticle = b.Particles("constraintparticle", canvas, {0, -300}, kit::kCream);
  // Same spot as the BLACKJACK banner, whose height is kResultY (130) in DealerArea.cpp, so move
  // the two together.
  kit::GameObject* natural = b.Particles("BlackjackParticle", canvas, {0, 130}, kit::kGold);
  natural->SetActive(false);
  game.BlackjackParticle = natural;
  // Centred on the chip rack; no Game field holds it, so ChipParticle is given the particle system
  // here.
  kit::GameObject* chip_burst = b.Particles("ChipParticles", canvas, {0, kChipRackY}, kit::kGold);
  chip_burst->AddComponent<ChipParticle>()->set_particle_system(
      chip_burst->GetComponent<engine::ParticleSystem>());
}

}  // namespace velmora::table_layout
