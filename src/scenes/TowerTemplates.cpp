#include "scenes/TowerTemplates.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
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

#include <array>
#include <cstdio>
#include <string>

namespace mk {

namespace {

// The dark plate under a number.
const Color kPlate = Color::FromHex("000000C0");

// World units; a board cell is 137.5752 wide.
constexpr float kCell = 137.5752f;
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

// What tower number n is, and what the player is told about it in its state panel.
enum class Kind { Attack, Crusher, Landmine, Heal, PowerBuff, SpeedBuff, Shield, Elixir, Mat };
struct TowerRecipe {
    Kind kind;
    std::string_view bullet; // attack kinds only
    std::string_view title;
    std::string_view hint;
};
const std::array<TowerRecipe, kTowerTemplateCount> kRecipes = {{
    {Kind::Attack, kAttackBulletTemplate, "Shooter", "Shoots the first enemy in reach"},
    {Kind::Attack, kSlowBulletTemplate, "Frost", "Its shots slow enemies down"},
    {Kind::Attack, kPoisonBulletTemplate, "Venom", "Its shots poison enemies"},
    {Kind::Attack, kAttackBulletTemplate, "Longbow", "Long reach, heavy shots"},
    {Kind::Shield, {}, "Guard", "Blocks enemies; never attacks"},
    {Kind::Crusher, {}, "Crusher", "Hits every enemy in reach"},
    {Kind::Landmine, {}, "Bomb", "Explodes when an enemy strikes it"},
    {Kind::PowerBuff, {}, "Power", "Raises the power of towers around"},
    {Kind::SpeedBuff, {}, "Haste", "Speeds up towers around"},
    {Kind::Heal, {}, "Healer", "Heals towers around"},
    {Kind::Elixir, {}, "Well", "Makes elixir"},
    {Kind::Mat, {}, "Coin mat", "Makes coins"},
}};

BaseTower* AddKind(GameObject& o, Kind kind) {
    switch (kind) {
    case Kind::Attack:
        return o.AddComponent<AttackTower>();
    case Kind::Crusher:
        return o.AddComponent<CrusherTower>();
    case Kind::Landmine:
        return o.AddComponent<LandmineTower>();
    case Kind::Heal:
        return o.AddComponent<HealTower>();
    case Kind::PowerBuff:
        return o.AddComponent<PowerBuffTower>();
    case Kind::SpeedBuff:
        return o.AddComponent<SpeedBuffTower>();
    case Kind::Shield:
        return o.AddComponent<ShieldTower>();
    case Kind::Elixir:
        return o.AddComponent<ElixirTower>();
    case Kind::Mat:
        return o.AddComponent<MatTower>();
    }
    return nullptr;
}

std::string_view BulletPicture(std::string_view bullet) {
    if (bullet == kSlowBulletTemplate)
        return "Bullet_Slow";
    if (bullet == kPoisonBulletTemplate)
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
        TemplateParts::AddSprite(*range, {kCell, kCell}, "Range_Circle", kRangeDepth + 1));
    // A slightly larger, darker ring a little lower: the shadow of the disc.
    GameObject* edge = TemplateParts::Child(*range, "RangeEdge");
    t.rangeSprite.emplace_back(TemplateParts::AddSprite(*edge, {kCell, kCell}, "Range_Circle",
                                                        kRangeDepth, Color::FromHex("00000060")));
}

GameObject* BuildStatePanel(GameObject& tower, BaseTower& t, const TowerRecipe& recipe) {
    GameObject* panel = TemplateParts::Child(tower, "StatePanel", {0, 180});
    panel->SetActive(false);
    // A light frame round a dark card, so light text reads over any part of the board.
    TemplateParts::AddSprite(*panel, {372, 172}, {}, kPanelDepth, Color::FromHex("F2E3B3"));
    TemplateParts::AddSprite(*TemplateParts::Child(*panel, "Card"), {360, 160}, {}, kPanelDepth + 1,
                             Color::FromHex("1E2838F2"));
    TemplateParts::AddLabel(*TemplateParts::Child(*panel, "Title", {-50, 40}), {230, 50},
                            recipe.title, 42, kPanelDepth + 2);
    Label* lv =
        TemplateParts::AddLabel(*TemplateParts::Child(*panel, "LevelText", {115, 40}), {110, 50},
                                "LV.1", 40, kPanelDepth + 2, Color::FromHex("FFD54A"));
    TemplateParts::AddLabel(*TemplateParts::Child(*panel, "Hint", {0, -32}), {336, 76}, recipe.hint,
                            32, kPanelDepth + 2, Color::FromHex("E8EEF5"))
        ->overflow = Label::Overflow::Wrap;
    t.levelText.emplace_back(lv); // entry 1: "LV.{0}"
    // Read at full size at any zoom, and clear of the tower's numbers.
    auto* readable = panel->AddComponent<ZoomReadable>();
    readable->fullSizeAt = 1;
    readable->offset = ZoomReadable::Offset::Grows;
    return panel;
}

// The turning part of an attack tower: a pointer circling the tower, facing its target.
void BuildTurningPart(GameObject& tower, BaseTower& t, std::string_view bullet) {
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

GameObject* BuildTower(Engine& engine, GameObject* parent, int number) {
    const TowerRecipe& recipe = kRecipes[static_cast<size_t>(number)];
    GameObject* o = engine.CreateObject(TowerTemplateName(number), parent);
    if (parent)
        o->SetLayer(parent->Layer());
    o->SetTag("Attacker");
    BaseTower* t = AddKind(*o, recipe.kind);
    t->resourcePrefs = recipe.bullet;
    t->isBuff = recipe.kind == Kind::PowerBuff || recipe.kind == Kind::SpeedBuff;
    t->resourceID = recipe.kind == Kind::Mat ? ResourceEnum::Coin : ResourceEnum::Elixir;
    // The body enemies touch and fight, and the surface a finger presses and drags.
    o->AddComponent<BoxCollider2D>()->size = {kCell, kCell};
    o->AddComponent<DragHandler>();

    BuildRange(*o, *t);
    GameObject* picture = TemplateParts::Child(*o, "Picture");
    t->mergeIcon =
        TemplateParts::AddSprite(*picture, {kPictureSize, kPictureSize}, {}, kTowerDepth);
    t->towerAnim = picture->AddComponent<Animator>();
    if (recipe.kind == Kind::Attack) {
        BuildTurningPart(*o, *t, recipe.bullet);
        static_cast<AttackTower*>(t)->firePoint = TemplateParts::Child(*o, "FirePoint", {0, 24});
    }

    // The health bar along the cell's top edge, its number under it and the level on a badge
    // in the bottom-left corner. On a zoomed-out board the numbers grow to stay readable on a
    // phone (at least 12 px), each from the cell's edge inward, so none reaches a neighbour.
    GameObject* bar = TemplateParts::Child(*o, "HpBar", {0, kCell / 2 - 8});
    auto* hpBar = bar->AddComponent<ProgressBar>();
    hpBar->size = {108, 12};
    hpBar->depth = kNumberDepth;
    t->hpBar = hpBar;
    t->hpText = TemplateParts::AddPlateLabel(*o, "HpText", {0, kCell / 2 - 15}, {126, 34}, "", 30,
                                             kNumberDepth + 1, kPlate);
    PinTo(*t->hpText.Get(), {0.5f, 1});
    // Entry 0: the level as a bare number on a badge in the corner.
    t->levelText.emplace_back(
        TemplateParts::AddPlateLabel(*o, "Level", {-kCell / 2 + 2, -kCell / 2 + 2}, {38, 38}, "1",
                                     30, kNumberDepth + 1, kPlate));
    PinTo(*t->levelText.back().Get(), {0, 0});
    t->hpText.Get()->Owner().AddComponent<ZoomReadable>()->fullSizeAt = 1;
    t->levelText.back().Get()->Owner().AddComponent<ZoomReadable>()->fullSizeAt = 1;
    t->statePanel = BuildStatePanel(*o, *t, recipe);

    t->mergeFx = TemplateParts::AddEffect(*o, "MergeFx", 0.6f, 1.3f);
    t->breakFx = TemplateParts::AddEffect(*o, "BreakFx", 0.5f);
    if (recipe.kind == Kind::Landmine)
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

void RegisterTowerTemplates(ObjectTemplates& templates) {
    for (int n = 0; n < kTowerTemplateCount; ++n) {
        templates.Register(TowerTemplateName(n), [n](Engine& engine, GameObject* parent) {
            return BuildTower(engine, parent, n);
        });
    }
    templates.Register(std::string(kAttackBulletTemplate), BuildAttackBullet);
    templates.Register(std::string(kSlowBulletTemplate), BuildSlowBullet);
    templates.Register(std::string(kPoisonBulletTemplate), BuildPoisonBullet);
}

} // namespace mk
