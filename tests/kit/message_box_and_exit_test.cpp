/*
 * Tests kit::MessageBoxA and kit::ExitProcess. Only the yes/no/cancel box kind reaches the
 * backend's AskQuestion, as caption, "|" and text. A preset answer from SetMessageBoxAnswer skips
 * the backend until it is cleared with -1. The headless backend answers No unless its options say
 * otherwise. An exit hook receives the code in place of ending the process.
 */
#include <gtest/gtest.h>

#include "kit/backend/headless/headless_backend.h"
#include "kit/kit.h"
#include "tests/kit/kit_fixture.h"
#include "tests/kit/recording_backend.h"

namespace {

using kit_test::KitFixture;
using kit_test::RecordingBackend;

constexpr unsigned kYesNoCancelNoDefault = 0x103;
const char kText[] = "フルスクリーンで起動しますか？";

class KitQuestionTest : public KitFixture {};

TEST_F(KitQuestionTest, TheQuestionGoesToTheBackendWithItsTextAndCaption) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    for (int answer : {kit::kAnswerYes, kit::kAnswerNo, kit::kAnswerCancel, kit::kAnswerCannotShow}) {
        backend->answer = answer;
        // Every backend answer, kAnswerCannotShow included, is returned unchanged.
        EXPECT_EQ(kit::MessageBoxA(nullptr, kText, "drevholt", kYesNoCancelNoDefault), answer);
    }
    ASSERT_EQ(backend->questions.size(), 4u);
    EXPECT_EQ(backend->questions[0], std::string("drevholt|") + kText);
}

TEST_F(KitQuestionTest, APresetAnswerIsGivenWithoutAskingUntilCleared) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    backend->answer = kit::kAnswerCancel;
    kit::SetMessageBoxAnswer(kit::kAnswerYes);
    EXPECT_EQ(kit::MessageBoxA(nullptr, kText, "drevholt", kYesNoCancelNoDefault), kit::kAnswerYes);
    EXPECT_TRUE(backend->questions.empty());
    kit::SetMessageBoxAnswer(-1);
    EXPECT_EQ(kit::MessageBoxA(nullptr, kText, "drevholt", kYesNoCancelNoDefault), kit::kAnswerCancel);
}

TEST_F(KitQuestionTest, OtherKindsOfBoxCannotBeShown) {
    RecordingBackend* backend = Install(std::make_unique<RecordingBackend>());
    EXPECT_EQ(kit::MessageBoxA(nullptr, "text", "caption", 0x0), kit::kAnswerCannotShow);  // OK only
    EXPECT_EQ(kit::MessageBoxA(nullptr, "text", "caption", 0x4), kit::kAnswerCannotShow);  // Yes/No
    EXPECT_TRUE(backend->questions.empty());
}

TEST_F(KitQuestionTest, TheHeadlessBoxAnswersNoUnlessTold) {
    Install(kit::MakeHeadlessBackend());
    EXPECT_EQ(kit::MessageBoxA(nullptr, kText, "drevholt", kYesNoCancelNoDefault), kit::kAnswerNo);
    kit::HeadlessOptions options;
    options.answer = kit::kAnswerCancel;
    // Installing a second backend replaces the first, and this one answers with options.answer.
    Install(kit::MakeHeadlessBackend(options));
    EXPECT_EQ(kit::MessageBoxA(nullptr, kText, "drevholt", kYesNoCancelNoDefault), kit::kAnswerCancel);
}

struct Exited {
    int code;
};

TEST_F(KitQuestionTest, TheExitHookSeesTheCodeInsteadOfTheProcessEnding) {
    // The hook throws so that control comes back to the test. ADD_FAILURE catches an ExitProcess
    // that returns normally.
    kit::SetExitHook([](int code) { throw Exited{code}; });
    for (int code : {1, -1, 0}) {
        try {
            kit::ExitProcess(code);
            ADD_FAILURE() << "ExitProcess returned";
        } catch (const Exited& exited) {
            EXPECT_EQ(exited.code, code);
        }
    }
}

TEST(KitExitTest, WithoutAHookTheProcessEndsWithTheCode) {
    // EXPECT_EXIT runs the call in a death-test child. Exit code -1 shows as 255 because only the
    // low 8 bits of an exit status survive.
    EXPECT_EXIT(kit::ExitProcess(1), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(kit::ExitProcess(-1), ::testing::ExitedWithCode(255), "");
}

}  // namespace
