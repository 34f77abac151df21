#include "scenes/TowerTemplates.h"

#include "data/BoardGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "scenes/TemplateParts.h"
#include "towers/AttackBullet.h"
#include "towers/AttackTower.h"
#include "towers/CrusherTower.h"
#include "towers/DragHandler.h"
#include "towers/ElixirTower.h"
#include "towers/HealTower.h"
#include "towers/LandmineTower.h"
#include "towers/MatTower.h"
#include "towers/PoisonBullet.h"
#include "towers/PowerBuffTower.h"
#include "towers/RotationToTarget.h"
#include "towers/ShieldTower.h"
#include "towers/SlowBullet.h"
#include "towers/SpeedBuffTower.h"
#include "towers/ZoomReadable.h"

#include <cstdio>
#include <string>

namespace mk {

namespace {

// The dark plate under a number.
const Color kPlate = Color::FromHex("000000C0");

// World units.
constexpr float kPictureSize = 118;
// Draw depths on the board: the range under the towers, the towers over the slots, their
// numbers over the enemies (40), and the shots over everything but the open panel, so a shot
// leaving a tower is not hidden by its health number.
constexpr int kRangeDepth = 4;
constexpr int kTowerDepth = 10;
constexpr int kBulletDepth = 56;
constexpr int kNumberDepth = 50;
constexpr int kPanelDepth = 70;
constexpr Vector2 kBulletSize{44, 44};

// Bullet speeds in world units per second: a shot crosses a cell in about a sixth of a second.
constexpr float kPlainBulletSpeed = 900;
constexpr float kSlowBulletSpeed = 760;
constexpr float kPoisonBulletSpeed = 760;
// Percent off the walking speed for the slow's duration.
constexpr float kSlowPercent = 30;

BaseTower* AddKind(GameObject& o, TowerKind kind) {
    switch (kind) {
    case TowerKind::Attack:
        return o.AddComponent<AttackTower>();
    case TowerKind::Crusher:
        return o.AddComponent<CrusherTower>();
    case TowerKind::Landmine:
        return o.AddComponent<LandmineTower>();
    case TowerKind::Heal:
        return o.AddComponent<HealTower>();
    case TowerKind::PowerBuff:
        return o.AddComponent<PowerBuffTower>();
    case TowerKind::SpeedBuff:
        return o.AddComponent<SpeedBuffTower>();
    case TowerKind::Shield:
        return o.AddComponent<ShieldTower>();
    case TowerKind::Elixir:
        return o.AddComponent<ElixirTower>();
    case TowerKind::Mat:
        return o.AddComponent<MatTower>();
    }
    return nullptr;
}

std::string_view BulletPicture(TowerBullet bullet) {
    if (bullet == TowerBullet::SlowBullet)
        return "Bullet_Slow";
    if (bullet == TowerBullet::PoisonBullet)
        return "Bullet_Poison";
    return "Bullet_Normal";
}

// The reach on the board: a disc whose width the tower sets to its range. The holder is drawn
// at twice its size, so the disc's edge lies at the range (a radius). Shown while dragged.
void BuildRange(GameObject& tower, BaseTower& t) {
    GameObject* range = TemplateParts::Child(tower, "Range");
    range->SetLocalScale({2, 2, 1});
    range->SetActive(false);
    t.rangeSprite.emplace_back(
        TemplateParts::AddSprite(*range, {kCellSize, kCellSize}, "Range_Circle", kRangeDepth + 1));
    // A slightly larger, darker ring a little lower: the shadow of the disc.
    GameObject* edge = TemplateParts::Child(*range, "RangeEdge");
    t.rangeSprite.emplace_back(TemplateParts::AddSprite(
        *edge, {kCellSize, kCellSize}, "Range_Circle", kRangeDepth, Color::FromHex("00000060")));
}

GameObject* BuildStatePanel(GameObject& tower, BaseTower& t, const TowerEntry& entry) {
    GameObject* panel = TemplateParts::Child(tower, "StatePanel", {0, 180});
    panel->SetActive(false);
    // A light frame round a dark card, so light text reads over any part of the board.
    TemplateParts::AddSprite(*panel, {372, 172}, {}, kPanelDepth, Color::FromHex("F2E3B3"));
    TemplateParts::AddSprite(*TemplateParts::Child(*panel, "Card"), {360, 160}, {}, kPanelDepth + 1,
                             Color::FromHex("1E2838F2"));
    TemplateParts::AddLabel(*TemplateParts::Child(*panel, "Title", {-50, 40}), {230, 50},
                            entry.title, 42, kPanelDepth + 2);
    Label* lv =
        TemplateParts::AddLabel(*TemplateParts::Child(*panel, "LevelText", {115, 40}), {110, 50},
                                "LV.1", 40, kPanelDepth + 2, Color::FromHex("FFD34D"));
    TemplateParts::AddLabel(*TemplateParts::Child(*panel, "Hint", {0, -32}), {336, 76},
                            entry.description, 32, kPanelDepth + 2, Color::FromHex("E8EEF5"))
        ->overflow = Label::Overflow::Wrap;
    t.levelText.emplace_back(lv); // entry 1: "LV.{0}"
    // Read at full size at any zoom, and clear of the tower's numbers.
    auto* readable = panel->AddComponent<ZoomReadable>();
    readable->fullSizeAt = 1;
    readable->offset = ZoomReadable::Offset::Grows;
    return panel;
}

// The turning part of an attack tower: a pointer circling the tower, facing its target.
void BuildTurningPart(GameObject& tower, BaseTower& t, TowerBullet bullet) {
    GameObject* turn = TemplateParts::Child(tower, "Turn");
    t.rotationObj = turn->AddComponent<RotationToTarget>();
    TemplateParts::AddSprite(*TemplateParts::Child(*turn, "Pointer", {0, 58}), {30, 30},
                             BulletPicture(bullet), kTowerDepth + 2);
}

// A plate label's point `pivot` (0..1 of its box) at its object's place, for the plate and
// its text alike, so it grows from there.
void PinTo(Label& label, Vector2 pivot) {
    label.pivot = pivot;
    if (Sprite* plate = label.Owner().GetComponent<Sprite>())
        plate->pivot = pivot;
}

GameObject* BuildTower(Engine& engine, GameObject* parent, int number, const TowerEntry& entry) {
    GameObject* o = engine.CreateObject(TowerTemplateName(number), parent);
    if (parent)
        o->SetLayer(parent->Layer());
    o->SetTag("Attacker");
    BaseTower* t = AddKind(*o, entry.kind);
    if (entry.bullet != TowerBullet::None)
        t->resourcePrefs = ToString(entry.bullet); // the bullet's template name
    t->isBuff = entry.kind == TowerKind::PowerBuff || entry.kind == TowerKind::SpeedBuff;
    t->resourceID = entry.kind == TowerKind::Mat ? ResourceEnum::Coin : ResourceEnum::Elixir;
    // The body enemies touch and fight, and the surface a finger presses and drags.
    o->AddComponent<BoxCollider2D>()->size = {kCellSize, kCellSize};
    o->AddComponent<DragHandler>();

    BuildRange(*o, *t);
    GameObject* picture = TemplateParts::Child(*o, "Picture");
    t->mergeIcon =
        TemplateParts::AddSprite(*picture, {kPictureSize, kPictureSize}, {}, kTowerDepth);
    t->towerAnim = picture->AddComponent<Animator>();
    if (entry.kind == TowerKind::Attack) {
        BuildTurningPart(*o, *t, entry.bullet);
        static_cast<AttackTower*>(t)->firePoint = TemplateParts::Child(*o, "FirePoint", {0, 24});
    }

    // The health bar along the cell's top edge, its number under it and the level on a badge
    // in the bottom-left corner. On a zoomed-out board the numbers grow to stay readable on a
    // phone (at least 12 px), each from the cell's edge inward, so none reaches a neighbour.
    GameObject* bar = TemplateParts::Child(*o, "HpBar", {0, kCellSize / 2 - 8});
    auto* hpBar = bar->AddComponent<ProgressBar>();
    hpBar->size = {108, 12};
    hpBar->depth = kNumberDepth;
    t->hpBar = hpBar;
    t->hpText = TemplateParts::AddPlateLabel(*o, "HpText", {0, kCellSize / 2 - 15}, {90, 34}, "",
                                             30, kNumberDepth + 1, kPlate);
    PinTo(*t->hpText.Get(), {0.5f, 1});
    // Entry 0: the level as a bare number on a badge in the corner.
    t->levelText.emplace_back(
        TemplateParts::AddPlateLabel(*o, "Level", {-kCellSize / 2 + 2, -kCellSize / 2 + 2},
                                     {38, 38}, "1", 30, kNumberDepth + 1, kPlate));
    PinTo(*t->levelText.back().Get(), {0, 0});
    t->hpText.Get()->Owner().AddComponent<ZoomReadable>()->fullSizeAt = 1;
    t->levelText.back().Get()->Owner().AddComponent<ZoomReadable>()->fullSizeAt = 1;
    t->statePanel = BuildStatePanel(*o, *t, entry);

    t->mergeFx = TemplateParts::AddEffect(*o, "MergeFx", 0.6f, 1.3f);
    t->breakFx = TemplateParts::AddEffect(*o, "BreakFx", 0.5f);
    if (entry.kind == TowerKind::Landmine)
        static_cast<LandmineTower*>(t)->bombFx = TemplateParts::AddEffect(*o, "BombFx", 0.7f, 2.4f);
    return o;
}

template <typename T>
T* BuildBulletRoot(Engine& engine, GameObject* parent, std::string_view name, float speed) {
    GameObject* o = engine.CreateObject(name, parent);
    if (parent)
        o->SetLayer(parent->Layer());
    T* b = o->AddComponent<T>();
    b->speed = speed;
    return b;
}

GameObject* BuildAttackBullet(Engine& engine, GameObject* parent) {
    auto* b =
        BuildBulletRoot<AttackBullet>(engine, parent, kAttackBulletTemplate, kPlainBulletSpeed);
    GameObject* picture = TemplateParts::Child(b->Owner(), "Picture");
    TemplateParts::AddSprite(*picture, kBulletSize, "Bullet_Normal", kBulletDepth);
    b->ro = picture->AddComponent<RotationToTarget>();
    return &b->Owner();
}

GameObject* BuildSlowBullet(Engine& engine, GameObject* parent) {
    auto* b = BuildBulletRoot<SlowBullet>(engine, parent, kSlowBulletTemplate, kSlowBulletSpeed);
    b->slowPercent = kSlowPercent;
    TemplateParts::AddSprite(*TemplateParts::Child(b->Owner(), "Picture"), kBulletSize,
                             "Bullet_Slow", kBulletDepth);
    return &b->Owner();
}

GameObject* BuildPoisonBullet(Engine& engine, GameObject* parent) {
    auto* b =
        BuildBulletRoot<PoisonBullet>(engine, parent, kPoisonBulletTemplate, kPoisonBulletSpeed);
    TemplateParts::AddSprite(*TemplateParts::Child(b->Owner(), "Picture"), kBulletSize,
                             "Bullet_Poison", kBulletDepth);
    return &b->Owner();
}

} // namespace

std::string TowerTemplateName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "Tower_%02d", number);
    return name;
}

void RegisterTowerTemplates(ObjectTemplates& templates, std::span<const TowerEntry> catalogue) {
    if (catalogue.size() != static_cast<size_t>(kTowerTemplateCount))
        Log::Error("the tower catalogue has " + std::to_string(catalogue.size()) +
                   " towers, the "
                   "pools build " +
                   std::to_string(kTowerTemplateCount));
    for (size_t n = 0; n < catalogue.size(); ++n) {
        const int number = static_cast<int>(n);
        templates.Register(TowerTemplateName(number),
                           [number, entry = catalogue[n]](Engine& engine, GameObject* parent) {
                               return BuildTower(engine, parent, number, entry);
                           });
    }
    templates.Register(std::string(kAttackBulletTemplate), BuildAttackBullet);
    templates.Register(std::string(kSlowBulletTemplate), BuildSlowBullet);
    templates.Register(std::string(kPoisonBulletTemplate), BuildPoisonBullet);
}

} // namespace mk
