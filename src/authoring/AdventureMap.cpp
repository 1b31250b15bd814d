/*
 * Turns an in-memory map into text and refits a map read from disk to the grid its scene needs.
 * Records format themselves and the enclosing document joins the pieces, so
 * tpl_adventure_point::ToLua and ServerSceneData::ToJson pull in nodes and areas through the same
 * small helpers. Check works in two passes: it first makes sure that the positions it will move
 * still fit 32 bits, then moves nodes, trigger cells, birth cells and grid cells by one scale
 * factor per axis. Columns go with x and width, rows with y and height. The node setters read
 * template rows from DataManager, whose tables must be built first for those lookups to find
 * anything.
 */
#include "authoring/AdventureMap.h"

#include <algorithm>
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
// The placeholders follow the argument order of MapNodeData::ToJson, not their order in the text.
// The node's own x and y are not part of the server text.
constexpr std::string_view kMapNodeToJson =
    "{{ \r\n    \"tmplId\":{4},\r\n    \"gridType\":{0}, \r\n    \"objectType\":{2}, \r\n    \"objectId\":{3}, \r\n"
    "    \"triggerId\":{1}, \r\n    \"triggerArea\":[{5}],\r\n    \"offsetY\":{6},\r\n    \"area\":{7}\r\n}}";
// Lua does not accept a bare number as a field name in a table constructor, hence the k in front
// of the id: area 5 becomes k5 = { id = 5, ... }.
constexpr std::string_view kAreaToLua =
    "k{0} = {{ id = {0}, name = \"{1}\", desc = \"{2}\", born = {3}, dir = {6}, conditions = {{ {4} }}, "
    "clouds = {{ {5} }} }}";
constexpr std::string_view kAreaToServerJson = "\"{0}\":{{ \"id\":{0}, \"conditions\":[{1}], \"born\":{2} }}";
// The comma belongs to the template, so clouds are concatenated without a separator; Lua accepts
// the trailing comma this leaves after the last one.
constexpr std::string_view kCloudToLua = "{{ position = {0}, rotation = {1}, scale = {2}, index = {3} }},\n";
constexpr std::string_view kFormatToJson =
    "{{\r\n    \"name\":\"{0}\",\r\n    \"tmplId\":{1},\r\n    \"defaultUnlockArea\": {4},\r\n    \"nodes\":[\r\n{2}\r\n"
    "    ],\r\n    \"areas\":{{\r\n{3}\r\n    }}\r\n}}";

std::string I(int32_t v) { return std::to_string(v); }

// The separator goes in front of each item but the first, so an empty list gives an empty string
// and a single item stands alone. The JSON document depends on this, since JSON allows no comma
// after the last element.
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
    // A missing grid and a grid without rows both come out as empty text, which leaves a valid
    // empty table in the Lua file.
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

// ceil(scale x v) in single precision, when it is a 32-bit integer.
std::optional<int32_t> CeilScaled(float scale, int32_t v) {
    // For example, going from 9 to 17 columns gives a scale of about 1.889, and column 3 lands on
    // ceil(5.67) = 6.
    const float r = std::ceil(scale * static_cast<float>(v));
    // Written as a negated range test so that NaN is refused as well. The upper bound is exclusive
    // because 2147483648 is a valid float but one past the largest int32_t, and casting it would
    // be undefined.
    if (!(r >= -2147483648.0f && r < 2147483648.0f)) return std::nullopt;
    return static_cast<int32_t>(r);
}

// Width 10 divided by GapX (0.63) is about 15.87, so 16 cells, raised to 17. An extent of 0 gives
// 0 cells, which counts as even, so the smallest grid has a side of 1.
std::optional<int32_t> GridSideFor(int32_t extent, float gap) {
    if (extent < 0) return std::nullopt;
    const float cells = std::ceil(static_cast<float>(extent) / gap);
    // Compared while still a float, before the cast could overflow. The limit is odd, so the
    // increment below cannot pass it: 1022 becomes 1023, and 1023 stays.
    if (cells > static_cast<float>(AdventureConst::MaxGridSide)) return std::nullopt;
    const auto n = static_cast<int32_t>(cells);
    return n % 2 == 0 ? n + 1 : n;
}

}  // namespace

std::optional<int32_t> GridRowsFor(int32_t height) { return GridSideFor(height, AdventureConst::GapZ); }

std::optional<int32_t> GridColsFor(int32_t width) { return GridSideFor(width, AdventureConst::GapX); }

std::string V2Int::ToLua() const { return FormatV("{{x={0}, y={1}}}", I(x), I(y)); }
std::string V2Int::ToJson() const { return FormatV("{{ \"x\":{0}, \"y\":{1} }}", I(x), I(y)); }
std::string V2Int::ToString() const { return FormatV("x:{0}, y:{1}", I(x), I(y)); }

std::string V3Float::ToLua() const {
    auto c = [](float v) { return DoubleText(RoundHalfEven(static_cast<double>(v), 3)); };
    return FormatV("{{x={0},y={1},z={2}}}", c(x), c(y), c(z));
}

// The body goes through the setters so that the ids and the cached template rows are filled
// together. The last two parameters are stored crosswise, col in x and row in y. A triggerType of
// 0 equals the default triggerId, so SetTrigger returns at once and the trigger row stays unset.
MapNodeData::MapNodeData(int32_t id, std::string name, int32_t gridType, int32_t triggerType, int32_t objType,
                         int32_t objId, int32_t row, int32_t col)
    : scale(1), x(col), y(row), tmplId(id), name(std::move(name)) {
    forward = 0;
    SetGridType(gridType);
    SetTrigger(triggerType);
    SetObject(objType, objId);
}

// The row is looked up on every call, even for the type already set, so passing the current type
// again refreshes the cached row. SetTrigger does not work that way.
void MapNodeData::SetGridType(int32_t type) {
    gridType = type;
    cell = DataManager::I().cells.GetSharedByTmplId(type);
}

void MapNodeData::SetTrigger(int32_t id) {
    if (id == triggerId) return;
    triggerId = id;
    // After a change from 5 to -1 the pointer still refers to row 5, so a set Trigger() does not
    // mean that triggerId is positive.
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

// The result is one member, key and value, of the areas object in the server document, not a
// document of its own.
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
    // The arguments follow the placeholder numbers, not the reading order of the template: rows
    // and cols are {7} and {8} but are printed before the nodes, which are {5}. A new field needs
    // either an argument at the end or a renumbered template.
    return FormatV(kSceneNodeToLua, CommentLine(fileName), I(tmplId), I(width), I(height), LuaQuoted(sceneName),
                   nodeLines, GridLines(paths), I(rows), I(cols), GridLines(areaShapes), I(defaultUnlockArea),
                   areaLines);
}

// Expects rows and cols to describe the arrays as they were read. Every refusal comes before the
// first write, which is what leaves a rejected map untouched. Each scale factor is the needed
// count divided by the declared one.
void tpl_adventure_point::Check() {
    if (!nodes || !paths) return;
    const std::optional<int32_t> needRows = GridRowsFor(height);
    const std::optional<int32_t> needCols = GridColsFor(width);
    if (!needRows || !needCols) {
        core::Log::e("tpl_adventure_point.Check: a scene of width {0} and height {1} gives no grid (extents from 0, "
                     "at most {2} rows and columns); the file stays as read",
                     I(width), I(height), I(AdventureConst::MaxGridSide));
        return;
    }
    const int32_t newRows = *needRows, newCols = *needCols;
    if (rows <= 0 || cols <= 0) {
        // A scale over an empty grid would be infinite.
        core::Log::e("tpl_adventure_point.Check: grid size rows = {0}, cols = {1} cannot be rescaled", I(rows), I(cols));
        return;
    }
    // The declared size may disagree with the arrays of a file read from
    // disk: only cells present in both are visited (the loops run over the
    // arrays, never over a declared size alone).
    auto forEachCell = [&](std::vector<std::vector<int32_t>>& grid, auto&& fn) {
        // Both counts were found to be positive above, so the casts to an unsigned type cannot
        // wrap. With 9 declared rows and 7 in the array, 7 are visited.
        const size_t nr = std::min(grid.size(), static_cast<size_t>(rows));
        for (size_t r = 0; r < nr; ++r) {
            auto& row = grid[r];
            const size_t nc = std::min(row.size(), static_cast<size_t>(cols));
            for (size_t c = 0; c < nc; ++c) fn(static_cast<int32_t>(r), static_cast<int32_t>(c), row[c]);
        }
    };
    const float rowScale = static_cast<float>(newRows) / static_cast<float>(rows);
    const float colScale = static_cast<float>(newCols) / static_cast<float>(cols);
    // The exact float comparison is reliable here: equal counts divide to exactly 1, and with at
    // most 1023 needed cells unequal counts differ from 1 by far more than a rounding error.
    // Nothing has to move then, and only the road values are reduced to 0 and 1, the same two
    // values the rescaling below writes.
    if (rowScale == 1.0f && colScale == 1.0f) {
        forEachCell(*paths, [](int32_t, int32_t, int32_t& v) {
            if (v != 1) v = 0;
        });
        return;
    }
    // Every rescaled position must be a 32-bit integer before anything moves.
    auto fits = [&](const V2Int& p) { return CeilScaled(colScale, p.x) && CeilScaled(rowScale, p.y); };
    // Dereferences the results without a test, so it may only be given points that fits has
    // accepted in the checking pass.
    auto scaled = [&](V2Int& p) {
        p.x = *CeilScaled(colScale, p.x);
        p.y = *CeilScaled(rowScale, p.y);
    };
    // Both passes must use this same condition; otherwise a trigger cell could be moved without
    // having been checked. Cells of a node whose triggerId is -1 keep their values.
    auto movesTriggers = [](const MapNodeData& n) { return n.triggerId != -1 && !n.triggerArea.empty(); };
    // Birth cells and area shapes are rescaled together or not at all: when one of the two lists
    // is missing, the other stays as it is.
    const bool withAreas = areas && areaShapes;
    for (const MapNodeData& n : *nodes) {
        bool ok = fits(V2Int(n.x, n.y));
        if (movesTriggers(n))
            for (const V2Int& t : n.triggerArea) ok = ok && fits(t);
        if (!ok) {
            core::Log::e("tpl_adventure_point.Check: node {0} at column {1}, row {2} (or one of its trigger cells) is "
                         "out of range when rescaled; the file stays as read",
                         I(n.tmplId), I(n.x), I(n.y));
            return;
        }
    }
    if (withAreas)
        for (const MapAreaData& a : *areas)
            if (!fits(a.born)) {
                core::Log::e("tpl_adventure_point.Check: the birth cell of area {0} is out of range when rescaled; "
                             "the file stays as read",
                             I(a.id));
                return;
            }
    for (MapNodeData& n : *nodes) {
        V2Int at(n.x, n.y);
        scaled(at);
        n.x = at.x;
        n.y = at.y;
        if (movesTriggers(n))
            for (V2Int& t : n.triggerArea) scaled(t);
    }
    // Copies every cell other than `empty` of `old` to its scaled place in a
    // new grid filled with `empty`, logging (and skipping) cells that land
    // outside it.
    auto rescale = [&](std::vector<std::vector<int32_t>>& old, int32_t empty) {
        // When the grid grows, cells that no old cell lands on keep the fill value. From 9 to 17
        // columns, old column 1 goes to 2 and old column 2 to 4, so columns 1 and 3 stay empty.
        std::vector<std::vector<int32_t>> grid(static_cast<size_t>(newRows),
                                               std::vector<int32_t>(static_cast<size_t>(newCols), empty));
        forEachCell(old, [&](int32_t r, int32_t c, int32_t& v) {
            if (v == empty) return;
            // Cells stay below the declared size, so both fit 32 bits.
            const int32_t nc = *CeilScaled(colScale, c);
            const int32_t nr = *CeilScaled(rowScale, r);
            // Rounding up can push the last row or column out when the grid shrinks. From 17 to 9
            // columns the scale is about 0.529, so column 16 gives ceil(8.47) = 9, past the last
            // index 8. Columns 2 and 3 both land on 2, where the one visited later wins.
            if (nc >= newCols || nr >= newRows) {
                core::Log::f("old pos => ({0},{1}), new pos => ({2}, {3}), scale => ({5}, {4}), row,col => ({6}, {7})",
                             I(r), I(c), I(nr), I(nc), FloatText(colScale), FloatText(rowScale), I(newRows),
                             I(newCols));
                return;
            }
            grid[static_cast<size_t>(nr)][static_cast<size_t>(nc)] = empty == 1 ? 0 : v;  // a road stays road; an area keeps its id
        });
        old = std::move(grid);
    };
    rescale(*paths, 1);
    if (withAreas) {
        for (MapAreaData& a : *areas) scaled(a.born);
        rescale(*areaShapes, -1);
    }
}

}  // namespace vaskor::tools
