#pragma once
// The optional board that shows a weighted grid and its paths: one quad per
// cell of the first 60 x 60 cells at (x * 0.1, 0, z * 0.1), named "x_z",
// red, with a 3-D label showing the cell's weight. A path is shown by
// colouring the labels along it in one colour picked at random.
//
// The finder it shows owns it (AStar::AttachDebug); its quads are destroyed
// with it. Cells outside the finder's grid get no quad.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class TextMesh;
}

namespace vaskor::worldmap {

class AStar;
class AStarNode;

class AStarDebug {
public:
    static constexpr int kSide = 60;

    // Builds the board at once (ShowMapGrid).
    explicit AStarDebug(AStar& aStar, uint32_t seed = std::random_device{}());
    ~AStarDebug();
    AStarDebug(const AStarDebug&) = delete;
    AStarDebug& operator=(const AStarDebug&) = delete;

    // Makes the cell's quad if needed and shows the cell's weight.
    void SetCell(int x, int z);
    // Colours the labels of `node` and of each following node that itself
    // has a next node, in one random colour.
    void ShowPath(const AStarNode* node);

    // The cell's quad and its label (nullptr when none).
    engine::GameObject* Quad(int x, int z) const;
    engine::TextMesh* Label(int x, int z) const;

    // An idle quad, or a new one: scale 0.1, turned 45 degrees about X, with
    // a child holding a label of character size 0.5 at (-0.4, 0.6, 0).
    engine::GameObject* getObj();

    // The red of a cell's quad.
    static constexpr engine::Color kCellColor{1, 0, 0, 1};

private:
    void ShowMapGrid();
    bool OnBoard(int x, int z) const;

    engine::GameObject* cube = nullptr;  // template object, not read
    AStar* _aStar;
    std::vector<engine::Ref<engine::GameObject>> _objects;  // idle quads
    std::vector<engine::Ref<engine::GameObject>> _map;      // [x * kSide + z]
    std::vector<engine::Ref<engine::GameObject>> made_;     // every quad made, for teardown
    std::mt19937 rng_;
};

}  // namespace vaskor::worldmap
