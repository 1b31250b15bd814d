#pragma once
// An Android activity for tests: every method call is recorded with its
// typed arguments and answered from the answers scripted for its name; a
// method without an answer is recorded and then fails to the caller as a
// missing method. The window attributes and the UI thread are the real
// activity's.
//
//   auto activity = std::make_shared<engine::RecordingActivity>();
//   activity->Answer("getTextFromClipboard", engine::JavaResult::Text("clip"));
//   engine::AndroidActivity::SetCurrent(activity);

#include "engine/AndroidBridge.h"

namespace engine {

class RecordingActivity : public AndroidActivity, public ScriptedJavaCalls {
public:
    ~RecordingActivity() override { StopUiThread(); }

    using AndroidActivity::Call;
    JavaResult Call(std::string_view method, std::span<const JavaArg> args) override { return Invoke(method, args); }
    JavaResult GetField(std::string_view field) override { return Field(field); }
};

}  // namespace engine
