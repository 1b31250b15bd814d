#include "platform/PartnerRecords.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace vaskor::platform::partner {

namespace {

using Json = nlohmann::ordered_json;

std::string Text(const nlohmann::json& o, const char* name) {
    auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number given as a number or as decimal text; 0 otherwise.
template <class T>
T Read(const nlohmann::json& o, const char* name) {
    auto it = o.find(name);
    if (it == o.end()) return 0;
    if (it->is_number()) return it->get<T>();
    if (!it->is_string()) return 0;
    const std::string s = it->get<std::string>();
    T v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? v : 0;
}

double Number(const nlohmann::json& o, const char* name) { return Read<double>(o, name); }
int64_t Integer(const nlohmann::json& o, const char* name) { return Read<int64_t>(o, name); }

std::optional<nlohmann::json> Object(std::string_view param) {
    auto doc = nlohmann::json::parse(param, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    return doc;
}

}  // namespace

std::string_view StopCause(std::string_view stopType) {
    if (stopType == "1") return "no_activity";
    if (stopType == "3") return "app_crashed";
    return "app_closed";
}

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

std::optional<std::string> SecondaryStorePurchase(std::string_view param, std::string_view level,
                                                  std::string_view accountId) {
    auto p = Object(param);
    if (!p) return std::nullopt;
    Json r;
    r["itemID"] = Text(*p, "itemID");
    r["itemQuantity"] = Integer(*p, "itemQuantity");
    r["promotionType"] = Text(*p, "promotionType");
    r["currency"] = Text(*p, "currency");
    r["moneyIAP"] = static_cast<float>(Number(*p, "moneyIAP"));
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
