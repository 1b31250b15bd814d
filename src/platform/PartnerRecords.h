#pragma once
// The partner analytics records, as JSON object texts with their members in
// the partner's order. The purchase, secondary-store and play-mode records
// read the scripts' JSON object: a missing text member reads as empty, a
// number given as a number or as decimal text reads as that number (0 when
// missing or unreadable); a number the member's type cannot hold (beyond 64
// bits for an integer, beyond a float's range for a float) is refused: it
// reads as 0, with a warning. A `param` that is no JSON object gives nullopt.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vaskor::platform::partner {

// The stop cause of a mobile-stop type: "1" no_activity, "3" app_crashed,
// any other app_closed.
std::string_view StopCause(std::string_view stopType);

std::string MobileStart(std::string_view level, std::string_view accountId, std::string_view userId);
std::string MobileStop(int32_t isPay, std::string_view level, std::string_view stopType, int64_t totalPlaytime,
                       int64_t sessionPlaytime, std::string_view accountId);
std::optional<std::string> Purchase(std::string_view param, std::string_view level, int32_t totalPurchases,
                                    int32_t totalStoreVisits, std::string_view accountId);
std::optional<std::string> SecondaryStorePurchase(std::string_view param, std::string_view level,
                                                  std::string_view accountId);
std::optional<std::string> PlayMode(std::string_view param, std::string_view accountId);
std::string PlayerInfo(std::string_view advertisingId);

}  // namespace vaskor::platform::partner
