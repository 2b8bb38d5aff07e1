/*
 * Answers only the Yes/No/Cancel question. Other button kinds give the cannot-show code, and a
 * preset non-negative answer is returned without asking; otherwise the backend asks.
 */
#include "kit/kit.h"

namespace kit {

namespace {

constexpr unsigned kButtonsMask = 0x0F;
constexpr unsigned kYesNoCancel = 0x03;

int& PresetAnswer() {
    static int answer = -1;
    return answer;
}

}  // namespace

int MessageBoxA(void* /*owner*/, const char* text, const char* caption, unsigned type) {
    if ((type & kButtonsMask) != kYesNoCancel) return kAnswerCannotShow;
    if (PresetAnswer() >= 0) return PresetAnswer();
    return GetBackend().AskQuestion(text ? text : "", caption ? caption : "");
}

void SetMessageBoxAnswer(int answer) { PresetAnswer() = answer < 0 ? -1 : answer; }

}  // namespace kit
