/*
 * Matches the plate to its label; an unset reference skips the update.
 */
#include "legacy_table/TextPlate.hpp"

namespace velmora {

void TextPlate::LateUpdate() {
  if (text && plate)
    plate->set_enabled(text->enabled() && !text->text().empty());
}

}  // namespace velmora
