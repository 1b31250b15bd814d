/*
 * Builds the JSON text of partner records for session start and stop, purchases, play modes and
 * player info. Some values come straight from arguments; others are read from a JSON object passed
 * as text, through small readers that turn a missing or unusable member into an empty string or 0.
 * Only a parameter that is not a JSON object makes a builder return nothing. The records use
 * ordered_json, so members are written in the order in which they are assigned.
 */
#include "platform/PartnerRecords.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Console.h"

namespace vaskor::platform::partner {

namespace {

using Json = nlohmann::ordered_json;

std::string Text(const nlohmann::json& o, const char* name) {
    auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A member the record's type cannot hold (1e30 as a 64-bit count) is
// refused: it goes out as 0, with a warning naming it.
template <class T>
T Refused(const char* name, const nlohmann::json& v) {
    engine::Debug::LogWarning(std::string("partner record: \"") + name + "\" " + v.dump() +
                              " is out of range, sent as 0");
    return 0;
}

// A number given as a number or as decimal text (finite); 0 otherwise.
double Number(const nlohmann::json& o, const char* name) {
    auto it = o.find(name);
    if (it == o.end()) return 0;
    double d = 0;
    if (it->is_number()) {
        d = it->get<double>();
    } else if (it->is_string()) {
        // The whole text has to be a number: "4.99" gives 4.99, but "4.99 USD" stops early and
        // gives 0 without a warning. Text such as "inf" does parse, and the finite check at the
        // end turns it into 0.
        const std::string s = it->get<std::string>();
        auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        if (r.ec == std::errc::result_out_of_range) return Refused<double>(name, *it);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return 0;
    }
    return std::isfinite(d) ? d : 0;
}

float Float(const nlohmann::json& o, const char* name) {
    const double d = Number(o, name);
    // The range is tested before the cast, because converting a double that float cannot hold is
    // undefined. Indexing the const object needs an existing key, which holds here: a missing
    // member reads as 0 and never enters this branch.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return Refused<float>(name, o[name]);
    return static_cast<float>(d);
}

// A whole number (a fraction is cut off) that fits 64 bits; 0 otherwise.
int64_t Integer(const nlohmann::json& o, const char* name) {
    auto it = o.find(name);
    if (it == o.end()) return 0;
    // Unsigned values have to be tested first, since is_number_integer is true for them too and a
    // count above the signed limit would come out negative.
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? static_cast<int64_t>(u)
                                                                               : Refused<int64_t>(name, *it);
    }
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_float()) {
        // 2^63 as a double is exact; the range is [-2^63, 2^63).
        constexpr double kLimit = 9223372036854775808.0;
        const double t = std::trunc(it->get<double>());
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well. Within the range, 3.9 becomes 3 and -3.9 becomes -3.
        if (!(t >= -kLimit && t < kLimit)) return Refused<int64_t>(name, *it);
        return static_cast<int64_t>(t);
    }
    if (!it->is_string()) return 0;
    const std::string s = it->get<std::string>();
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) return Refused<int64_t>(name, *it);
    // Decimal text has to be whole: "12" gives 12 but "12.5" gives 0, whereas the JSON number 12.5
    // is cut to 12 above.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? v : 0;
}

std::optional<nlohmann::json> Object(std::string_view param) {
    // With exceptions switched off, broken text parses to a discarded value. That is not an
    // object, so it takes the same way out as an array or a bare number.
    auto doc = nlohmann::json::parse(param, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    return doc;
}

}  // namespace

// Any other code, an empty one included, counts as a normal close. The views point to string
// literals, so they stay valid after the call.
std::string_view StopCause(std::string_view stopType) {
    if (stopType == "1") return "no_activity";
    if (stopType == "3") return "app_crashed";
    return "app_closed";
}

// The two identifiers are easy to swap: accountId goes out as "playerID", as in the other records
// that carry it, and userId as "accountID".
std::string MobileStart(std::string_view level, std::string_view accountId, std::string_view userId) {
    Json r;
    r["abtesting"] = "";
    r["playerProgress"] = level;
    r["playerID"] = accountId;
    r["accountID"] = userId;
    return r.dump();
}

std::string MobileStop(int32_t isPay, std::string_view level, std::string_view stopType, int64_t totalPlaytime,
                       int64_t sessionPlaytime, std::string_view accountId) {
    Json r;
    r["isPayingSessions"] = isPay;
    r["playerProgress"] = level;
    r["stopCause"] = StopCause(stopType);
    r["totalPlaytime"] = totalPlaytime;
    r["sessionPlaytime"] = sessionPlaytime;
    r["playerID"] = accountId;
    return r.dump();
}

// The totals come from the caller, not from the parameter text, and the price is kept as a double.
// Members missing from the parameter do not stop the record; they go out empty or as 0.
std::optional<std::string> Purchase(std::string_view param, std::string_view level, int32_t totalPurchases,
                                    int32_t totalStoreVisits, std::string_view accountId) {
    auto p = Object(param);
    if (!p) return std::nullopt;
    Json r;
    r["storeTransactionID"] = Text(*p, "orderId");
    r["melbrinTransactionID"] = "";
    r["itemID"] = Text(*p, "productId");
    r["promotionType"] = "";
    r["playerProgress"] = level;
    r["moneyCurrency"] = Text(*p, "productType");
    r["moneyIAP"] = Number(*p, "price");
    r["totalPurchases"] = totalPurchases;
    r["totalStoreVisits"] = totalStoreVisits;
    r["playerID"] = accountId;
    return r.dump();
}

// Unlike Purchase, this takes totalPurchases from the parameter text and narrows the amount to
// float precision.
std::optional<std::string> SecondaryStorePurchase(std::string_view param, std::string_view level,
                                                  std::string_view accountId) {
    auto p = Object(param);
    if (!p) return std::nullopt;
    Json r;
    r["itemID"] = Text(*p, "itemID");
    r["itemQuantity"] = Integer(*p, "itemQuantity");
    r["promotionType"] = Text(*p, "promotionType");
    r["currency"] = Text(*p, "currency");
    r["moneyIAP"] = Float(*p, "moneyIAP");
    r["playerProgress"] = level;
    r["totalPurchases"] = Integer(*p, "totalPurchases");
    r["playerID"] = accountId;
    return r.dump();
}

std::optional<std::string> PlayMode(std::string_view param, std::string_view accountId) {
    auto p = Object(param);
    if (!p) return std::nullopt;
    Json r;
    r["playingMode"] = Text(*p, "playingMode");
    r["rank"] = Text(*p, "rank");
    // Integer accepts numbers and decimal text but not JSON booleans, so a success given as true
    // goes out as 0; the sender has to use 1.
    r["isSuccess"] = Integer(*p, "isSuccess");
    r["duration"] = Integer(*p, "duration");
    r["playerID"] = accountId;
    return r.dump();
}

std::string PlayerInfo(std::string_view advertisingId) {
    Json r;
    r["acq_marketing_id"] = advertisingId;
    return r.dump();
}

}  // namespace vaskor::platform::partner
