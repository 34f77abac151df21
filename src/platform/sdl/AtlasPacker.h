#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace mk {

// Places rectangles on one page of a texture atlas and takes them back. The page is cut into
// shelves across its width, each as tall as the rectangles it holds (heights rounded up to
// kRowStep, so texts of one size and pictures of one size share a shelf); a shelf keeps the
// spans of its width still free, so a rectangle given back leaves room for the next one. A
// shelf left empty can be taken by any rectangle it is tall enough for, and empty shelves at
// the top of the page are given back to the page.
class AtlasPacker {
public:
    struct Spot {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    static constexpr int kRowStep = 8; // pixels

    AtlasPacker(int width, int height);

    // A free place of width x height on the page, now taken; nothing when none is left.
    std::optional<Spot> Place(int width, int height);
    // Gives back a spot that Place gave.
    void Free(const Spot& spot);

    bool Empty() const { return shelves.empty(); }
    // Pixels in use (the spots' own areas).
    long long UsedArea() const { return usedArea; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int spots = 0;                         // in use on it
        std::vector<std::pair<int, int>> free; // [from, to) across, sorted, apart
    };
    std::optional<Spot> Take(Shelf& shelf, int width, int height);

    int width;
    int height;
    int top = 0;                // where the next shelf starts
    std::vector<Shelf> shelves; // from the bottom of the page (y 0) up
    long long usedArea = 0;
};

} // namespace mk
