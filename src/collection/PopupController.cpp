/*
 * Holds the shared reference; a later PopupController doesn't replace a live one.
 */
#include "collection/PopupController.hpp"

namespace velmora {

engine::Ref<PopupController> PopupController::Instance;

}  // namespace velmora
