/*
 * Shows the question as an SDL message box built from a fixed button table whose ids are the
 * answers themselves, so the id SDL reports maps straight to an answer.
 */
#include "kit/backend/sdl/question_box.h"

#include "kit/backend/backend.h"

namespace kit {

std::span<const SDL_MessageBoxButtonData> QuestionButtons() {
    static const SDL_MessageBoxButtonData kButtons[] = {
        {0, kAnswerYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAnswerNo, "No"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAnswerCancel, "Cancel"},
    };
    return kButtons;
}

// Any id other than Yes or No counts as Cancel, including -1 when the box is closed without a
// button.
int AnswerOfButton(int pressed) { return pressed == kAnswerYes || pressed == kAnswerNo ? pressed : kAnswerCancel; }

int AskQuestionInBox(const std::string& text, const std::string& caption) {
    const std::span<const SDL_MessageBoxButtonData> buttons = QuestionButtons();
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();

    int pressed = -1;
    // A box that could not be shown gives kAnswerCannotShow, which keeps it apart from the user
    // refusing.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return kAnswerCannotShow;
    return AnswerOfButton(pressed);
}

}  // namespace kit
