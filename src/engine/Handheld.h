#pragma once
// The device's own vibration motor, as the engine offers it without any
// platform bridge. Here nothing moves: each call is recorded so that callers
// can be checked. Main thread only.

namespace engine {

struct Handheld {
    // The length of the one standard vibration, in milliseconds.
    static constexpr int kVibrationMilliseconds = 400;
    // One standard vibration.
    static void Vibrate();
    // Vibrations asked for since the process started.
    static int vibrationCount();
};

}  // namespace engine
