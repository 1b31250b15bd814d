/*
 * Builds the network settings from the build configuration and checks them. Check returns the
 * first problem found as text, and an empty string when the values pass.
 */
#include "net/NetSettings.h"

#include "core/Config.h"
#include "net/PacketEncrypt.h"

namespace vaskor::net {

std::string NetSettings::Check() const {
    if (xorKey.size() != PacketEncrypt::XOR_KEY_LENGTH)
        return "xorKey must be " + std::to_string(PacketEncrypt::XOR_KEY_LENGTH) + " bytes, not " +
               std::to_string(xorKey.size());
    if (maxBodyLength == 0) return "maxBodyLength must not be 0";
    if (maxInflatedLength == 0) return "maxInflatedLength must not be 0";
    return {};
}

NetSettings NetSettings::FromBuildConfig() {
    NetSettings s;
    // The key already in s is passed along as the fallback value.
    s.xorKey = core::Config::Instance().GetString("SocketXorKey", s.xorKey);
    return s;
}

}  // namespace vaskor::net
