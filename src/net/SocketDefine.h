#pragma once
// Event names and codes that the connection hands to its listener (and on to
// the scripts). The codes double as the second event argument.

#include <string_view>

namespace vaskor::net {

struct SocketDefine {
    static constexpr int SUCCESS_CODE = 0;
    static constexpr int CONNECT_EXCEPTION_CODE = 100;
    static constexpr int READ_EXCEPTION_CODE = 101;
    static constexpr int WRITE_EXCEPTION_CODE = 102;
    static constexpr std::string_view EVENT_EXCEPTION = "net_exception";
    static constexpr std::string_view EVENT_CONNECT = "net_connect";
    static constexpr std::string_view EVENT_DISCONNECT = "net_disconnect";
    static constexpr std::string_view EVENT_DATA = "net_data";
    static constexpr std::string_view EVENT_NETTEST = "net_test";
    // A message text that starts with this is a speed test in both directions.
    static constexpr std::string_view SPEED_TEST_PREFIX = "[12345";

    static bool IsSpeedTestMessage(std::string_view text) { return text.starts_with(SPEED_TEST_PREFIX); }
};

}  // namespace vaskor::net
