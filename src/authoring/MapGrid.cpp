/*
 * Gives one grid cell its site, labels and tint, and backs the row-by-column table in which the
 * grid managers look cells up. Awake collects the material and the two labels, and the setters
 * skip whichever of them is absent. A state change runs from ChangeState through GetColorByState
 * to SetColor, which writes to the material. The table holds references and destroys no cell
 * object itself.
 */
#include "authoring/MapGrid.h"

#include <string>

#include "authoring/MapGridManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"

namespace vaskor::tools {

// Maps 0..255 to 0..1 for the material; the Default state's alpha of 40 becomes about 0.157.
engine::Color ToColor(engine::Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

namespace {

engine::TextMesh* LabelUnder(engine::Transform* t, std::string_view child) {
    engine::Transform* c = t->Find(child);
    return c ? c->gameObject()->GetComponentInChildren<engine::TextMesh>(true) : nullptr;
}

}  // namespace

void MapGrid::Awake() {
    if (auto* r = GetComponent<engine::Renderer>()) mat = engine::Ref<engine::Material>(r->material());
    txtSite = engine::Ref<engine::TextMesh>(LabelUnder(transform(), "Site"));
    txtValue = engine::Ref<engine::TextMesh>(LabelUnder(transform(), "Value"));
    // Comes after the material lookup, since the tint is written through mat and would be dropped
    // while mat is unset.
    ChangeState(MapGridState::Default);
}

void MapGrid::OnDestroy() {
    // The material is this cell's own copy (Renderer::material).
    if (engine::Material* m = mat.get()) engine::Object::Destroy(m);
    mat.reset();
}

void MapGrid::SetSite(int32_t r, int32_t c) {
    row = r;
    col = c;
    if (engine::TextMesh* t = txtSite.get()) t->set_text(std::to_string(c) + "," + std::to_string(r));
    // Distinct for each site as long as columns stay within 0 to 9999: row 3, column 12 gives
    // 30012.
    key = c + r * 10000;
}

void MapGrid::SetValue(int32_t value) {
    if (engine::TextMesh* t = txtValue.get()) t->set_text(std::to_string(value));
}

void MapGrid::ChangeState(MapGridState s) {
    state = s;
    SetColor(GetColorByState(s));
}

engine::Color32 MapGrid::GetColorByState(MapGridState s) {
    const auto i = static_cast<size_t>(s);
    // A value outside the enumeration takes the default colour.
    return i < kStateColors.size() ? kStateColors[i] : kStateColors[0];
}

void MapGrid::SetColor(engine::Color32 c) {
    if (engine::Material* m = mat.get()) m->SetColor(std::string(kTintColor), ToColor(c));
}

void MapGrid::SetColor(int r, int g, int b, int a) {
    // Components are expected in 0 to 255; the conversion keeps the value modulo 256 instead of
    // clamping, so 300 arrives as 44.
    SetColor(engine::Color32{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                             static_cast<uint8_t>(a)});
}

bool MapGrid::Equal(const MapGrid* other) const {
    return engine::IsAlive(other) && other->row == row && other->col == col;
}

MapGrid* MapGrid::Clone() const {
    MapGrid* g = MapGridManager::I().NewMapGrid();
    if (!g) return nullptr;
    g->state = state;
    g->SetSite(row, col);
    engine::Transform* t = g->transform();
    const engine::Transform* self = transform();
    // The parent goes in first, because the local values copied next are relative to it.
    t->SetParent(self->parent(), false);
    t->SetLocalScale(self->localScale());
    t->SetLocalRotation(self->localRotation());
    t->SetLocalPosition(self->localPosition());
    return g;
}

void MapGridArray::Reset(int32_t rows, int32_t cols) {
    // One count at zero or below empties both: 5 rows by 0 columns becomes 0 by 0, which keeps the
    // counts in step with cells_.
    rows_ = rows > 0 && cols > 0 ? rows : 0;
    cols_ = rows > 0 && cols > 0 ? cols : 0;
    cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), {});
}

MapGrid* MapGridArray::At(int32_t row, int32_t col) const {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
    // Row-major index, widened before multiplying so the product is not computed in int32_t: with
    // 7 columns, row 2, column 3 is 2 * 7 + 3 = 17.
    return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)].get();
}

void MapGridArray::Set(int32_t row, int32_t col, MapGrid* g) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return;
    cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)] = engine::Ref<MapGrid>(g);
}

}  // namespace vaskor::tools
