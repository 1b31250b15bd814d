/*
 * Passes each listener event on as one call of the held callback; with a null callback the event
 * is dropped.
 */
#include "net/SocketListener.h"

#include "net/SocketDefine.h"

namespace vaskor::net {

// Member owner_ is destroyed after this body, so a shared holder is still alive during Release.
CallbackerListener::~CallbackerListener() {
    if (callback_) callback_->Release();
}

void CallbackerListener::OnSocketEvent(std::string_view eventDesc, int code) {
    if (callback_) callback_->Call(eventDesc, code);
}

void CallbackerListener::OnSocketData(std::string_view text) {
    if (callback_) callback_->Call(SocketDefine::EVENT_DATA, text);
}

void CallbackerListener::OnSocketTest(double milliseconds, bool sent) {
    if (callback_) callback_->Call(SocketDefine::EVENT_NETTEST, milliseconds, sent);
}

}  // namespace vaskor::net
