/*
 * Ties the carousel to its dots: Start subscribes ShowDot to index changes and then puts the
 * carousel on the stored stage.
 */
#include "lobby/StageScroller.hpp"

#include "platform/engine/engine.hpp"
#include "shared/pref_keys.hpp"
#include "table/TableStore.hpp"

namespace velmora {

void StageScroller::Start() {
  if (!carousel.Check("StageScroller: carousel"))
    return;
  // The listener holds a reference it can test, so a carousel that outlives this object does not
  // call into it.
  engine::Ref<StageScroller> self(this);
  carousel->AddListener([self](int index) {
    if (self)
      self->ShowDot(index);
  });
  ResetToStoredStage();
}

void StageScroller::ResetToStoredStage() {
  if (carousel)
    carousel->Reset(ReadStoredInt(engine().prefs(), keys::kStage, 0));
}

void StageScroller::Previous() {
  if (carousel)
    carousel->SnapTo(carousel->current_index() - 1);
}

void StageScroller::Next() {
  if (carousel)
    carousel->SnapTo(carousel->current_index() + 1);
}

// One pass lights the matching dot and darkens the others; an index with no dot leaves them all
// dark.
void StageScroller::ShowDot(int index) {
  for (size_t i = 0; i < dots.size(); ++i) {
    if (dots[i])
      dots[i]->SetActive(static_cast<int>(i) == index);
  }
}

}  // namespace velmora
