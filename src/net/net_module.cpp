/*
 * Hands its callers one shared descriptor, built on the first call.
 */
#include "net/net_module.h"

#include "net/lua_net.h"

namespace vaskor::net {

const script::AreaModule& Module() {
    static const script::AreaModule m{"net", &RegisterNetComponents, &RegisterNetArea};
    return m;
}

}  // namespace vaskor::net
