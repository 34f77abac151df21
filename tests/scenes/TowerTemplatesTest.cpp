/*
 * Builds towers and bullets from the game's registered templates and checks what they carry and
 * what they do on a small board. The fixture's constructor registers the templates and reads the
 * tower table, and both must be done before a tower is made, since one number picks both the
 * template and the table row. Towers come from one helper that sets up a slot, a tower and its
 * data in turn. The tests then check the fields and widgets, the bullets' own values, and the
 * effect on an enemy, a neighbour or the resources after some seconds of play.
 */
#include "towers/TowerBoardFixture.h"

#include "support/GameData.h"

#include "app/SceneDump.h"
#include "data/TowerTableReader.h"
#include "media/ArtBook.h"
#include "platform/core/DumpWriter.h"
#include "platform/physics/Collider2D.h"
#include "platform/resources/Resources.h"
#include "scenes/HandTemplates.h"
#include "scenes/TowerTemplates.h"
#include "towers/AttackBullet.h"
#include "towers/AttackTower.h"
#include "towers/BaseSlot.h"
#include "towers/DragHandler.h"
#include "towers/LandmineTower.h"
#include "towers/PoisonBullet.h"
#include "towers/RotationToTarget.h"
#include "towers/SlowBullet.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace mk::test {
namespace {

const std::filesystem::path kResources = std::filesystem::path(MERGEKEEP_SOURCE_DIR) / "resources";

// The game's own tower table and templates on the small board, towers placed on real board
// slots as the hand places them.
class TowerTemplateBoard : public TowerBoard {
public:
    TowerTemplateBoard() {
        RegisterTowerTemplates(engine.Templates(), GameTowerCatalogue());
        const TowerTableResult table =
            TowerTableReader::Read(Resources::ReadFile(kResources / "TowerData.csv"));
        // A failed read is recorded but does not stop the constructor, as gtest's ASSERT macros
        // cannot be used in one. If no rows came back, the bounds-checked lookup in FromTemplate
        // throws.
        EXPECT_TRUE(table.Ok()) << table.error;
        rows = table.rows;
    }

    // The slot is attached before the tower is created under it, so the tower has a slot to
    // register with. Each tower takes a fresh towerCount, which the buff checks later use to tell
    // who gave the buff. It starts at level 0 with the table row of the same number; a number past
    // the table throws.
    BaseTower& FromTemplate(int number, Vector3 where = {}) {
        GameObject* slot = engine.CreateObject("Slot");
        slot->SetPosition(where);
        AttachSlot(*slot, SlotKind::Board);
        GameObject* o = engine.Instantiate(TowerTemplateName(number), slot);
        BaseTower* t = o->GetComponent<BaseTower>();
        t->towerCount = nextCount++;
        t->TowerReset(0);
        t->InitTower(rows.at(static_cast<size_t>(number)));
        return *t;
    }

    // Reads the kind from the state the tower dumps, so the dump is tested along with the
    // template.
    std::string Kind(const BaseTower& t) const {
        DumpWriter outState;
        t.DumpState(outState);
        nlohmann::json out = SceneDump::State(outState);
        return out["kind"];
    }

    std::vector<TowerData> rows;
};

TEST_F(TowerTemplateBoard, EachTowerNumberHasItsKindFlagsAndWidgets) {
    struct Case {
        const char* kind;
        std::string_view bullet;
        bool isBuff;
        ResourceEnum resource;
    };
    // The position in this list is the template number, so the order matters. An empty bullet name
    // also means that no rotating part is expected.
    const Case cases[kTowerTemplateCount] = {
        {"AttackTower", kAttackBulletTemplate, false, ResourceEnum::Elixir},
        {"AttackTower", kSlowBulletTemplate, false, ResourceEnum::Elixir},
        {"AttackTower", kPoisonBulletTemplate, false, ResourceEnum::Elixir},
        {"AttackTower", kAttackBulletTemplate, false, ResourceEnum::Elixir},
        {"ShieldTower", {}, false, ResourceEnum::Elixir},
        {"CrusherTower", {}, false, ResourceEnum::Elixir},
        {"LandmineTower", {}, false, ResourceEnum::Elixir},
        {"PowerBuffTower", {}, true, ResourceEnum::Elixir},
        {"SpeedBuffTower", {}, true, ResourceEnum::Elixir},
        {"HealTower", {}, false, ResourceEnum::Elixir},
        {"ElixirTower", {}, false, ResourceEnum::Elixir},
        {"MatTower", {}, false, ResourceEnum::Coin},
    };
    const ArtBook book{kResources / "art"};
    for (int n = 0; n < kTowerTemplateCount; ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(TowerTemplateName(n));
        // Earlier towers stay on the board, so each gets its own place 200 units further on:
        // number 11 stands at x = 2200.
        BaseTower& t = FromTemplate(n, {n * 200.0f, 0, 0});
        EXPECT_EQ(Kind(t), c.kind);
        EXPECT_EQ(t.resourcePrefs, c.bullet);
        EXPECT_EQ(t.isBuff, c.isBuff);
        EXPECT_EQ(t.resourceID, c.resource);
        EXPECT_EQ(t.Owner().Tag(), "Attacker");
        EXPECT_NE(t.Owner().GetComponent<BoxCollider2D>(), nullptr);
        ASSERT_TRUE(t.dh);
        EXPECT_TRUE(t.dh->myBaseSlot); // registered with the slot it stands on
        ASSERT_TRUE(t.hpBar && t.hpText && t.mergeIcon && t.mergeFx && t.breakFx && t.statePanel);
        ASSERT_EQ(t.levelText.size(), 2u);
        // Levels count from 0 but are shown from 1, so a tower reset to level 0 reads LV.1.
        EXPECT_EQ(t.levelText[1]->Text(), "LV.1");
        EXPECT_FALSE(t.statePanel->ActiveSelf());
        EXPECT_TRUE(book.Has(t.mergeIcon->SpriteName())) << t.mergeIcon->SpriteName();
        // The icon's name is looked up before and after a merge, so both pictures must exist in
        // the art.
        t.TowerMerge();
        EXPECT_TRUE(book.Has(t.mergeIcon->SpriteName())) << t.mergeIcon->SpriteName();
        EXPECT_EQ(static_cast<bool>(t.rotationObj), c.bullet.size() > 0);
        ASSERT_FALSE(t.rangeSprite.empty());
        EXPECT_FALSE(t.rangeSprite[0]->Owner().ActiveSelf()); // shown only while dragged
        if (n == 6) {
            EXPECT_TRUE(static_cast<LandmineTower&>(t).bombFx);
        }
    }
}

TEST_F(TowerTemplateBoard, BulletTemplatesCarryTheirSpeedsAndSlow) {
    // Created without a parent or a tower that fires it, so the values checked are the template's
    // own.
    GameObject* plain = engine.Instantiate(kAttackBulletTemplate, nullptr);
    GameObject* slow = engine.Instantiate(kSlowBulletTemplate, nullptr);
    GameObject* poison = engine.Instantiate(kPoisonBulletTemplate, nullptr);
    ASSERT_NE(plain->GetComponent<AttackBullet>(), nullptr);
    EXPECT_GT(plain->GetComponent<AttackBullet>()->speed, 0);
    EXPECT_TRUE(plain->GetComponent<AttackBullet>()->ro);
    ASSERT_NE(slow->GetComponent<SlowBullet>(), nullptr);
    EXPECT_GT(slow->GetComponent<SlowBullet>()->speed, 0);
    EXPECT_FLOAT_EQ(slow->GetComponent<SlowBullet>()->slowPercent, 30);
    ASSERT_NE(poison->GetComponent<PoisonBullet>(), nullptr);
    EXPECT_GT(poison->GetComponent<PoisonBullet>()->speed, 0);
}

// Every template placed on the board does what its kind does within a few seconds.
TEST_F(TowerTemplateBoard, EveryTemplatePlacesAndActs) {
    for (int n = 0; n < kTowerTemplateCount; ++n) {
        SCOPED_TRACE(TowerTemplateName(n));
        // Elixir restarts at 10 each round, so the check for number 10 can use a fixed figure.
        // Coins are not reset, so their count is taken first.
        dm->elixir = 10;
        const int coins = dm->Coin();
        EnemyBase& enemy = Enemy({100, 0, 0}, 1000);
        BaseTower& neighbour = FromTemplate(0, {0, -140, 0});
        // One point of damage gives number 9 something to heal: its check wants the neighbour back
        // at full health.
        neighbour.ChangeHealth(-1);
        BaseTower& t = FromTemplate(n);
        if (n == 6)
            t.ChangeHealth(-1); // an enemy strikes the mine
        // The well and the mat act once an interval of their rate: the first comes after it.
        Seconds(n >= 10 ? t.GetSpeed() + 0.2f : 5);
        // Attackers are judged by the enemy's lost health, buffs by the giver's towerCount noted
        // on the neighbour, and the last two by the resource gained.
        switch (n) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
            EXPECT_LT(enemy.hp_, 1000);
            break;
        case 4:
            EXPECT_FALSE(t.isStartCollect);
            break;
        case 7:
            EXPECT_EQ(neighbour.powerBuffNum, t.towerCount);
            break;
        case 8:
            EXPECT_EQ(neighbour.speedBuffNum, t.towerCount);
            break;
        case 9:
            EXPECT_FLOAT_EQ(neighbour.towerHP, neighbour.towerMaxHp);
            break;
        case 10:
            EXPECT_GT(dm->elixir, 10);
            break;
        case 11:
            EXPECT_GT(dm->Coin(), coins);
            break;
        }
        // Clear the board for the next tower.
        for (GameObject* o : engine.FindWithTag("Enemy"))
            o->SetActive(false);
        // Towers hang under their slots, so switching a slot off also switches off its tower.
        for (GameObject* o : engine.FindWithTag("IngameSlot"))
            o->SetActive(false);
        // The objects are only switched off, not destroyed, so the manager's list must be emptied
        // separately or the next round would still find the old towers in it.
        tm->towerList.clear();
    }
}

} // namespace
} // namespace mk::test
