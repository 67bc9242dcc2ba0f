// Game: effects and UI helpers that decorate play without deciding it: particles, the balance
// label, leaderboard reports, the music and sound toggles, the screen fit, rewarded-ad hooks and
// the card-count popup.
#include <string>

#include "lobby/levelManager.hpp"
#include "platform/engine/log.hpp"
#include "platform/store/preference_store.hpp"
#include "services/AdsManager.hpp"
#include "services/GameServicesBinder.hpp"
#include "services/GameServicesIds.hpp"
#include "shared/chip_amount.hpp"
#include "shared/format.hpp"
#include "shared/portrait_screen.hpp"
#include "shared/pref_keys.hpp"
#include "table/Game.hpp"
#include "table/TableSound.hpp"

namespace velmora {

// Pairs with ParticleSetOFF, which hides the same four objects after 3 seconds. BlackjackParticle
// is not among them; Blackjackrestart hides that one.
void Game::ParticleSetON() {
  for (const auto* object : {&particle, &particleTarget, &coinmoveparticle2, &constraintparticle}) {
    SetActive(*object, true);
  }
  StartRoutine(ParticleSetOFF(0));
}

// An id of 0 waits 3 seconds and 1 waits a single frame. Any other id ends the routine with the
// effects left as they are.
engine::Routine Game::ParticleSetOFF(int id) {
  if (id == 0) {
    co_await engine::Wait(3.0f);
  } else if (id == 1) {
    co_await engine::NextFrame();
  } else {
    co_return;
  }
  for (const auto* object : {&particle, &particleTarget, &coinmoveparticle2, &constraintparticle}) {
    SetActive(*object, false);
  }
}

void Game::_ParticleSetOFF(int id) {
  StartRoutine(ParticleSetOFF(id));
}

// Asks for a digit at zero, unlike the bet labels, so an empty balance stays readable.
void Game::UpdateMoneyText() {
  SetText(myMoneyText, FormatMoney(myMoney, ZeroText::kDigit));
}

// RestartGame has already raised the best value before calling this. Without a login the new best
// is therefore kept, but this call reports nothing.
void Game::RankingUpdate() {
  if (!ServicesLogin)
    return;
  engine::Log::Info("Best balance reported: " + std::to_string(Highbankrollranking));
  GameServicesBinder::Inst().ReportLeaderboard(GameServicesIds::leaderboard_bankroll_ranking,
                                               Highbankrollranking);
}

void Game::LevelRankingUpdate() {
  if (!ServicesLogin)
    return;
  engine::Log::Info("Best level reported: " + std::to_string(HighLevelranking));
  GameServicesBinder::Inst().ReportLeaderboard(GameServicesIds::leaderboard_level_ranking,
                                               HighLevelranking);
}

void Game::BGMOFF() {
  if (AudioManager* audio = AudioManager::Inst()) {
    // Read before the toggle, so the icons are set from the old state inverted. Without an
    // AudioManager they stay as they are.
    const bool was_on = audio->IsMusicOn();
    audio->ToggleBGMMute();
    SetActive(bgmOn, !was_on);
    SetActive(bgmOFF, was_on);
  }
  PlayTableSound("button");
}

void Game::SFXOFF() {
  // Played before the toggle, so the click that switches the effects off is requested while they
  // are still on.
  PlayTableSound("button");
  if (AudioManager* audio = AudioManager::Inst()) {
    // The effects icons have always shown the opposite sense to the music's.
    const bool was_on = audio->IsSoundOn();
    audio->ToggleSFXMute();
    SetActive(sfxOn, was_on);
    SetActive(sfxOFF, !was_on);
  }
}

// Brings the icons in line with the current audio state without toggling anything. It must follow
// the same icon rules as the two toggle methods.
void Game::ShowAudioSettings() {
  AudioManager* audio = AudioManager::Inst();
  if (audio == nullptr)
    return;
  SetActive(bgmOn, audio->IsMusicOn());
  SetActive(bgmOFF, !audio->IsMusicOn());
  // The effects looks run the other way round (see SFXOFF).
  SetActive(sfxOn, !audio->IsSoundOn());
  SetActive(sfxOFF, audio->IsSoundOn());
}

void Game::SetResolution() {
  FitPortraitScreen(engine().screen());
}

void Game::ShowRewardVideo() {
  if (AdsManager::Instance.Check("AdsManager::Instance")) {
    AdsManager::Instance->ShowRewardedVideoAd();
  }
}

void Game::ShowRewardVideo2() {
  if (AdsManager::Instance.Check("AdsManager::Instance")) {
    AdsManager::Instance->ShowRewardedVideoAd2();
  }
}

void Game::_AdsRewards() {
  Game* table = Instance.get();
  if (table == nullptr)
    return;
  // Saturating, so a balance near the chip limit stops there instead of wrapping to a negative
  // value.
  table->myMoney = SaturatingAdd(table->myMoney, 700);
  UpdateMoneyText();
  engine().prefs().SetInt(keys::kMoney, myMoney);
  ParticleSetON();
}

void Game::_AdsRewards2() {
  if (levelManager::Instance.Check("levelManager::Instance"))
    levelManager::Instance->LevelClaim(1);
  ParticleSetON();
}

void Game::CardCountpopupopen() {
  SetActive(countingpopup, true);
}

}  // namespace velmora
