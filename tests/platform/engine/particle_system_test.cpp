/*
 * Checks when a particle system starts and stops by showing and hiding its object under a stepped
 * engine: with play_on_awake each activation starts a burst that ends by itself, and without it
 * only an explicit Play does.
 */
#include "platform/engine/render/particle_system.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/testing/harness.hpp"

namespace engine::testing {
namespace {

TEST(ParticleSystemTest, PlaysOnAwakeEachTimeItsObjectIsShown) {
  Harness h;
  GameObject* burst = h.engine().CreateObject("Burst");
  // The object is hidden before the component is added, so the flag can be set before the first
  // activation.
  burst->SetActive(false);
  auto* particles = burst->AddComponent<ParticleSystem>();
  particles->play_on_awake = true;
  EXPECT_FALSE(particles->is_playing());
  burst->SetActive(true);
  EXPECT_TRUE(particles->is_playing());
  h.advance(1.1);  // one burst of a second
  EXPECT_FALSE(particles->is_playing());
  burst->SetActive(false);
  burst->SetActive(true);
  EXPECT_TRUE(particles->is_playing());
}

TEST(ParticleSystemTest, WithoutPlayOnAwakeOnlyPlayStarts) {
  Harness h;
  auto* particles = h.engine().CreateObject("Burst")->AddComponent<ParticleSystem>();
  EXPECT_FALSE(particles->is_playing());
  particles->Play();
  EXPECT_TRUE(particles->is_playing());
}

}  // namespace
}  // namespace engine::testing
