#ifdef MERGEKEEP_HAVE_SDL

#include "platform/sdl/AtlasPacker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace mk {
namespace {

bool Overlap(const AtlasPacker::Spot& a, const AtlasPacker::Spot& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Spots of many sizes until the page is full: none overlaps another or leaves the page, and
// with all of them given back the whole page is free again.
TEST(AtlasPackerTest, SpotsStayApartOnThePageAndAllComeBack) {
    AtlasPacker packer(256, 256);
    std::vector<AtlasPacker::Spot> spots;
    for (int i = 0; i < 400; ++i) {
        const int w = 5 + (i * 37) % 60;
        const int h = 5 + (i * 53) % 45;
        if (std::optional<AtlasPacker::Spot> spot = packer.Place(w, h)) {
            EXPECT_EQ(spot->width, w);
            EXPECT_EQ(spot->height, h);
            spots.push_back(*spot);
        }
    }
    ASSERT_GT(spots.size(), 20u);
    long long area = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        const AtlasPacker::Spot& a = spots[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 256 && a.y + a.height <= 256);
        for (size_t j = i + 1; j < spots.size(); ++j)
            EXPECT_FALSE(Overlap(a, spots[j])) << "spots " << i << " and " << j;
        area += static_cast<long long>(a.width) * a.height;
    }
    EXPECT_EQ(packer.UsedArea(), area);
    EXPECT_GT(area, 256 * 256 / 2) << "the page is less than half used when full";
    for (const AtlasPacker::Spot& spot : spots)
        packer.Free(spot);
    EXPECT_TRUE(packer.Empty());
    EXPECT_EQ(packer.UsedArea(), 0);
    const std::optional<AtlasPacker::Spot> whole = packer.Place(256, 256);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->x, 0);
    EXPECT_EQ(whole->y, 0);
}

// A spot given back is taken by the next one that fits there, and two given back side by
// side make room for one as wide as both.
TEST(AtlasPackerTest, GivenBackRoomIsUsedAgain) {
    AtlasPacker packer(100, 16);
    std::vector<AtlasPacker::Spot> row;
    for (int i = 0; i < 5; ++i)
        row.push_back(*packer.Place(20, 16));
    EXPECT_FALSE(packer.Place(20, 16).has_value()) << "the page is full";
    packer.Free(row[1]);
    const std::optional<AtlasPacker::Spot> again = packer.Place(20, 10);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->x, row[1].x);
    packer.Free(*again);
    packer.Free(row[2]);
    const std::optional<AtlasPacker::Spot> wide = packer.Place(40, 16);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->x, row[1].x);
}

TEST(AtlasPackerTest, WhatCannotFitIsRefused) {
    AtlasPacker packer(64, 64);
    EXPECT_FALSE(packer.Place(65, 10).has_value());
    EXPECT_FALSE(packer.Place(10, 65).has_value());
    EXPECT_FALSE(packer.Place(0, 10).has_value());
    EXPECT_FALSE(packer.Place(10, -1).has_value());
    EXPECT_TRUE(packer.Empty());
}

} // namespace
} // namespace mk

#endif
