#include "authoring/AdventureMap.h"

#include <cmath>

#include "authoring/DataManager.h"
#include "authoring/TextForms.h"
#include "core/Log.h"
#include "engine/Format.h"

namespace vaskor::tools {
namespace {

using engine::FormatV;

// Templates of the two documents: "{{" / "}}" are single braces.
constexpr std::string_view kSceneNodeToLua =
    "\r\n--filename: {0}\r\nlocal data = {{\r\n    tmplId = {1},\r\n    width = {2},\r\n    height = {3},\r\n"
    "    rows = {7},\r\n    cols = {8},\r\n    sceneName = \"{4}\",\r\n    defaultUnlockArea = {10},\r\n"
    "    nodes = {{\r\n{5}\r\n    }},\r\n    paths = {{\r\n{6}\r\n    }},\r\n    areas = {{\r\n{11}\r\n    }},\r\n"
    "    areaShapes = {{\r\n{9}\r\n    }}\r\n}}\r\nreturn data;\r\n";
constexpr std::string_view kMapNodeToLua =
    "{{ tmplId={0}, x={1}, y={2}, forward={3}, gridType={4}, objectType={5}, objectId={6}, triggerId={7}, "
    "triggerArea={{ {8} }}, offsetY={9}, area={10}, objArea={{ {11} }}, scale={12}, isHidden={13} }}";
constexpr std::string_view kMapNodeToJson =
    "{{ \r\n    \"tmplId\":{4},\r\n    \"gridType\":{0}, \r\n    \"objectType\":{2}, \r\n    \"objectId\":{3}, \r\n"
    "    \"triggerId\":{1}, \r\n    \"triggerArea\":[{5}],\r\n    \"offsetY\":{6},\r\n    \"area\":{7}\r\n}}";
constexpr std::string_view kAreaToLua =
    "k{0} = {{ id = {0}, name = \"{1}\", desc = \"{2}\", born = {3}, dir = {6}, conditions = {{ {4} }}, "
    "clouds = {{ {5} }} }}";
constexpr std::string_view kAreaToServerJson = "\"{0}\":{{ \"id\":{0}, \"conditions\":[{1}], \"born\":{2} }}";
constexpr std::string_view kCloudToLua = "{{ position = {0}, rotation = {1}, scale = {2}, index = {3} }},\n";
constexpr std::string_view kFormatToJson =
    "{{\r\n    \"name\":\"{0}\",\r\n    \"tmplId\":{1},\r\n    \"defaultUnlockArea\": {4},\r\n    \"nodes\":[\r\n{2}\r\n"
    "    ],\r\n    \"areas\":{{\r\n{3}\r\n    }}\r\n}}";

std::string I(int32_t v) { return std::to_string(v); }

template <class T, class Fn>
std::string Join(const std::vector<T>& items, std::string_view sep, Fn&& form) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += sep;
        out += form(items[i]);
    }
    return out;
}

// "\t\t{ a,b,c }" per row, rows joined by ",\n".
std::string GridLines(const std::optional<std::vector<std::vector<int32_t>>>& grid) {
    if (!grid) return {};
    return Join(*grid, ",\n", [](const std::vector<int32_t>& row) {
        return "\t\t{ " + Join(row, ",", [](int32_t v) { return I(v); }) + " }";
    });
}

// The file name on its comment line: a line break would end the comment
// and turn the rest of the name into code the game's scripts run.
std::string CommentLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

int32_t CeilScaled(float scale, int32_t v) { return static_cast<int32_t>(std::ceil(scale * static_cast<float>(v))); }

}  // namespace

int32_t GridRowsFor(int32_t height) {
    int32_t n = static_cast<int32_t>(std::ceil(static_cast<float>(height) / AdventureConst::GapZ));
    return n % 2 == 0 ? n + 1 : n;
}

int32_t GridColsFor(int32_t width) {
    int32_t n = static_cast<int32_t>(std::ceil(static_cast<float>(width) / AdventureConst::GapX));
    return n % 2 == 0 ? n + 1 : n;
}

std::string V2Int::ToLua() const { return FormatV("{{x={0}, y={1}}}", I(x), I(y)); }
std::string V2Int::ToJson() const { return FormatV("{{ \"x\":{0}, \"y\":{1} }}", I(x), I(y)); }
std::string V2Int::ToString() const { return FormatV("x:{0}, y:{1}", I(x), I(y)); }

std::string V3Float::ToLua() const {
    auto c = [](float v) { return DoubleText(RoundHalfEven(static_cast<double>(v), 3)); };
    return FormatV("{{x={0},y={1},z={2}}}", c(x), c(y), c(z));
}

MapNodeData::MapNodeData(int32_t id, std::string name, int32_t gridType, int32_t triggerType, int32_t objType,
                         int32_t objId, int32_t row, int32_t col)
    : scale(1), x(col), y(row), tmplId(id), name(std::move(name)) {
    forward = 0;
    SetGridType(gridType);
    SetTrigger(triggerType);
    SetObject(objType, objId);
}

void MapNodeData::SetGridType(int32_t type) {
    gridType = type;
    cell = DataManager::I().cells.GetSharedByTmplId(type);
}

void MapNodeData::SetTrigger(int32_t id) {
    if (id == triggerId) return;
    triggerId = id;
    if (id > 0) trigger = DataManager::I().triggers.GetSharedByTmplId(id);
}

void MapNodeData::SetObject(int32_t objType, int32_t objId) {
    objectType = objType;
    objectId = objId;
    mObj = DataManager::I().GetObjectDataByTmplId(objType, objId);
}

std::string MapNodeData::ToLua() const {
    auto cells = [](const std::vector<V2Int>& list) { return Join(list, ", ", [](const V2Int& v) { return v.ToLua(); }); };
    return FormatV(kMapNodeToLua, I(tmplId), I(x), I(y), I(forward), I(gridType), I(objectType), I(objectId),
                   I(triggerId), cells(triggerArea), FloatText(offsetY), I(area), cells(objArea), FloatText(scale),
                   std::string(isHidden ? "true" : "false"));
}

std::string MapNodeData::ToJson() const {
    return FormatV(kMapNodeToJson, I(gridType), I(triggerId), I(objectType), I(objectId), I(tmplId),
                   Join(triggerArea, ",", [](const V2Int& v) { return v.ToJson(); }), FloatText(offsetY), I(area));
}

std::string MapAreaCloudData::ToLua() const {
    return FormatV(kCloudToLua, position.ToLua(), rotation.ToLua(), scale.ToLua(), I(index));
}

std::string MapAreaData::GetConditions() const {
    return Join(conditions, ",", [](int32_t v) { return I(v); });
}

std::string MapAreaData::ToLua() const {
    std::string cloudText;
    for (const auto& c : clouds) cloudText += c.ToLua();
    return FormatV(kAreaToLua, I(id), LuaQuoted(name), LuaQuoted(desc), born.ToLua(), GetConditions(), cloudText,
                   FloatText(dir));
}

std::string MapAreaData::ToServerJson() const {
    return FormatV(kAreaToServerJson, I(id), GetConditions(), born.ToJson());
}

std::string ServerSceneData::ToJson() const {
    std::string nodeLines = Join(nodes, ",\n", [](const MapNodeData& n) { return "\t\t" + n.ToJson(); });
    std::string areaLines = Join(areas, ",\n", [](const MapAreaData& a) { return "\t\t" + a.ToServerJson(); });
    return FormatV(kFormatToJson, JsonQuoted(name), I(tmplId), nodeLines, areaLines, I(defaultUnlockArea));
}

std::string tpl_adventure_point::ToLua() const {
    std::string nodeLines;
    if (nodes) nodeLines = Join(*nodes, ",\n", [](const MapNodeData& n) { return "\t\t" + n.ToLua(); });
    std::string areaLines;
    if (areas) areaLines = Join(*areas, ",\n", [](const MapAreaData& a) { return "\t\t" + a.ToLua(); });
    return FormatV(kSceneNodeToLua, CommentLine(fileName), I(tmplId), I(width), I(height), LuaQuoted(sceneName),
                   nodeLines, GridLines(paths), I(rows), I(cols), GridLines(areaShapes), I(defaultUnlockArea),
                   areaLines);
}

void tpl_adventure_point::Check() {
    if (!nodes || !paths) return;
    // The declared size may disagree with the arrays of a file read from
    // disk: only cells present in both are visited.
    auto cellAt = [](std::vector<std::vector<int32_t>>& grid, int32_t r, int32_t c) -> int32_t* {
        if (r < 0 || static_cast<size_t>(r) >= grid.size()) return nullptr;
        auto& row = grid[static_cast<size_t>(r)];
        if (c < 0 || static_cast<size_t>(c) >= row.size()) return nullptr;
        return &row[static_cast<size_t>(c)];
    };
    const int32_t newRows = GridRowsFor(height);
    const int32_t newCols = GridColsFor(width);
    if (rows <= 0 || cols <= 0) {
        // A scale over an empty grid would be infinite.
        core::Log::e("tpl_adventure_point.Check: grid size rows = {0}, cols = {1} cannot be rescaled", I(rows), I(cols));
        return;
    }
    const float rowScale = static_cast<float>(newRows) / static_cast<float>(rows);
    const float colScale = static_cast<float>(newCols) / static_cast<float>(cols);
    if (rowScale == 1.0f && colScale == 1.0f) {
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < cols; ++c)
                if (int32_t* v = cellAt(*paths, r, c); v && *v != 1) *v = 0;
        return;
    }
    for (MapNodeData& n : *nodes) {
        n.x = CeilScaled(colScale, n.x);
        n.y = CeilScaled(rowScale, n.y);
        if (n.triggerId != -1 && !n.triggerArea.empty())
            for (V2Int& t : n.triggerArea) {
                t.x = CeilScaled(colScale, t.x);
                t.y = CeilScaled(rowScale, t.y);
            }
    }
    // Copies every cell other than `empty` of `old` to its scaled place in a
    // new grid filled with `empty`, logging (and skipping) cells that land
    // outside it.
    auto rescale = [&](std::vector<std::vector<int32_t>>& old, int32_t empty) {
        std::vector<std::vector<int32_t>> grid(static_cast<size_t>(newRows),
                                               std::vector<int32_t>(static_cast<size_t>(newCols), empty));
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < cols; ++c) {
                const int32_t* v = cellAt(old, r, c);
                if (!v || *v == empty) continue;
                const int32_t nc = CeilScaled(colScale, c);
                const int32_t nr = CeilScaled(rowScale, r);
                if (nc >= newCols || nr >= newRows) {
                    core::Log::f("old pos => ({0},{1}), new pos => ({2}, {3}), scale => ({5}, {4}), row,col => ({6}, {7})",
                                 I(r), I(c), I(nr), I(nc), FloatText(colScale), FloatText(rowScale), I(newRows),
                                 I(newCols));
                    continue;
                }
                grid[static_cast<size_t>(nr)][static_cast<size_t>(nc)] = empty == 1 ? 0 : *v;  // a road stays road; an area keeps its id
            }
        old = std::move(grid);
    };
    rescale(*paths, 1);
    if (areas && areaShapes) {
        for (MapAreaData& a : *areas) {
            a.born.x = CeilScaled(colScale, a.born.x);
            a.born.y = CeilScaled(rowScale, a.born.y);
        }
        rescale(*areaShapes, -1);
    }
}

}  // namespace vaskor::tools
