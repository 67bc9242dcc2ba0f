/*
 * Drives the chest through its animator's states, with each action first checking the current
 * state and doing nothing if it does not fit. A drop needs a hidden chest; opening and emptying
 * need one that is neither hidden nor in its open state. The glow has two writers: LateUpdate
 * pulses it until the chest is empty, then a routine fades it.
 */
#include "collection/show/LootBoxDemo.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/log.hpp"

namespace Tarrowin {
namespace {

// The animator's states, hashed once.
const int kOpens = engine::Animator::StringToHash("Opens");
const int kDisappears = engine::Animator::StringToHash("Disappears");

}  // namespace

void LootBoxDemo::Start() {
  m_ChestMeshRenderer = game_object().GetComponentInChildren<engine::SpriteSkin>(true);
  if (m_ChestMeshRenderer)
    m_Material = m_ChestMeshRenderer->look();
  m_Anim = game_object().GetComponent<engine::Animator>();
  // Needs the animator fetched just above.
  ChestHide();
  m_IsEmpty = false;
  m_IsGlows = true;
}

// Refreshes m_CurrentAnimState as a side effect. Without an animator, the last known state is
// compared.
bool LootBoxDemo::InState(int hash) {
  if (m_Anim)
    m_CurrentAnimState = m_Anim->current_state().name_hash;
  return m_CurrentAnimState == hash;
}

void LootBoxDemo::CrossFade(const char* state, float seconds) {
  if (!m_Anim.Check("LootBoxDemo.m_Anim"))
    return;
  m_Anim->CrossFade(state, seconds);
  m_CurrentAnimState = m_Anim->current_state().name_hash;
}

void LootBoxDemo::SetGlow(float power) {
  if (m_Material)
    m_Material->SetFloat(kGlowingPower, power);
}

int LootBoxDemo::ChestChangeGraphics(int testcheck) {
  if (!m_ChestsDB) {
    engine::Log::Warning("LootBoxDemo has no chests; the chest keeps its looks");
    return 0;
  }
  const chest_kit::SOChest* chest = m_ChestsDB->GetChest(testcheck, engine().random());
  // Without a renderer the card count is still returned, though the chest's looks stay unchanged.
  if (chest == nullptr || !m_ChestMeshRenderer.Check("LootBoxDemo.m_ChestMeshRenderer"))
    return chest == nullptr ? 0 : chest->GetAmountOfCards();
  m_ChestMeshRenderer->set_mesh(chest->mesh);
  std::shared_ptr<engine::Look> look = chest->GetMaterial(m_MaterialType, m_UniversalPipeline);
  if (!look) {
    engine::Log::Warning("Chest '" + chest->name + "' has no look of that kind; a plain one");
    look = std::make_shared<engine::Look>();
  }
  m_ChestMeshRenderer->set_looks({look});
  // A look from the kit is a shared object, so these images show on every chest entry that holds
  // the same one.
  look->SetImage(kBaseMap, chest->baseMap);
  look->SetImage(kMaskMap, chest->maskMap);
  m_Material = look;
  return chest->GetAmountOfCards();
}

void LootBoxDemo::ChestHide() {
  if (!InState(kDisappears))
    CrossFade("Disappears", 0.0f);
}

void LootBoxDemo::ChestDrop() {
  if (!InState(kDisappears))
    return;
  SetGlow(0.0f);
  // Lets the pulse run again after an earlier emptying.
  m_IsEmpty = false;
  CrossFade("Drops", 0.0f);
  if (m_ParticlesSpawnChest) {
    m_ParticlesSpawnChest->start_delay = 0.3f;
    m_ParticlesSpawnChest->Play();
  }
}

// Leaves m_IsEmpty false, so the pulse is not ended here and ChestEmpty can still follow.
void LootBoxDemo::ChestQuickOpens() {
  if (InState(kDisappears) || InState(kOpens))
    return;
  if (m_Anim.Check("LootBoxDemo.m_Anim")) {
    m_Anim->Play("Quick Opens");
    m_CurrentAnimState = m_Anim->current_state().name_hash;
  }
  if (m_ParticlesSpawnCard) {
    m_ParticlesSpawnCard->start_color = m_RarityColor;
    m_ParticlesSpawnCard->Play();
  }
}

void LootBoxDemo::ChestEmpty() {
  if (InState(kDisappears) || InState(kOpens) || m_IsEmpty)
    return;
  CrossFade("Opens", 0.0f);
  // Stops LateUpdate from writing the glow, which would otherwise overwrite the fade every frame.
  m_IsEmpty = true;
  if (fade_)
    StopRoutine(fade_);
  fade_ = StartRoutine(FadeGlow());
}

// Lowers the glow by 0.01 a frame, so its length follows the frame rate: about 30 frames, or half
// a second at 60 frames per second. The loop tests the next value first, so the glow does not pass
// below -0.3.
engine::Routine LootBoxDemo::FadeGlow() {
  float power = 0.0f;
  SetGlow(power);
  while (power - 0.01f >= -0.3f) {
    co_await engine::NextFrame();
    power -= 0.01f;
    SetGlow(power);
  }
}

void LootBoxDemo::ChestDisappear() {
  if (InState(kDisappears))
    return;
  CrossFade("Disappears", 0.5f);
  if (m_ParticlesDisappearChest)
    m_ParticlesDisappearChest->Play();
  // Ends a running fade too, leaving the glow at the value it had reached.
  StopAllRoutines();
}

void LootBoxDemo::ChestGlows() {
  m_IsGlows = !m_IsGlows;
  // With the pulse off nothing else resets the glow, so its last value would stay lit.
  if (!m_IsGlows)
    SetGlow(0.0f);
}

void LootBoxDemo::SetRarityColor(engine::Color c) {
  m_RarityColor = c;
}

void LootBoxDemo::LateUpdate() {
  if (!m_IsGlows || m_IsEmpty)
    return;
  // A 2 s triangle wave, smoothed at its turns.
  const float p = 1.0f - std::fabs(std::fmod(engine().time().time(), 2.0f) - 1.0f);
  // At 0.5 s p is 0.5 and s is 0.75 - 0.25 = 0.5, a glow of 0.2; at 1 s both are 1, the peak of
  // 0.4.
  const float s = 3.0f * p * p - 2.0f * p * p * p;
  SetGlow(0.4f * s);
}

}  // namespace Tarrowin
