#pragma once
// The client's areas, listed once, in layer order. Everything the client
// composes comes from here: the components the engine may create by class
// name and the script registrars handed to the script host.

#include <span>
#include <vector>

#include "script/AreaModule.h"
#include "script/LuaBinder.h"

namespace vaskor::app {

std::span<const script::AreaModule* const> ClientModules();
// The engine's own components and every area's (once per process); the
// projector shadow is made over the world map's visible ground.
void RegisterClientComponents();
// Hands the services one area reports through to the areas that report:
// the game connection's "Game_Socket_Error" records go to the platform's
// funnel reporter.
void ConnectClientServices();
// Every area's script registrar, in layer order.
std::vector<script::LuaBinder::Registrar> ClientRegistrars();

}  // namespace vaskor::app
