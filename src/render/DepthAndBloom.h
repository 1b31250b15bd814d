#pragma once
// The depth passes and the glow components of the render area.

namespace vaskor::render {

// Makes DepthRenderer, RenderDepthRT, RenderDepthRTSecond, EdgeFloodLight
// and EGMaterialBloom creatable by their class names.
void RegisterDepthAndBloomComponents();

}  // namespace vaskor::render
