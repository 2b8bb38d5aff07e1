#include "kit/backend/sdl/question_box.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/backend/backend.h"

namespace {

// The answer a key or a button of the box gives: what the player reads on it, left to right, and which
// one Return and Escape choose (No and Cancel, so that a stray key never answers Yes).
TEST(QuestionBoxTest, ReturnChoosesNoAndEscapeCancelsAndEachButtonGivesItsAnswer) {
    const auto buttons = kit::QuestionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    const struct {
        const char* label;
        int answer;
    } expected[] = {{"Yes", kit::kAnswerYes}, {"No", kit::kAnswerNo}, {"Cancel", kit::kAnswerCancel}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(std::string(buttons[i].text), expected[i].label) << i;
        EXPECT_EQ(kit::AnswerOfButton(buttons[i].buttonid), expected[i].answer) << expected[i].label;
    }

    const struct {
        Uint32 key;
        int answer;
    } keys[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kit::kAnswerNo},
                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kit::kAnswerCancel}};
    for (const auto& k : keys) {
        int chosen = 0, answer = -1;
        for (const SDL_MessageBoxButtonData& b : buttons) {
            if ((b.flags & k.key) == 0) continue;
            ++chosen;
            answer = kit::AnswerOfButton(b.buttonid);
        }
        EXPECT_EQ(chosen, 1) << "key flag " << k.key;
        EXPECT_EQ(answer, k.answer) << "key flag " << k.key;
    }

    // Closing the box (no button) cancels.
    EXPECT_EQ(kit::AnswerOfButton(-1), kit::kAnswerCancel);
}

}  // namespace
