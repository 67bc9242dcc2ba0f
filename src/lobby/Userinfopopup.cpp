/*
 * Fills the popup each time it is enabled, reading the counters straight from the open table.
 * Without a table the old statistics stay, and the version line is still refreshed.
 */
#include "lobby/Userinfopopup.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "shared/format.hpp"
#include "table/Game.hpp"

namespace velmora {

std::string Userinfopopup::StatisticsText(const Game& game) {
  std::string text;
  for (const int value :
       {game.PlayCount, game.BlackjackCount, game.Highbankrollranking, game.WinCount}) {
    // The break goes before each value but the first, so the text does not end in an empty line.
    if (!text.empty())
      text += '\n';
    text += FormatMoney(value, ZeroText::kDigit);
  }
  return text;
}

void Userinfopopup::OnEnable() {
  if (UserInfoText.Check("Userinfopopup: UserInfoText")) {
    if (const Game* game = Game::Instance.get()) {
      UserInfoText->set_text(StatisticsText(*game));
    } else {
      engine::Log::Warning("Userinfopopup: no table is open; the statistics stay as they were.");
    }
  }
  if (appverText.Check("Userinfopopup: appverText"))
    appverText->set_text("APP VER : " + engine().application().version());
}

}  // namespace velmora
