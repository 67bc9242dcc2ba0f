/*
 * Animates a money label in two stages, a delay and then a one-second tween that writes formatted
 * text.
 */
#include "shared/balance_count_up.hpp"

#include <memory>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/tween/tween.hpp"
#include "shared/format.hpp"

namespace velmora {

void CountUpBalance(const engine::Ref<engine::Label>& label, int32_t from, int32_t to,
                    float wait_seconds) {
  engine::Log::Debug("chipupdate from " + std::to_string(from));
  engine::Log::Debug("chipupdate to " + std::to_string(to));
  if (!label)
    return;
  engine::Ref<engine::Label> shown = label;
  // Shared by the tween's getter and setter, which run after this function has returned. From 1000
  // to 1500 it starts at 1000 and follows each step.
  auto counter = std::make_shared<int>(from);
  engine::tween::DelayedCall(
      wait_seconds,
      [shown, counter, to] {
        // The label may have been destroyed during the wait.
        if (!shown)
          return;
        engine::tween::To([counter] { return *counter; },
                          [shown, counter](int value) {
                            *counter = value;
                            // Checked on each step as well, since the label can also go while the
                            // count runs.
                            if (shown)
                              shown->set_text(FormatMoney(value, ZeroText::kEmpty));
                          },
                          to, 1.0f, shown.get())
            .OnComplete([] { engine::Log::Debug("Score animation complete"); });
      },
      shown.get());
}

}  // namespace velmora
