/*
 * Small value types for positions, offsets and boxes, with their arithmetic inline. Operators work
 * on copies, and both Distance overloads subtract and then take Length, so each call costs a
 * square root. Rect is filled corner by corner or through FromCenter, then asked about overlaps
 * and points.
 */
#pragma once

#include <cmath>

namespace mk {

// Plain 2D and 3D vectors in world units (or screen points where a function says so).
struct Vector2 {
    float x = 0;
    float y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    // Exact comparison of both floats without tolerance, so equal-looking results of different
    // sums may compare unequal.
    friend bool operator==(Vector2 a, Vector2 b) = default;
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector2 XY() const { return {x, y}; }
    static Vector3 One() { return {1, 1, 1}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}
inline float Distance(Vector2 a, Vector2 b) {
    return (a - b).Length();
}

// An axis-aligned rectangle in world units, min corner inclusive.
struct Rect {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;

    // Touching edges count: boxes spanning x 0 to 1 and 1 to 2 overlap if their y ranges meet too.
    bool Overlaps(const Rect& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    bool Contains(Vector2 p) const {
        return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
    }
    // half is half the width and height; a negative component puts min above max, and Contains
    // then rejects every point.
    static Rect FromCenter(Vector2 c, Vector2 half) {
        return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    }
};

} // namespace mk
