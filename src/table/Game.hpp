// The table controller of "GameTest": the whole state of one blackjack table against one dealer
// (the hand, the balance and stakes, the cards and totals, the shoe and the count, statistics)
// and the references to every table object on the screen. Every table component reaches it
// through Game::Instance.
//
// The implementation is spread over a few files by concern: set-up, shoe and count (Game.cpp),
// scoring (Game_scoring.cpp), betting (Game_betting.cpp), the deal and the player's and dealer's
// turns (Game_play.cpp), results (Game_results.cpp), split hands (Game_split.cpp), the after-hand
// chain (Game_after_hand.cpp) and effects and UI helpers (Game_effects.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/ui/label.hpp"

namespace velmora {

class BoxPick;
class Card;
struct HandShape;
class PopupController;
class chipMove;

class Game : public engine::InstanceBehaviour<Game> {
 public:
  enum class Status { Bet, Ready, BJCheck, Wait, Result, Win, Lose, Push, Chip, Surrender };
  enum class Status1 { Win1, Lose1, Push1, Result1 };
  enum class Status2 { Win2, Lose2, Push2, Result2 };

  // --- state of the table
  Status status = Status::Bet;
  Status1 status1 = Status1::Win1;
  Status2 status2 = Status2::Win2;
  int Split = 0;
  bool insure = false;
  bool isshuffling = false;
  bool isSurrender = false;
  bool AutoBet = false;
  int DeckRamdom = 0;  // 0: draw at a random position of the shoe; 1: the first card

  // --- money and stakes
  int32_t myMoney = 0;
  int32_t bet = 0;
  int32_t bet2 = 0;
  int32_t bet1 = 0;
  int32_t insurebet = 0;
  int32_t WinMoney = 0;
  int32_t maxBet = 0;
  std::vector<int32_t> chip;

  // --- cards and totals
  std::vector<engine::Ref<Card>> myCards;
  std::vector<engine::Ref<Card>> myCards2;
  std::vector<engine::Ref<Card>> computerCards;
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
  std::shared_ptr<engine::Sprite> cards;
  int chipSortoder = 0;

  // --- shoe and count
  int stage = 0;
  std::vector<std::string> CardDeck;
  std::vector<std::string> tempCardDeck;
  int cardcountingTempscore = 0;
  float cardcountingscore = 0.0f;

  // --- statistics and services
  int PlayCount = 0;
  int WinCount = 0;
  int BlackjackCount = 0;
  int Highbankrollranking = 0;
  int HighLevelranking = 0;
  bool ServicesLogin = true;

  // --- scene references (set by the scene builder)
  std::vector<engine::Ref<engine::GameObject>> panels;  // [0] betting, [1] actions
  engine::Ref<engine::GameObject> InsurePanels;
  std::vector<engine::Ref<engine::GameObject>> AutoBetParent;  // [0] off look, [1] on look
  engine::Ref<engine::GameObject> userpopup;
  engine::Ref<engine::GameObject> countingpopup;
  engine::Ref<engine::GameObject> StartinfoUI;
  engine::Ref<engine::GameObject> checkScore;
  engine::Ref<engine::GameObject> SurrenderBtn;
  engine::Ref<engine::GameObject> chipParent;
  std::vector<std::shared_ptr<engine::Sprite>> chips;
  engine::Ref<engine::SpriteRenderer> BG;
  engine::Ref<engine::Label> myMoneyText;
  engine::Ref<engine::Label> myScoreText;
  engine::Ref<engine::Label> myScoreText2;
  engine::Ref<engine::Label> computerScoreText;
  engine::Ref<engine::GameObject> myScoreBoard;
  engine::Ref<engine::GameObject> myScoreBoard2;
  engine::Ref<engine::GameObject> computerScoreBoard;
  // The rectangles of the two player boards (taken from the objects above; they live as long
  // as those objects do).
  engine::RectTransform* myscoreboard = nullptr;
  engine::RectTransform* myscoreboard2 = nullptr;
  engine::Ref<engine::Label> shufflingText;
  engine::Ref<engine::Label> CardCountingText;
  engine::Ref<engine::Label> carddeckCountText;
  engine::Ref<engine::Label> Nomoneyinsure;
  engine::Ref<engine::Label> betText;
  engine::Ref<engine::Label> betText2;
  engine::Ref<engine::Label> maxBetText;
  engine::Ref<engine::Label> insurebettext;
  engine::Ref<engine::Label> ResultText;
  engine::Ref<engine::Label> ResultText1;
  engine::Ref<engine::Label> ResultText2;
  engine::Ref<engine::Label> BustText;
  engine::Ref<engine::Label> BustText1;
  engine::Ref<engine::Label> BustText2;
  engine::Ref<engine::SpriteRenderer> betSprite;
  engine::Ref<engine::SpriteRenderer> betSprite1;
  engine::Ref<engine::SpriteRenderer> betSprite2;
  engine::Ref<engine::SpriteRenderer> insurebetSprite;
  engine::Ref<engine::GameObject> particle;
  engine::Ref<engine::GameObject> particleTarget;
  engine::Ref<engine::GameObject> coinmoveparticle2;
  engine::Ref<engine::GameObject> constraintparticle;
  engine::Ref<engine::GameObject> BlackjackParticle;
  engine::Ref<engine::GameObject> bgmOn;
  engine::Ref<engine::GameObject> bgmOFF;
  engine::Ref<engine::GameObject> sfxOn;
  engine::Ref<engine::GameObject> sfxOFF;
  engine::Prefab cardPrefab;
  engine::Prefab chipPrefab;
  engine::Ref<velmora::PopupController> PopupController;
  engine::Ref<BoxPick> boxpick;

  // --- engine hooks
  void Start() override;  // the set-up before the first frame
  void Update() override;
  void OnApplicationQuit() override;

  // --- set-up, shoe and count
  void BackBtn();
  void ShufflingCheck();
  engine::Routine Shuffling();
  void CardCountingMathod();
  void CardCountingValue();

  // --- scoring
  void RefreshScores();
  void RefreshScores1();
  void RefreshScores2();
  void RefreshScores3();

  // --- betting
  void ChipBtn(int id);
  void moreBetCheck(int id);
  engine::Routine StatusChange();
  engine::Routine betSpriteChnge(int id);
  void maxBetTextDisable();
  void ClearBetBtn();
  void LastBetBtn();
  void x2btn();
  void AutoBtn();
  void DealBtn();
  engine::Routine AutoCheck(float DelayTime);
  void missionCountupmoney();
  void CheckChips() {}
  void levelupCountupmoney() {}
  void PopUpXbtn() {}
  void PopUpClaimbtn() {}

  // --- deal, naturals, insurance, peek
  engine::Routine StartGame();
  void Blackjack(int id);
  engine::Routine Blackjackrestart();
  engine::Routine BJCheck1();
  engine::Routine BJCheck2();
  void Insure();
  void DontBtn();

  // --- player actions and dealer play
  engine::Routine myTurn();
  void HitBtn();
  void StayBtn();
  void DoubleBtn();
  void Surrenderbtn();
  engine::Routine CoSurrenderbtn();
  engine::Routine GetNewCard(int id);
  engine::Routine DealerTurn();
  void CardOpened();
  void CheckScores();

  // --- results
  void Win(int id);
  void Lose(int id);
  void Push(int id);
  void Bust();
  void dealerbust();
  void Surrender();

  // --- split hands
  void SplitBtn();
  void betChip2made();
  engine::Routine betSpriteChnge2();
  engine::Routine myTurn1(int id);
  engine::Routine myTurn2();
  engine::Routine GetNewCard1(int id);
  engine::Routine GetNewCard2(int id);
  engine::Routine GetNewCard3(int id);
  engine::Routine DealerTurn2();
  engine::Routine resultSplit();
  void myHand1();
  void myHand2();

  // --- after-hand chain
  engine::Routine RestartGame();
  void RestartCheck();
  void SaveData();
  void adsCheck();
  void restartUICheck(int id);
  void _StartinfoOpen(int id);
  engine::Routine startinfoOpen(float Delaytime);
  void InitUI();
  void initValue();
  void ResultWinChipInit();
  void ResultWinChipInit1();
  void ResultWinChipInit2();
  void ResultChipMove();
  void ResultChipMove1();
  void ResultChipMove2();
  void insurewinchip();
  void insurechipmove(int id);
  void chipupdate(int currentScore, int targetScore, float waittime);
  engine::Routine countUpMoney(float target, float current);
  engine::Routine countDownMoney(float target, float current);
  void OpenPanels(int id);
  engine::Routine Coopenpanels(int id);
  void SceneLoad();

  // --- effects and UI helpers
  void ParticleSetON();
  engine::Routine ParticleSetOFF(int id);
  void _ParticleSetOFF(int id);
  void UpdateMoneyText();
  void RankingUpdate();
  void LevelRankingUpdate();
  void BGMOFF();
  void SFXOFF();
  // The music and effects buttons show the audio manager's settings (at the set-up).
  void ShowAudioSettings();
  void SetResolution();
  void ShowRewardVideo();
  void ShowRewardVideo2();
  void _AdsRewards();
  void _AdsRewards2();
  void CardCountpopupopen();

  // Which stake lies on the table: a new one after every deal and every time the whole bet goes
  // back to the balance (Clear, or Last bet replacing what was placed). Only this table's own
  // count, never stored, so it tells stakes apart however long the game is played.
  uint64_t stake_round() const { return stake_round_; }

 private:
  // Picks the next card id by the draw mode; the id stays in the shoe until `LeaveShoe`.
  std::string PickCard();
  void LeaveShoe(const std::string& card_id);
  // Creates a card object for `card_id` at `spawn` flying to `destination`.
  Card* MakeCard(const std::string& card_id, engine::Vec2 spawn, float scale,
                 engine::Vec2 destination);
  Card* DealCard(engine::Vec2 slot, std::vector<engine::Ref<Card>>& hand);
  // The draw of a hit, double, split-hand or dealer card: the new card flies to the next slot of
  // `shape` and every card already in `hand` is given its slot in the grown hand as its
  // make-room target (CardMovenewPos). The caller starts the slides and adds the card.
  Card* DrawToHand(const std::vector<engine::Ref<Card>>& hand, const HandShape& shape, float scale,
                   float y, std::string& card_id);
  Card* HoleCard() const;
  // Card::cardScale on every card of a hand: 0 the large look of the hand in play, 1 back to
  // the table size.
  static void ScaleHand(const std::vector<engine::Ref<Card>>& hand, int id);
  // After a hit that leaves the hand open: the voice, then the next action.
  engine::Routine ReadyForNextHit(std::string card_id);

  // The split hands by number (1 or 2): their cards, their totals' refresh, a hit's draw (made
  // room for and added; gives the card's id, still in the shoe) and the settling of each.
  std::vector<engine::Ref<Card>>& SplitHand(int hand);
  void RefreshSplitScores(int hand);
  std::string DrawToSplitHand(int hand);
  void SettleSplitHand(int hand, int player);

  // A chip under "Canvas" at a world position.
  chipMove* MakeChip(engine::Vec3 position, std::shared_ptr<engine::Sprite> sprite,
                     int sorting_order, engine::Vec3 scale);
  chipMove* ResultChip(engine::Vec3 position, const engine::Ref<engine::SpriteRenderer>& like);
  engine::Vec3 SpotPosition(const engine::Ref<engine::SpriteRenderer>& spot) const;
  engine::Vec3 ChipButtonPosition(int index) const;

  void ScorePlayerHand(const std::vector<engine::Ref<Card>>& hand, int& total, bool& soft,
                       const engine::Ref<engine::Label>& label, bool stood);
  void ScoreDealer();
  void Credit(int32_t amount);
  void CountPlayedHand();
  // One info line per settled hand: the cards, the stake, what came back and the balance.
  void LogHandResult() const;
  void SetText(const engine::Ref<engine::Label>& label, std::string text);
  void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
  void ReportMissingReference();
  void PlaceBettingLayout();
  void ShowMaximumBetNotice();
  void LoadStage();
  // Stores the shoe and the running count together, with every other unsaved preference.
  void SaveShoeAndCount();

  bool soft17 = false;
  bool isLastBtnClickable = true;
  bool isx2betBtnClickable = false;
  bool isHitBtnClickable = false;
  bool isxdoubleBtnClickable = false;
  bool issurrenderClickable = false;
  engine::Vec2 card0pos{-0.35f, -1.0f};
  engine::Vec2 card1pos{-0.35f, 2.5f};
  engine::Vec2 card2pos{-0.05f, -1.0f};
  engine::Vec2 card3pos{-0.05f, 2.5f};
  int sortingOrder = 0;

  // The surrender's half that goes to the dealer, placed by ResultWinChipInit.
  engine::Ref<chipMove> surrenderChip_;
  // Counts Deal presses, so a chip's delayed return to Bet never undoes a deal.
  uint64_t deals_ = 0;
  // See stake_round().
  uint64_t stake_round_ = 0;
  // Deal was pressed for the stake on the table; false again at the next hand's reset. Until
  // then leaving the table gives the stake back, also within a chip's 0.5 s pause.
  bool dealt_ = false;
  // The balance before this hand's stake left it, for the hand's result line.
  int32_t balance_before_hand_ = 0;
  // Set by BackBtn: the table is on its way to the menu.
  bool leaving_ = false;
  bool reported_missing_reference_ = false;
};

}  // namespace velmora
