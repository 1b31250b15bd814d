#pragma once
// UTF-8 checks for texts that arrive from the game server. Invalid sequences
// are not an error: each maximal invalid subpart becomes one U+FFFD, the way
// the server side's decoders treat them.

#include <string>
#include <string_view>

namespace vaskor::net {

bool IsValidUtf8(std::string_view bytes);
// Replaces `text` by its repaired form when it is not valid UTF-8. Valid text
// is left alone without copying.
void RepairUtf8(std::string& text);

}  // namespace vaskor::net
