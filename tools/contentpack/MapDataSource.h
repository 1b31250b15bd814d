#pragma once
// Map data assets from a readable source: a "<name>.mapdata.json" file in a
// content source folder becomes the text asset "<name>" whose bytes are the
// MS-NRBF stream the world map reads (content/MapDataWriter.h). The JSON
// object names its kind and carries the data:
//
//   {"kind": "surface", "levels": [{"level": 0, "grids": [
//       {"width": 128, "height": 128, "fill": 0,
//        "rects": [{"x": 0, "y": 0, "w": 16, "h": 8, "tile": 17}],
//        "cells": [[x, y, tile], ...]}]}]}
//     a grid of width x height cells (x cells, y cells), every tile `fill`
//     (default 0), then each rectangle's cells, then each single cell;
//   {"kind": "terrain", "objects": [<terrain record>, ...]}
//   {"kind": "mountains", "groups": [{"id": 7, "members": [<terrain record>, ...]}]}
//   {"kind": "decorations", "decorations": [{"resourceId": 1, "posX": 0,
//       "posY": 0, "width": 1, "height": 1}, ...]}
//   <terrain record>: {"resourceId", "posX", "posY", "width", "height",
//       "rotationY", "layerIndex", "scaleX", "scaleY", "scaleZ"}; every key
//       optional (0, scales 1).
// Every number must fit its field (tiles and rotations int16, sizes 0..255,
// ids int32, decoration ids uint32 and positions int16); grids are at most
// 4096 cells a side. Anything else is an error naming the place.

#include <string>
#include <string_view>

namespace vaskor::contentpack {

inline constexpr std::string_view kMapDataExtension = ".mapdata.json";

// The stream for one source text; false with `error` set otherwise.
bool BuildMapDataAsset(std::string_view sourceText, std::string& bytes, std::string& error);

}  // namespace vaskor::contentpack
