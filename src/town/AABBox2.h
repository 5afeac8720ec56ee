#pragma once

// An axis-aligned box in map points: minimum and maximum corner.
struct AABBox2 {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    // Touching edges count as meeting.
    bool isCollideWith(const AABBox2& other) const {
        return !(minX > other.maxX || maxX < other.minX || minY > other.maxY || maxY < other.minY);
    }
    bool contains(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};
