/*
 * Finds a walk between two tiles with an A* search. open_ is kept sorted by score, so start takes
 * the front node, moves it to closed_ and relaxes its neighbours until the target itself is taken.
 * nodes_ owns the nodes while the two lists and the parent links only point at them, so a new
 * start ends the life of the former search's nodes.
 */
#include "modes/classic/AStar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Log.h"

namespace {
constexpr float kSideCost = 1.0f;
constexpr float kDiagonalCost = 1.4142135f;

// Cuts toward zero: 3.9 becomes 3.
int whole(float v) { return static_cast<int>(v); }
}  // namespace

void AStar::start(engine::Point startTile, engine::Point targetTile, AStarProtocol* map,
                  std::vector<engine::Point>& route, AStarMode mode) {
    route.clear();
    nodes_.clear();
    open_.clear();
    closed_.clear();
    protocol_ = map;
    mode_ = mode;
    targetX_ = whole(targetTile.x);
    targetY_ = whole(targetTile.y);
    nodes_.push_back(std::make_unique<AStarNode>());
    AStarNode* first = nodes_.back().get();
    first->x = whole(startTile.x);
    first->y = whole(startTile.y);
    first->score = estimate(first->x, first->y);
    openNode(first);
    // If the list runs dry or the cap is reached, the loop ends with the route still empty from
    // the clearing above.
    while (!open_.empty() && closed_.size() < kMostNodes) {
        AStarNode* current = open_.front();
        open_.erase(open_.begin());
        closed_.push_back(current);
        // Tested when a node is taken from the list, not when it is first seen, because a cheaper
        // way to the target may still turn up until then.
        if (current->x == targetX_ && current->y == targetY_) {
            outputResult(current, route);
            return;
        }
        for (const engine::Point& around : getEightNodeAround(current->x, current->y)) {
            AStarNode* next = getNodeBy(whole(around.x), whole(around.y));
            if (next && !find(closed_, next->x, next->y)) relax(current, next);
        }
    }
}

void AStar::relax(AStarNode* current, AStarNode* next) {
    const bool diagonal = next->x != current->x && next->y != current->y;
    const float cost = current->cost + (diagonal ? kDiagonalCost : kSideCost);
    const bool known = find(open_, next->x, next->y) != nullptr;
    // The test for known matters: a fresh node has cost 0 and would otherwise be refused here.
    if (known && cost >= next->cost) return;
    // Taken out before its score changes, since openNode's binary search needs a sorted list.
    if (known) open_.erase(std::find(open_.begin(), open_.end(), next));
    next->parent = current;
    next->cost = cost;
    next->score = cost + estimate(next->x, next->y);
    openNode(next);
}

// Inserted behind every node of an equal score, so that among equals the first found is tried first.
void AStar::openNode(AStarNode* node) {
    open_.insert(std::upper_bound(open_.begin(), open_.end(), node, comparator), node);
}

// With 5 columns and 2 rows to go, side steps give 7; with diagonals it is 3 straight plus 2
// diagonal steps, about 5.83. Neither exceeds the true cost, which keeps the walk found a shortest
// one.
float AStar::estimate(int x, int y) const {
    const int dx = std::abs(targetX_ - x), dy = std::abs(targetY_ - y);
    if (mode_ == ASTAR_MODE_SIDES) return static_cast<float>(dx + dy);
    return static_cast<float>(std::max(dx, dy) - std::min(dx, dy)) +
           kDiagonalCost * static_cast<float>(std::min(dx, dy));
}

AStarNode* AStar::find(const std::vector<AStarNode*>& list, int x, int y) const {
    const auto it =
        std::find_if(list.begin(), list.end(), [x, y](const AStarNode* n) { return n->x == x && n->y == y; });
    return it == list.end() ? nullptr : *it;
}

AStarNode* AStar::getNodeBy(int x, int y) {
    if (AStarNode* node = find(open_, x, y)) return node;
    if (AStarNode* node = find(closed_, x, y)) return node;
    if (isBlocked({static_cast<float>(x), static_cast<float>(y)})) return nullptr;
    // The fresh node is in neither list until relax opens it.
    nodes_.push_back(std::make_unique<AStarNode>());
    AStarNode* node = nodes_.back().get();
    node->x = x;
    node->y = y;
    return node;
}

std::vector<engine::Point> AStar::getEightNodeAround(int x, int y) const {
    auto p = [](int px, int py) { return engine::Point(static_cast<float>(px), static_cast<float>(py)); };
    std::vector<engine::Point> around{p(x, y + 1), p(x, y - 1), p(x - 1, y), p(x + 1, y)};
    if (mode_ == ASTAR_MODE_EIGHT) {
        around.insert(around.end(), {p(x - 1, y - 1), p(x - 1, y + 1), p(x + 1, y - 1), p(x + 1, y + 1)});
    }
    return around;
}

bool AStar::isBlocked(engine::Point tile) const {
    if (!protocol_) {
        engine::log("isBlocked: delegate is nil!");
        return true;
    }
    return protocol_->isBlocked(whole(tile.x), whole(tile.y));
}

void AStar::outputResult(const AStarNode* end, std::vector<engine::Point>& route) {
    route.clear();
    // The first node has no parent, which ends the walk back; the tiles come out target first,
    // hence the reversal.
    for (const AStarNode* node = end; node; node = node->parent) route.push_back(node->getPoint());
    std::reverse(route.begin(), route.end());
}
