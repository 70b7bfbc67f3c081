#include "host/window/TextInput.h"

#include <SDL2/SDL.h>

namespace host {

namespace {
// SDL delivers text from the start; the phone's keyboard is hidden until a field asks for it.
bool textInputActive = false;
} // namespace

void setTextInputActive(bool active) {
    textInputActive = active;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool isTextInputActive() {
    return textInputActive;
}

} // namespace host
