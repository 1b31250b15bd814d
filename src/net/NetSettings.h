#pragma once
// Settings of the game-server connection. The XOR key is deployment
// configuration (it must equal the game server's key); the caps bound what a
// peer can make the client allocate. The build configuration fills these in
// where it carries the keys (FromBuildConfig); the defaults below are the
// shipped values.

#include <cstddef>
#include <string>

namespace vaskor::net {

struct NetSettings {
    // The 8-byte scrambling key shared with the game server (8 upper-case
    // ASCII letters in every deployment so far).
    std::string xorKey = "VASKORGS";
    // Largest body a received header may announce. A larger one ends the
    // reader through the body-failure outcome before anything is allocated.
    size_t maxBodyLength = 16u << 20;
    // Largest text a received body may inflate to.
    size_t maxInflatedLength = 64u << 20;
    // Largest body the writer sends; never above what the 8-digit header can
    // express (PacketFrame::MAX_BODY_LENGTH), whatever is set here.
    size_t maxSendBodyLength = 99'999'999;
    // Debug only: put whole message texts into the connection's log lines.
    // Off, the lines carry lengths only.
    bool logMessageBodies = false;

    // Empty when the settings are usable, else what is wrong with them.
    std::string Check() const;

    // The shipped values with the build configuration's optional
    // "SocketXorKey" text in place of the key (core::Config). A key of the
    // wrong length is kept as given: Check reports it and every Connect of a
    // connection made with it fails with ("net_exception", 100).
    static NetSettings FromBuildConfig();
};

}  // namespace vaskor::net
