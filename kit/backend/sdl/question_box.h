// The start-up question as an SDL message box: Yes, No and Cancel, Return choosing No and Escape
// choosing Cancel.
#pragma once

#include <string>

namespace kit {

// One of kAnswerYes / kAnswerNo / kAnswerCancel (also when the box is closed), or kAnswerCannotShow when
// no box can be shown.
int AskQuestionInBox(const std::string& text, const std::string& caption);

}  // namespace kit
