#pragma once
// The frame clock. The frame driver reads real time from an injectable
// IClock, so tests step time by hand.

#include <chrono>
#include <memory>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since an arbitrary fixed origin; never decreases.
    virtual double Now() = 0;
};

class SystemClock final : public IClock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public IClock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double t) { now_ = t; }

private:
    double now_ = 0;
};

struct TimeState {
    int frameCount = 0;
    double time = 0;            // scaled game time at the start of this frame
    float deltaTime = 0;        // scaled
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    double realtimeSinceStartup = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

// Read-only facade over the running engine's clock (main thread).
struct Time {
    static int frameCount();
    static float deltaTime();        // fixed step inside FixedUpdate
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void set_timeScale(float s);
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float s);
    static double fixedTime();       // game time of the last fixed step
    static double realtimeSinceStartup();  // callable from any thread
};

}  // namespace engine
