#pragma once
// Replayed input for the headless client: a text of commands, one a line,
// "#" starting a comment, run one after the other in the frame loop:
//
//   frames N       let N frames pass
//   wait PATH      until an active object matches PATH
//   click PATH     press and release at the centre of its rectangle, through
//                  the event system's raycast, as a finger would
//   down X Y       press at the screen point (pixels, origin bottom left)
//   move X Y       move the pointer
//   up X Y         release
//   scroll DY      scroll by DY at the pointer's last position
//   key NAME       press a key for one frame: Escape, Space, Return (submits
//                  the focused field or the selection), Backspace, F1..F3
//   text UTF8      type the rest of the line into the focused field (the
//                  toolkit's field: into its on-screen keyboard, else as
//                  queued key presses)
//
// PATH is "/"-separated segments matched against the end of an active
// object's hierarchy path; a segment also matches a copy's name with its copy
// suffix ("ConfirmPanel" matches "ConfirmPanel(Clone)"), and of several
// matches the newest object wins. A click waits until the object is there
// and the raycast at its centre reaches it (nothing covering it). A command
// that cannot be done within 10 seconds of game time fails the replay with a
// message naming its line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace vaskor::app {

class InputReplay {
public:
    enum class Status { Running, Done, Failed };

    // Parses the commands; none (and `error` names the line) when a line is
    // not a command.
    static std::optional<InputReplay> Parse(std::string_view text, std::string* error);
    static std::optional<InputReplay> Load(const std::string& file, std::string* error);

    // Runs what can be run this frame; call once per frame after it ticked.
    Status Step();
    Status status() const { return status_; }
    // Why the replay failed ("input line 3: click ConfirmPanel/BtnOK: ...").
    const std::string& failure() const { return failure_; }
    // Fails the replay when commands are left (the run ended before them).
    void Abandon();

    // The newest active object whose path ends with `path`'s segments.
    static engine::GameObject* FindActive(std::string_view path);

    static constexpr double kTimeoutSeconds = 10;

private:
    struct Command {
        enum class Kind { Frames, Wait, Click, Down, Move, Up, Scroll, Key, Text } kind;
        int line = 0;
        std::string text;  // path, key name or typed text
        float x = 0, y = 0;
        int count = 0;
        std::string source;  // the line as written
    };

    // True when the command is done; false to try again next frame.
    bool Run(Command& c);
    void Fail(const Command& c, const std::string& why);

    std::vector<Command> commands_;
    size_t next_ = 0;
    double started_ = -1;    // game time the current command began
    int framesLeft_ = -1;    // of a `frames` command
    int releaseKey_ = 0;     // a key pressed last frame, released now
    float pointerX_ = 0, pointerY_ = 0;  // the pointer's last position
    std::string lastWhy_;    // why the current command could not run yet
    Status status_ = Status::Running;
    std::string failure_;
};

}  // namespace vaskor::app
