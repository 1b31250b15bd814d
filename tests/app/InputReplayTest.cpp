// Replayed input and the panel blocks of the headless client, over a small
// UI: an overlay canvas with a dialog copy holding a text, a field and two
// buttons.

#include <gtest/gtest.h>

#include "app/InputReplay.h"
#include "app/PanelConsole.h"
#include "engine/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "ui/VkInputField.h"

namespace {

using vaskor::app::InputReplay;

// Drives replayed input commands against a small live UI and checks what reaches the widgets, what
// fails and with which message. SetUp builds the canvas and dialog, and its OK listener counts
// presses in okClicks_, so a test can tell a delivered click from a refused one. Tests usually
// turn text into a replay with Parsed and run it with Play, which alternates an engine frame with
// one replay step until the status leaves Running. The last test instead compares the text block
// printed for a panel.
class InputReplayTest : public vaskor::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = MakeCanvas("UIRoot")->gameObject();
        dialog_ = MakeImage("Dialog(Clone)", canvas_->transform(), {0, 0}, {800, 600});
        auto* title = engine::ui::CreateUIObject("TxtTitle", dialog_->transform())->AddComponent<engine::ui::Text>();
        title->set_text("Notice");
        ok_ = MakeImage("BtnOK", dialog_->transform(), {-200, -200}, {200, 80});
        ok_->AddComponent<engine::ui::Button>()->onClick.AddListener([this] { ++okClicks_; });
        MakeImage("BtnHidden", dialog_->transform(), {200, -200}, {200, 80})->AddComponent<engine::ui::Button>();
        // The button keeps its place in the dialog but is inactive, so a click by its name must
        // find no match and the panel block must leave it out.
        engine::GameObject::Find("BtnHidden")->SetActive(false);
        field_ = MakeImage("Name", dialog_->transform(), {0, 100}, {400, 60})->AddComponent<engine::ui::InputField>();
    }

    // Steps a replay frame by frame (half a second of game time each) until
    // it is no longer running.
    InputReplay::Status Play(InputReplay& r, int maxFrames = 100) {
        // The limit only stops a replay that never ends: 100 frames of 0.5 s are 50 s of game
        // time, well past the 10 s after which an unmatched path fails.
        for (int i = 0; i < maxFrames && r.status() == InputReplay::Status::Running; ++i) {
            Frame(0.5);
            r.Step();
        }
        return r.status();
    }
    InputReplay Parsed(const char* text) {
        std::string error;
        auto r = InputReplay::Parse(text, &error);
        EXPECT_TRUE(r) << error;
        // A failed EXPECT does not end the test, so a parse error still needs a replay to return;
        // empty input stands in, and must itself parse because the result is dereferenced
        // unchecked.
        return r ? std::move(*r) : *InputReplay::Parse("", nullptr);
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* dialog_ = nullptr;
    engine::GameObject* ok_ = nullptr;
    engine::ui::InputField* field_ = nullptr;
    int okClicks_ = 0;
};

TEST_F(InputReplayTest, AClickReachesTheButtonsListenerThroughTheRaycast) {
    // The comment, the empty line and the blanks around the click are all part of the check: none
    // of them may stop the replay from parsing or reaching Done.
    auto r = Parsed("# answer the dialog\n\nwait Dialog/BtnOK\n  click Dialog/BtnOK  \nframes 2\n");
    EXPECT_EQ(Play(r), InputReplay::Status::Done);
    EXPECT_EQ(okClicks_, 1);
}

TEST_F(InputReplayTest, CommandsThatCannotBeDoneFailTheReplayNamingTheirLine) {
    // Each failure is matched as a substring, so an entry may stop early or leave out the line
    // prefix. Line numbers count from 1.
    const struct {
        const char* input;
        const char* failure;
    } cases[] = {
        {"frames 1\nwait Dialog/Nothing", "input line 2: wait Dialog/Nothing: no active object matches Dialog/Nothing within 10 s of game time"},
        {"click BtnHidden", "input line 1: click BtnHidden: no active object matches BtnHidden within 10 s"},
        // a segment must be the parent's name, not any ancestor's
        {"click UIRoot/BtnOK", "no active object matches UIRoot/BtnOK"},
        {"text typed", "input line 1: text typed: no input field has the focus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto r = Parsed(c.input);
        EXPECT_EQ(Play(r), InputReplay::Status::Failed);
        EXPECT_NE(r.failure().find(c.failure), std::string::npos) << r.failure();
    }
    EXPECT_EQ(okClicks_, 0);
}

TEST_F(InputReplayTest, ACoveredButtonIsNotPressed) {
    // Created after the dialog under the same canvas, the full-size image lies over the button,
    // which is still active and found by name.
    MakeImage("Curtain", canvas_->transform(), {0, 0}, {1920, 1080});
    auto r = Parsed("click BtnOK");
    EXPECT_EQ(Play(r), InputReplay::Status::Failed);
    EXPECT_NE(r.failure().find("covered by UIRoot/Curtain"), std::string::npos) << r.failure();
    EXPECT_EQ(okClicks_, 0);
}

TEST_F(InputReplayTest, TheNewestCopyWinsAndTypingGoesToTheFocusedField) {
    // A second dialog, opened later, on top of the first.
    engine::GameObject* second = MakeImage("Dialog(Clone)", canvas_->transform(), {0, 0}, {800, 600});
    int secondClicks = 0;
    MakeImage("BtnOK", second->transform(), {-200, -200}, {200, 80})
        ->AddComponent<engine::ui::Button>()
        ->onClick.AddListener([&] { ++secondClicks; });
    // Both dialogs are named Dialog(Clone) and both hold a BtnOK, so the path fits two objects;
    // the button's parent tells which was chosen.
    EXPECT_EQ(InputReplay::FindActive("Dialog/BtnOK")->transform()->parent()->gameObject(), second);

    // With the newer copy inactive, the same path must fall back to the first dialog, hence
    // okClicks_ of 1 and secondClicks of 0 below.
    second->SetActive(false);
    // Of the two blanks after "text", the first separates and the second is typed: " two words"
    // loses its "s" to Backspace. The closing frame lets the loop look again after Escape.
    auto r = Parsed("click Dialog/BtnOK\nclick Name\ntext  two words\nkey Backspace\nkey Escape\nframes 1");
    std::string escapeSeen;
    // Stepped by hand rather than through Play, because the key state has to be sampled after
    // every step.
    for (int i = 0; i < 20 && r.status() == InputReplay::Status::Running; ++i) {
        Frame(0.5);
        r.Step();
        if (engine::Input::GetKey(engine::KeyCode::Escape)) escapeSeen += "held ";
    }
    EXPECT_EQ(r.status(), InputReplay::Status::Done) << r.failure();
    EXPECT_EQ(okClicks_, 1);
    EXPECT_EQ(secondClicks, 0);
    EXPECT_EQ(field_->text(), " two word") << "the text as written after one blank, less one backspace";
    EXPECT_EQ(escapeSeen, "held ") << "a key is held for one frame";
}

TEST_F(InputReplayTest, TheToolkitsFieldTypesThroughTheKeyboardAndReturnIsDone) {
    auto* vk = MakeImage("Nick", dialog_->transform(), {0, -60}, {400, 60})->AddComponent<vaskor::ui::VkInputField>();
    vk->set_textComponent(engine::ui::CreateUIObject("Label", vk->transform())->AddComponent<engine::ui::Text>());
    vk->set_contentType(vaskor::ui::VkInputField::ContentType::Name);
    std::vector<std::string> ends;
    // The flag is folded into the recorded string, so one comparison covers the final text, how
    // editing ended and that it ended just once.
    vk->onEndEdit.AddListener([&](const std::string& t, bool fin) { ends.push_back(t + (fin ? " done" : " lost")); });
    auto r = Parsed("click Nick\nframes 1\ntext john o'neil\nkey Return\nframes 1");
    EXPECT_EQ(Play(r), InputReplay::Status::Done) << r.failure();
    // The Name content type capitalises the first letter of each word, while the letter after the
    // apostrophe stays as typed.
    EXPECT_EQ(ends, (std::vector<std::string>{"John O'neil done"}));
}

TEST_F(InputReplayTest, LinesThatAreNotCommandsAreRefusedBeforeTheRun) {
    const struct {
        const char* input;
        const char* error;
    } cases[] = {
        {"frames -1", "input line 1: frames -1: needs a frame count"},
        {"wait Dialog\nfrobnicate", "input line 2: frobnicate: unknown command"},
        {"down 10", "needs a screen point"},
        {"key Hyper", "unknown key"},
        {"click", "needs an object path"},
        {"text", "needs the text to type"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputReplay::Parse(c.input, &error)) << c.input;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(InputReplay::Load("/nonexistent/input.txt", &error));
    EXPECT_NE(error.find("cannot read the input file /nonexistent/input.txt"), std::string::npos);
}

TEST_F(InputReplayTest, AnAbandonedReplayFailsWithTheCommandItWasOn) {
    auto r = Parsed("wait Dialog/BtnOK\nwait Later");
    Frame();
    r.Step();
    r.Abandon();
    EXPECT_EQ(r.status(), InputReplay::Status::Failed);
    EXPECT_NE(r.failure().find("input line 2: wait Later: the run ended before this command was done"), std::string::npos);
}

TEST_F(InputReplayTest, APanelBlockShowsItsIdItsShownTextsAndItsButtons) {
    // The whole block is compared, so the inactive BtnHidden and the input field must not appear.
    // Paths start at the canvas and keep the (Clone) suffix.
    EXPECT_EQ(vaskor::app::PanelBlock(dialog_, "eConfirmPanel"),
              "[Panel] eConfirmPanel Dialog(Clone)\n"
              "  text   UIRoot/Dialog(Clone)/TxtTitle: Notice\n"
              "  button UIRoot/Dialog(Clone)/BtnOK\n"
              "[/Panel]");
}

}  // namespace
