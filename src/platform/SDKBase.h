#pragma once
// The common base of the three SDK bridges (AndroidSDK, IOSSDK, WinSDK) on
// the SDK host object "VaskorSDK": the keyed script callbacks the bridges
// answer ("Login", "PlatformLogout", "SwithAccount", "sdkShare"), released
// when the bridge is destroyed, and the SDK's answers that every platform
// handles alike:
//
//   PlatformLogin                the login reply (account fields on the facade,
//                                keyed "Login" once with nil, the hub's login pair)
//   PlatformLoginFail            logged; the hub's login-failure pair
//   PaySuccess                   logged; the hub's pay pair gets "payType"
//   ShareSuccess / ShareFail     keyed "sdkShare" gets "success" / "fail"
//   SetBuildVersion              the hub's BuildVersion
//   AccountBindCallBack          logged; the hub's bind pair
//   AIHelpUnreadMessageCallBack  the hub's keyed "AIHelpUnreadMessage"
//   SDKGiftCodeSuccess / Fail    the hub's keyed "CDKeySuccessCB" ("") / "CDKeyFailureCB"
//   OpenForumCallBack / Close..  the hub's keyed "OpenCloseForumCB" ("0" / "1")
//
// The bridges also share the shape of a request from the facade
// (SdkRequest): an operation name with its arguments, and for the
// operations that take one, the script's (table, callback) pair.
//
// The login payload carries the account's token: it is never logged, nor is
// any part of a payload that does not parse.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "engine/NativeMessages.h"
#include "engine/lua/Lua.h"
#include "script/LuaObjectTool.h"

namespace vaskor::platform {

// Keys of the bridges' keyed callbacks.
struct PlatformCallbackKeys {
    static constexpr std::string_view Login = "Login";
    static constexpr std::string_view PlatformLogout = "PlatformLogout";
    static constexpr std::string_view SwithAccount = "SwithAccount";
    static constexpr std::string_view sdkShare = "sdkShare";
};

// One argument of a request: missing (a script's nil), a text, a 32-bit
// integer or a flag.
using SdkArg = std::variant<std::monostate, std::string, int32_t, bool>;
// A request's answer: nothing, a text, a flag or a floating-point number.
using SdkResult = std::variant<std::monostate, std::string, bool, float>;

struct SdkRequest {
    std::string_view op;
    std::vector<SdkArg> args;
    engine::lua::LuaTable table;
    engine::lua::LuaFunction callback;
};

// The text of a text argument ("" for a missing one or another kind) and the
// integer of an integer argument (0 otherwise).
std::string ArgText(const SdkArg& a);
int32_t ArgInt(const SdkArg& a);

// One row of a placeholder bridge's table: what a request does there.
struct PlaceholderRow {
    enum Kind : uint8_t { Nothing, Register, Log } kind;
    std::string_view op;
    // Register: the key; Log: the line ("" logs "<bridge> <op>").
    std::string_view text;
    enum Answer : uint8_t { None, True, EmptyText } answer = None;
};

class SDKBase : public engine::MonoBehaviour, public engine::NativeMessageReceiver {
    ENGINE_CLASS("Vaskor.SDKBase")
public:
    SDKBase();

    script::LuaObjectTool luaOT;

protected:
    void OnDestroy() override;

    // Stores the request's pair under `key`, replacing and releasing the
    // pair before it.
    void Register(std::string_view key, SdkRequest& request);

    // Registers, from the table of messages that only pass a payload on to
    // the platform hub, the handlers of these names (each does nothing while
    // there is no hub).
    void HandleHubMessages(std::initializer_list<std::string_view> names);

    // A request on a placeholder bridge, answered from its table; a request
    // the table lacks logs an error and answers nothing.
    SdkResult AnswerPlaceholder(std::span<const PlaceholderRow> rows, std::string_view bridge, SdkRequest& request);

private:
    void OnPlatformLogin(const std::string& payload);
    void OnPaySuccess(const std::string& payload);
};

}  // namespace vaskor::platform
