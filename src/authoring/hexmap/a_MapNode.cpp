/*
 * Checks a map area before it is laid out, combines and compares node type flags, and fills node
 * records from JSON. Type flags are bits, and the conflict between two types is looked up bit by
 * bit in a small table. The JSON readers write a field only once its value has the right form, so
 * a partial or malformed template keeps the earlier values.
 */
#include "authoring/hexmap/a_MapNode.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Format.h"

namespace vaskor::authoring::hexmap::HexMapEditor {

// Answers the first reason found, and the order matters: a NaN compares false with everything and
// would slip past the later range tests. The sums are tested too because two finite floats can add
// up to infinity.
std::string a_MapSizeSet::Check() const {
    auto text = [](float v) { return engine::NumberToText(v, true); };
    const struct {
        const char* name;
        float v;
    } values[] = {{"mapSize", mapSize}, {"origin.x", origin.x}, {"origin.y", origin.y}, {"size", size},
                  {"origin.x + mapSize", origin.x + mapSize}, {"origin.y + mapSize", origin.y + mapSize}};
    for (const auto& f : values)
        if (!std::isfinite(f.v)) return std::string(f.name) + " is " + text(f.v) + ", not a finite number";
    if (!(size > 0)) return "the cell size " + text(size) + " is not above 0";
    if (mapSize < 0) return "the map size " + text(mapSize) + " is below 0";
    // Same cell width as the layout, size / 1.732. The defaults give 4 / (1 / 1.732) = 6.928, far
    // under the limit; exactly kMaxCells still passes.
    const double cells = static_cast<double>(mapSize) / (static_cast<double>(size) / 1.732);
    if (cells > kMaxCells)
        return "a map of size " + text(mapSize) + " over cells of " + text(size) + " is " +
               engine::NumberToText(std::ceil(cells)) + " cells wide, more than " + engine::NumberToText(kMaxCells);
    // Widened to double before abs, since the lowest 32-bit integer has no positive counterpart.
    if (std::abs(static_cast<double>(offset)) > kMaxCells)
        return "the offset rule " + std::to_string(offset) + " is out of range";
    return {};
}

namespace {

using C = a_MapNodeConflict;

int32_t Bits(a_MapNodeType t) { return static_cast<int32_t>(t); }

// Takes exactly three JSON integers; a value such as 2.0 is refused. All three are checked before
// out is written.
bool ReadInt3(const nlohmann::json& j, engine::Vector3Int& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& v : j)
        if (!v.is_number_integer()) return false;
    out = {j[0].get<int32_t>(), j[1].get<int32_t>(), j[2].get<int32_t>()};
    return true;
}

bool ReadArea(const nlohmann::json& f, const char* key, std::vector<engine::Vector3Int>& out) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array()) return false;
    // Collected apart so that one bad cell rejects the whole list and leaves out untouched. An
    // empty array is valid and empties the area.
    std::vector<engine::Vector3Int> cells;
    for (const auto& c : *it) {
        engine::Vector3Int v;
        if (!ReadInt3(c, v)) return false;
        cells.push_back(v);
    }
    out = std::move(cells);
    return true;
}

template <class T>
void Read(const nlohmann::json& f, const char* key, T& out) {
    auto it = f.find(key);
    if (it == f.end()) return;
    // bool must be tested before the integral branch, because it is an integral type itself and
    // would otherwise ask for a JSON integer. The last branch accepts integers as well, so a float
    // field may be written as 1.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
    } else if constexpr (std::is_integral_v<T>) {
        if (it->is_number_integer()) out = it->get<T>();
    } else {
        if (it->is_number()) out = it->get<T>();
    }
}

}  // namespace

// Only pairings among Trigger and Interaction conflict; Road and Fog give None with everything.
const a_MapNodeConflict a_EnumTools::ConflictMatrix[4][4] = {
    // Road   Fog      Trigger                Interaction
    {C::None, C::None, C::None, C::None},                             // Road
    {C::None, C::None, C::None, C::None},                             // Fog
    {C::None, C::None, C::ConflictByNodeGroup, C::ConflictByNodeGroup},  // Trigger
    {C::None, C::None, C::None, C::ConflictByNodeGroup},              // Interaction
};

a_MapNodeType a_EnumTools::Combain(a_MapNodeType t1, a_MapNodeType t2) {
    return static_cast<a_MapNodeType>(Bits(t1) | Bits(t2));
}

// Clears the bits of t2: 24 (Trigger and Interaction) less 8 leaves 16, Interaction alone.
a_MapNodeType a_EnumTools::Remove(a_MapNodeType t1, a_MapNodeType t2) {
    return static_cast<a_MapNodeType>(Bits(t1) & ~Bits(t2));
}

// With several bits in t2 each must be present: 24 contains 8, but 8 does not contain 24.
bool a_EnumTools::Contain(a_MapNodeType t1, a_MapNodeType t2) { return (Bits(t1) & Bits(t2)) == Bits(t2); }

a_MapNodeConflict a_EnumTools::GetConflictType(a_MapNodeType t1, a_MapNodeType t2) {
    // The shift by i + 1 skips bit 0, which is the None flag. Trigger is 8, so 8 >> 3 gives 1 at i
    // = 2.
    auto has = [](a_MapNodeType t, int i) { return (Bits(t) >> (i + 1) & 1) != 0; };
    a_MapNodeConflict best = C::None;
    // Each pair is tried both ways round, so the order of the arguments does not matter. Trigger
    // with Interaction meets at row 2, column 3 and gives ConflictByNodeGroup. max goes by the
    // enum's numbers, so a higher value counts as the stronger conflict.
    for (int i = 0; i < 4; ++i)
        for (int j = i; j < 4; ++j)
            if ((has(t1, i) && has(t2, j)) || (has(t2, i) && has(t1, j)))
                best = std::max(best, ConflictMatrix[i][j]);
    return best;
}

std::string a_MapNode::ToString() const {
    return " " + std::to_string(id) + " " + nodeName + " (" + std::to_string(oddqPos.x) + "_" +
           std::to_string(oddqPos.y) + ")";
}

// Stores the offset from the node's cell, so pos must be set first. A tap on (3,-3,0) for a node
// at (2,-2,0) stores (1,-1,0).
void a_MapNode::AppendAddNodes(engine::Vector3Int tapPos) {
    const engine::Vector3Int offset = tapPos - pos;
    if (std::find(triggerArea.begin(), triggerArea.end(), offset) == triggerArea.end()) triggerArea.push_back(offset);
}

void a_MapNode::RemoveAddNodes(engine::Vector3Int tapPos) { std::erase(triggerArea, tapPos - pos); }

// Each key is read on its own, so one bad value does not stop the rest. pos and oddqPos are taken
// as given and not derived from each other, and the model reference go is not read.
void MapNode::ApplyTemplateData(const nlohmann::json& f) {
    if (!f.is_object()) return;
    Read(f, "id", data.id);
    Read(f, "nodeName", data.nodeName);
    Read(f, "nodeDetails", data.nodeDetails);
    // Starts from the present type, so a missing or malformed key writes the same value back.
    int32_t type = static_cast<int32_t>(data.type);
    Read(f, "type", type);
    data.type = static_cast<a_MapNodeType>(type);
    if (auto it = f.find("pos"); it != f.end()) ReadInt3(*it, data.pos);
    if (auto it = f.find("oddqPos"); it != f.end() && it->is_array() && it->size() == 2 &&
                                       (*it)[0].is_number_integer() && (*it)[1].is_number_integer())
        data.oddqPos = {(*it)[0].get<int32_t>(), (*it)[1].get<int32_t>()};
    if (auto it = f.find("color"); it != f.end() && it->is_array() && it->size() == 4 &&
                                     std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); }))
        data.color = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    Read(f, "angle", data.angle);
    Read(f, "height", data.height);
    Read(f, "scale", data.scale);
    Read(f, "isHidden", data.isHidden);
    Read(f, "TypeID", data.TypeID);
    Read(f, "SubID", data.SubID);
    Read(f, "NodeGroupID", data.NodeGroupID);
    Read(f, "nodeScale", data.nodeScale);
    ReadArea(f, "objArea", data.objArea);
    ReadArea(f, "triggerArea", data.triggerArea);
}

}  // namespace vaskor::authoring::hexmap::HexMapEditor
