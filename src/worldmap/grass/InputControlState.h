#pragma once
// The mouse and key flags the grass brush reads in one frame.

namespace vaskor::worldmap::grass {

struct InputControlState {
    bool _mouseLeft = false;
    bool _mouseLeftDown = false;
    bool _mouseLeftUp = false;
    bool _keyLeftCTRL = false;
    bool _keyLeftCTRLUp = false;
    bool _keyLeftALT = false;
    bool _keyLeftALTUp = false;
    bool _keyA = false;
    bool _keyAUp = false;
    void ResetState() { *this = InputControlState{}; }
};

}  // namespace vaskor::worldmap::grass
