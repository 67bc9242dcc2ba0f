/*
 * Passes a tier index on to the room's opening, or does nothing when the reference fails its
 * check.
 */
#include "collection/Performing.hpp"

#include "collection/GachaManager.hpp"

void Performing::performingAction(int id) {
  if (gachamanager.Check("Performing: gachamanager"))
    gachamanager->PerformBoxOpening(id);
}
