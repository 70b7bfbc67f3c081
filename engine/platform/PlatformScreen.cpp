/*
 * Destroying a screen asks the overlay, when one exists, to dismiss it first.
 */
#include "engine/platform/PlatformScreen.h"

#include "engine/platform/PlatformOverlay.h"

namespace engine {

PlatformScreen::~PlatformScreen() {
    if (PlatformOverlay* overlay = PlatformOverlay::getInstanceIfCreated()) {
        overlay->dismissScreen(this);
    }
}

} // namespace engine
