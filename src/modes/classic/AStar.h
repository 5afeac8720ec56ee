#pragma once

#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"

// The map as the route search sees it: whether a tile (column, row) can be stepped on.
class AStarProtocol {
public:
    virtual ~AStarProtocol() = default;
    virtual bool isBlocked(int x, int y) = 0;
};

// Which neighbours a step may reach: the four side tiles, or those and the four diagonal ones.
enum AStarMode { ASTAR_MODE_SIDES = 0, ASTAR_MODE_EIGHT = 1 };

// One tile of a search, with its score and the node it was reached from.
struct AStarNode {
    int x = 0;
    int y = 0;
    // Cost of the walk from the start, and that cost with the estimate to the target.
    float cost = 0;
    float score = 0;
    AStarNode* parent = nullptr;
    engine::Point getPoint() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

// A route search over a tile map. One search per object: `start` fills the route with the tiles of a shortest walk
// from the start tile to the target tile, both included, in walking order, never over a blocked tile. Without such a
// walk the route ends with fewer than two entries (the start alone when both tiles are one).
class AStar : public engine::Object {
public:
    // A search gives up after this many expanded tiles; no map of the game comes near it.
    static constexpr std::size_t kMostNodes = 65536;

    void start(engine::Point startTile, engine::Point targetTile, AStarProtocol* map, std::vector<engine::Point>& route,
               AStarMode mode);

    // The tile's node of the open list, else of the closed list; none for a blocked tile; else a fresh node.
    AStarNode* getNodeBy(int x, int y);
    // The neighbours of a tile in the search's order; mode 1 adds the diagonals after the sides.
    std::vector<engine::Point> getEightNodeAround(int x, int y) const;
    // The protocol's answer for the tile's whole-number column and row; blocked (logged) without a protocol.
    bool isBlocked(engine::Point tile) const;
    // Empties the route and fills it from the first node to the end node.
    static void outputResult(const AStarNode* end, std::vector<engine::Point>& route);
    // The open list's order: the smaller score first.
    static bool comparator(const AStarNode* a, const AStarNode* b) { return a->score < b->score; }

private:
    AStarNode* find(const std::vector<AStarNode*>& list, int x, int y) const;
    float estimate(int x, int y) const;
    void openNode(AStarNode* node);
    void relax(AStarNode* current, AStarNode* next);

    std::vector<std::unique_ptr<AStarNode>> nodes_;
    std::vector<AStarNode*> open_;
    std::vector<AStarNode*> closed_;
    AStarProtocol* protocol_ = nullptr;
    AStarMode mode_ = ASTAR_MODE_SIDES;
    int targetX_ = 0;
    int targetY_ = 0;
};
