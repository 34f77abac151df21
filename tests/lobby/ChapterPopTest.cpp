// The chapter panel: where it opens, the change buttons, the stage looks.
#include "lobby/ChapterPop.h"
#include "lobby/LobbyTestSupport.h"
#include "lobby/StartGameBtn.h"
#include "platform/physics/Collider2D.h"

namespace mk::test {
namespace {

// The tests write progress into Data(), call ReloadLobby() so that the panel opens on that
// progress, and then read which scene objects are active. Chapter() and Stage() take indexes from
// 0 while the object names count from 1, so Stage(0, 1) is the Stage2 object under Chapter1.
class ChapterPopTest : public LobbyTest {
protected:
    std::string Chapter(int c) const {
        return std::string(kChapters) + "/Chapter" + std::to_string(c + 1);
    }
    std::string Stage(int c, int s) const { return Chapter(c) + "/Stage" + std::to_string(s + 1); }
    int Shown() const { return At(kChapters)->GetComponent<ChapterPop>()->chapterNum; }
    bool Prev() const { return Active(std::string(kChapters) + "/PrevBtn"); }
    bool Next() const { return Active(std::string(kChapters) + "/NextBtn"); }
};

TEST_F(ChapterPopTest, AFreshStoreOpensOnChapterOneWithItsFirstStageOpen) {
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Data().selectChapter, 0);
    EXPECT_TRUE(Active(Chapter(0)));
    EXPECT_FALSE(Active(Chapter(1)));
    EXPECT_TRUE(Active(Stage(0, 0) + "/Open"));
    EXPECT_TRUE(Active(Stage(0, 0) + "/Line"));
    EXPECT_TRUE(Active(Stage(0, 1) + "/Lock"));
    EXPECT_FALSE(Active(Stage(0, 1) + "/Line"));
    // The lock picture alone does not show that taps are refused, so the collider that would take
    // them is checked as well.
    EXPECT_FALSE(At(Stage(0, 1))->GetComponent<BoxCollider2D>()->Enabled());
    EXPECT_FALSE(Prev());
    // On a fresh store the first chapter is also the furthest one reached, so neither direction
    // has anywhere to go.
    EXPECT_FALSE(Next());
    // First-run guidance points at the first stage until it is cleared.
    EXPECT_TRUE(Active(Chapter(0) + "/FirstRunPointer"));
    Data().clearStageDic[0][0] = static_cast<int>(StageState::Clear);
    ReloadLobby();
    EXPECT_FALSE(Active(Chapter(0) + "/FirstRunPointer"));
    EXPECT_TRUE(Active(Stage(0, 0) + "/Clear"));
}

TEST_F(ChapterPopTest, EachStageButtonShowsTheStagesBestStars) {
    Data().clearStageDic[0][0] = static_cast<int>(StageState::Clear);
    Data().clearStageDic[0][1] = static_cast<int>(StageState::Clear);
    Data().stageStarDic[0][0] = 2;
    Data().stageStarDic[0][1] = 3;
    ReloadLobby();
    const auto shown = [this](int stage) {
        int n = 0;
        // This counts the active stars without checking which ones they are: a best of 2 passes
        // with any two of the three showing.
        for (int i = 0; i < 3; ++i)
            n += Active(Stage(0, stage) + "/Stars/Star" + std::to_string(i)) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(0), 2);
    EXPECT_EQ(shown(1), 3);
    EXPECT_EQ(shown(2), 0) << "a stage not cleared shows none";
}

TEST_F(ChapterPopTest, TheChangeButtonsKeepTheChapterWithinThoseReached) {
    struct Case {
        int best;
        bool prevAtOpen;
    };
    // The panel opens on the best chapter, so a previous one exists exactly when best is above 0.
    const Case cases[] = {{0, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        Data().SetBestChapter(c.best);
        ReloadLobby();
        EXPECT_EQ(Shown(), c.best);
        EXPECT_EQ(Prev(), c.prevAtOpen) << c.best;
        EXPECT_FALSE(Next()) << c.best; // at BestChapter
        for (int step = c.best; step > 0; --step) {
            Tap(std::string(kChapters) + "/PrevBtn");
        }
        EXPECT_EQ(Shown(), 0) << c.best;
        EXPECT_FALSE(Prev()) << c.best;
        EXPECT_EQ(Next(), c.best > 0) << c.best;
        EXPECT_TRUE(Active(Chapter(0))) << c.best;
        // With best 0 the opening chapter is still the one on show. With 1 or 2 the walk back must
        // have hidden it.
        EXPECT_EQ(Active(Chapter(c.best)), c.best == 0) << c.best;
    }
    // Up to the last chapter: the next button goes, the previous one stays.
    for (int step = 0; step < 2; ++step) {
        // This relies on the last case above, which leaves best at 2 and chapter 0 on show, so two
        // taps go 0, 1, 2. Reordering the cases would break it.
        Tap(std::string(kChapters) + "/NextBtn");
    }
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(Data().selectChapter, 2);
    EXPECT_TRUE(Prev());
    EXPECT_FALSE(Next());
}

} // namespace
} // namespace mk::test
