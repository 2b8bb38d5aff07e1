// The start-up question as an SDL message box: Yes, No and Cancel, Return choosing No and Escape
// choosing Cancel.
#pragma once

#include <SDL.h>

#include <span>
#include <string>

namespace kit {

// One of kAnswerYes / kAnswerNo / kAnswerCancel (also when the box is closed), or kAnswerCannotShow when
// no box can be shown.
int AskQuestionInBox(const std::string& text, const std::string& caption);

// The box's buttons, left to right; each button's id is the answer it gives.
std::span<const SDL_MessageBoxButtonData> QuestionButtons();

// The answer for the button id SDL reports (-1 when the box was closed without a button).
int AnswerOfButton(int pressed);

}  // namespace kit
