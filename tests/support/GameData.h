#pragma once

#include "data/TowerCatalogue.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace mk::test {

// The game's own resources folder in the source tree.
inline std::filesystem::path GameResources() {
    return std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources";
}

// The game's own tower catalogue, as the data object reads it at start-up.
inline std::vector<TowerEntry> GameTowerCatalogue() {
    const std::optional<std::string> text =
        Resources::ReadFile(GameResources() / "TowerCatalogue.txt");
    EXPECT_TRUE(text.has_value()) << "no TowerCatalogue.txt under " << GameResources();
    Loaded<std::vector<TowerEntry>> catalogue = TowerCatalogue::ReadText(text.value_or(""));
    EXPECT_TRUE(catalogue.Ok()) << catalogue.error;
    return catalogue.value;
}

} // namespace mk::test
