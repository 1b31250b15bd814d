#pragma once
// Bakes the bone texture of a GPU-skinned unit from a small description
// (a ".m3d" of kind "bone-texture"):
//   {"kind": "bone-texture",
//    "bones": [{"name": "Root", "parent": -1, "offset": [0,0,0]},
//              {"name": "Arm", "parent": 0, "offset": [0,1,0]}, ...],
//    "clips": [{"name": "Run", "frames": 8,
//               "keys": {"Arm": {"axis": [0,0,1], "from": -30, "to": 30}}}, ...]}
// A bone's pose at frame f of a clip: its offset from the parent, then a
// rotation about its axis from `from` to `to` degrees, evenly over the
// frames (bones without a key keep the bind pose). Each texel row of the
// texture is one frame of the clips in order (StartIndex of a clip = the
// frames of the clips before it); each bone takes 3 RGBA float texels: the
// top three rows of its skinning matrix (pose x inverse bind pose).
//
// Caps: at most 256 bones, 4096 frames in all; parents must come first.

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace vaskor::contentpack {

// Fills the texture metadata ({"width", "height", "format": "RGBAFloat",
// "clips": [{"name", "StartIndex", "TotalFrame"}]}) and the pixel blob;
// false with the reason.
bool BakeBoneTexture(const nlohmann::json& source, std::string& metadata, std::string& blob, std::string& error);

}  // namespace vaskor::contentpack
