// The practice table of the scene "Game": an older, smaller blackjack table against one dealer,
// played from a deck of at most 52 cards that starts every visit from the same 20 cards. Five
// fixed chips and no table maximum; hit, stand, double and one split; insurance, the dealer's
// peek, an automatic rebet; level bands and three missions of its own. It keeps no shoe, count,
// statistics, leaderboards or ads, and no path from the menu or the lobby leads here.
//
// "Level" and "XP" hold this table's own meaning (the band's level and the cumulative
// experience), which is why the table stays off the menu's and the lobby's paths.
//
// The implementation is spread by concern: set-up, the deck, leaving and small UI helpers
// (Game2.cpp), betting (Game2_betting.cpp), totals (Game2_scoring.cpp), the deal and the play of
// an unsplit hand (Game2_play.cpp), split hands (Game2_split.cpp) and the hand end with levels
// and missions (Game2_hand_end.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/tween/ease.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class Card2;

class Game2 : public engine::InstanceBehaviour<Game2> {
 public:
  enum class Status { Bet, Ready, BJCheck, Wait, Result, Win, Lose, Push };

  // Chip button id 0..4 is worth this much.
  static constexpr int32_t kChipValues[5] = {5, 10, 25, 50, 100};

  // --- state of the hand
  Status status = Status::Bet;
  int Split = 0;  // 0 no split; 1 split hand 1 in play; 2 split hand 2 or the dealer after it
  bool insure = false;
  bool isshuffling = false;
  bool AutoBet = false;
  bool sfx = false;  // chip click and card arrival sound; nothing switches it on

  // --- money and stakes
  int32_t myMoney = 0;
  int32_t bet = 0;
  int32_t bet2 = 0;
  int32_t insurebet = 0;
  int32_t WinMoney = 0;

  // --- deck, cards and totals
  std::vector<std::string> CardDeck;
  std::vector<engine::Ref<Card2>> myCards;
  std::vector<engine::Ref<Card2>> myCards2;
  std::vector<engine::Ref<Card2>> computerCards;  // [1] is the hole card
  int myScore = 0;
  int myScore2 = 0;
  int computerScore = 0;
  int computerHiddenScore = 0;
  bool myA = false;
  bool myA2 = false;
  bool computerA = false;
  std::vector<std::string> cardNameArray1;
  std::vector<std::string> cardNameArray2;
  int cardNameNum1 = 0;
  int cardNameNum2 = 0;
  std::shared_ptr<engine::Sprite> cards;  // face of the card being drawn

  // --- missions and levels
  int missionValue = 0;
  int missionCount = 0;
  int missionGoal = 0;
  bool missionwin = false;
  bool missiondouble = false;
  bool missioncomplete = false;
  int Level = 0;
  int xp = 0;
  int rewardLevel = 0;  // the band last rewarded in this visit
  int level2xp = 0;
  int level3xp = 0;
  int level4xp = 0;
  int level5xp = 0;

  // --- scene references (set by the scene builder)
  std::vector<engine::Ref<engine::GameObject>> panels;  // [0] betting, [1] actions
  engine::Ref<engine::GameObject> chipParent;           // five chip buttons first
  std::vector<std::shared_ptr<engine::Sprite>> chips;   // the bet's chip image per chip
  engine::Prefab cardPrefab;
  engine::Ref<engine::GameObject> checkScore;  // the graphics of children 0..3; 2 the natural
  engine::Ref<engine::GameObject> backBtnSfx;  // its audio source plays buttonSound
  engine::AudioClipPtr chipSound;
  engine::AudioClipPtr buttonSound;
  engine::Ref<engine::Label> myMoneyText;
  engine::Ref<engine::Label> startInfoText;
  engine::Ref<engine::Label> shufflingText;
  engine::Ref<engine::Label> Nomoneyinsure;
  engine::Ref<engine::Label> myScoreText;
  engine::Ref<engine::Label> myScoreText2;
  engine::Ref<engine::Label> computerScoreText;
  engine::Ref<engine::Label> betText;
  engine::Ref<engine::Label> betText2;
  engine::Ref<engine::Label> ResultText;
  engine::Ref<engine::Label> ResultText1;
  engine::Ref<engine::Label> ResultText2;
  engine::Ref<engine::Label> BustText;
  engine::Ref<engine::Label> BustText1;
  engine::Ref<engine::Label> BustText2;
  engine::Ref<engine::SpriteRenderer> betSprite;
  engine::Ref<engine::SpriteRenderer> insurebetSprite;
  engine::Ref<engine::GameObject> myScoreBoard;
  engine::Ref<engine::GameObject> myScoreBoard2;
  engine::Ref<engine::GameObject> computerScoreBoard;
  // The rectangles of the two player boards, taken from the objects above (they live as long
  // as those objects, which live as long as the scene and this table).
  engine::RectTransform* myscoreboard = nullptr;
  engine::RectTransform* myscoreboard2 = nullptr;
  engine::Ref<engine::GameObject> InsurePanels;
  engine::Ref<engine::GameObject> noMoneyPop;
  engine::Ref<engine::GameObject> missionUi;
  std::vector<engine::Ref<engine::GameObject>> MissionButton;  // [0] in progress, [1] complete
  engine::Ref<engine::Label> missionBtnText;
  engine::Ref<engine::Label> missionText;
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Label> xpText;
  std::vector<engine::Ref<engine::GameObject>> AutoBetParent;  // [0] off look, [1] on look

  // --- engine hooks
  void Start() override;  // the set-up before the first frame
  void Update() override;

  // --- betting
  void ChipBtn(int id);
  void ClearBetBtn();
  void LastBetBtn();
  void x2btn();
  void AutoBtn();
  void DealBtn();

  // --- the deal, naturals, insurance and the peek
  engine::Routine StartGame();
  void Blackjack(int id);
  engine::Routine BJCheck1();
  engine::Routine BJCheck2();
  void Insure();
  void DontBtn();

  // --- the player's and the dealer's play
  engine::Routine myTurn();
  void HitBtn();
  void StayBtn();
  void DoubleBtn();
  engine::Routine GetNewCard(int id);
  engine::Routine DealerTurn();
  void CardOpened();
  void CheckScores();
  void Win(int id);
  void Lose(int id);
  void Push(int id);
  void Bust();

  // --- split hands
  void SplitBtn();
  engine::Routine myTurn1();
  engine::Routine myTurn2();
  engine::Routine GetNewCard1(int id);
  engine::Routine GetNewCard2(int id);
  engine::Routine GetNewCard3(int id);
  engine::Routine DealerTurn2();
  engine::Routine resultSplit();
  void myHand1();
  void myHand2();

  // --- totals
  void RefreshScores();
  void RefreshScores1();
  void RefreshScores2();
  void RefreshScores3();

  // --- hand end, reshuffle, levels and missions
  engine::Routine RestartGame();
  void ShufflingCheck();
  engine::Routine Shuffling();
  void LevelCheck();
  void mission();
  void missionbtn();
  void missionGoalUpdate();
  void OpenMissionbtn(int id);

  // --- popups, panels, labels, leaving
  void PopUpXbtn();
  void PopUpClaimbtn();
  void BackBtn();
  void OpenPanels(int id);
  void UpdateMoneyText();
  void CheckChips();

 private:
  // --- the deck and the draws
  // A draw that needs more cards than the deck holds first adds one deck in deck order.
  void RefillDeck(size_t needed);
  std::string TakeCardAt(size_t index);
  std::string TakeRandomCard();
  Card2* MakeCard(const std::string& card_id, engine::Vec2 spawn, engine::Vec2 slot);
  Card2* DealCard(size_t index, engine::Vec2 slot, std::vector<engine::Ref<Card2>>& hand);
  // Every card after the deal's four: a hit or a double of the main hand, a card of a split
  // hand, or the dealer's. The hand's cards make room and the new card lands right of them.
  enum class Draw { kMainHand, kSplitHand1, kSplitHand2, kDealer, kDealerDuringSplit };
  Card2* DrawCard(Draw draw);
  Card2* HoleCard() const;
  void TurnHoleCard();
  static void ScaleHand(const std::vector<engine::Ref<Card2>>& hand, int id);

  // Split hand `id` (1 or 2) with `total` against the dealer.
  void SettleSplitHand(int id, int total);
  // Hand 1's bust notice goes to (3, 5, 0) where the camera shows it whole there.
  void PlaceBustText1();

  // --- scoring
  // From a hand's hard sum: its soft flag, its total and the label's text. A soft 11 is 21 and
  // stands the hand; once stood, a soft ace counts 11 where it fits.
  std::string SoftTotal(int sum, int& total, bool& soft);
  void ScorePlayerHand(const std::vector<engine::Ref<Card2>>& hand, int& total, bool& soft,
                       const engine::Ref<engine::Label>& label);
  void ScoreDealer();

  // --- money
  void Credit(int32_t amount);
  void MarkWon();
  // The hand's outcome is decided: Back no longer refunds its stake.
  void SettleHand();

  // --- small helpers
  void PlayButtonSound();
  void SetText(const engine::Ref<engine::Label>& label, std::string text);
  void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  void SetBannerGraphic(int child, bool enabled);
  void MoveBoard(engine::RectTransform* board, engine::Vec2 to, float seconds,
                 engine::Ease ease = engine::Ease::kInOutQuint);
  void ReportMissingReference();

  bool isLastBtnClickable = true;
  engine::Vec2 card0pos{-0.35f, -0.2f};
  engine::Vec2 card1pos{-0.35f, 3.25f};
  engine::Vec2 card2pos{0.15f, -0.2f};
  engine::Vec2 card3pos{0.15f, 3.25f};
  int sortingOrder = 0;

  // Set once the hand's stake is won, lost or pushed, and once its hand end has begun; both are
  // cleared by the next deal.
  bool settled_ = false;
  bool hand_ended_ = false;
  bool leaving_ = false;
  bool reported_missing_reference_ = false;
};

}  // namespace velmora
