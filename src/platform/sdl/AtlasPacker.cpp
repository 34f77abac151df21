#include "platform/sdl/AtlasPacker.h"

#include <algorithm>

namespace mk {

AtlasPacker::AtlasPacker(int w, int h) : width(std::max(0, w)), height(std::max(0, h)) {}

std::optional<AtlasPacker::Spot> AtlasPacker::Take(Shelf& shelf, int w, int h) {
    for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
        if (it->second - it->first < w)
            continue;
        const Spot spot{it->first, shelf.y, w, h};
        it->first += w;
        if (it->first == it->second)
            shelf.free.erase(it);
        ++shelf.spots;
        usedArea += static_cast<long long>(w) * h;
        return spot;
    }
    return std::nullopt;
}

std::optional<AtlasPacker::Spot> AtlasPacker::Place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width || h > height)
        return std::nullopt;
    const int row = std::min(height, (h + kRowStep - 1) / kRowStep * kRowStep);
    // A shelf of this row's height first; then one left empty that is tall enough.
    for (Shelf& shelf : shelves) {
        if (shelf.height == row) {
            if (std::optional<Spot> spot = Take(shelf, w, h))
                return spot;
        }
    }
    for (Shelf& shelf : shelves) {
        if (shelf.spots == 0 && shelf.height >= h) {
            if (std::optional<Spot> spot = Take(shelf, w, h))
                return spot;
        }
    }
    if (top + row <= height) {
        shelves.push_back({top, row, 0, {{0, width}}});
        top += row;
        return Take(shelves.back(), w, h);
    }
    // The page is cut up: any shelf tall enough, however much of its height goes unused.
    for (Shelf& shelf : shelves) {
        if (shelf.height >= h) {
            if (std::optional<Spot> spot = Take(shelf, w, h))
                return spot;
        }
    }
    return std::nullopt;
}

void AtlasPacker::Free(const Spot& spot) {
    auto shelf =
        std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) { return s.y == spot.y; });
    if (shelf == shelves.end() || shelf->spots == 0)
        return;
    std::vector<std::pair<int, int>>& free = shelf->free;
    const std::pair<int, int> span{spot.x, spot.x + spot.width};
    auto at = std::lower_bound(free.begin(), free.end(), span);
    at = free.insert(at, span);
    // Joined with the free spans it touches.
    if (auto next = at + 1; next != free.end() && next->first == at->second) {
        at->second = next->second;
        free.erase(next);
    }
    if (at != free.begin()) {
        if (auto before = at - 1; before->second == at->first) {
            before->second = at->second;
            free.erase(at);
        }
    }
    --shelf->spots;
    usedArea -= static_cast<long long>(spot.width) * spot.height;
    if (shelf->spots == 0)
        shelf->free = {{0, width}};
    // Empty shelves at the top go back to the page, for shelves of any height.
    while (!shelves.empty() && shelves.back().spots == 0) {
        top = shelves.back().y;
        shelves.pop_back();
    }
}

} // namespace mk
