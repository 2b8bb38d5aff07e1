#include "kit/backend/sdl/question_box.h"

#include <SDL.h>

#include "kit/backend/backend.h"

namespace kit {

int AskQuestionInBox(const std::string& text, const std::string& caption) {
    const SDL_MessageBoxButtonData buttons[] = {
        {0, kAnswerYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerNo, "No"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerCancel, "Cancel"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(std::size(buttons));
    box.buttons = buttons;

    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return kAnswerCannotShow;
    return pressed == kAnswerYes || pressed == kAnswerNo ? pressed : kAnswerCancel;
}

}  // namespace kit
