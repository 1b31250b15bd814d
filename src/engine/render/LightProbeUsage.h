#pragma once
// Where a renderer or a code-issued draw takes its light-probe lighting from.

namespace engine {

enum class LightProbeUsage { Off = 0, BlendProbes = 1, UseProxyVolume = 2, CustomProvided = 4 };

}  // namespace engine
