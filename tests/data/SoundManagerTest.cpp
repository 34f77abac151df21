// The sound player, the click on buttons and the mute switches.
#include "DataTestSupport.h"

#include "data/ButtonClickSound.h"
#include "data/MuteBtn.h"
#include "data/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace mk::test {
namespace {

using Kind = RecordingAudioBackend::Kind;

class SoundManagerTest : public DataTest {
protected:
    SoundManagerTest() {
        DataManager& data = Make();
        source = data.Owner().AddComponent<AudioSource>();
        // The clip name lets a test tell a start of this source from the effects in the call log.
        source->clip = "Theme";
        sound = data.Owner().AddComponent<SoundManager>(data.Prefs(), source);
        // The order matters, because the effect picks its clip by position: a button click plays
        // Click and EnemyHit plays Hit.
        sound->effectSound = {"Click", "Hit"};
        // The buttons in these tests are handed no sound manager, so the data manager has to hold
        // the one they should use.
        data.soundManager = sound;
        show = engine.CreateObject("Show");
        hide = engine.CreateObject("Hide");
        // Show starts inactive, so finding it active after a tap proves that the tap turned it on.
        show->SetActive(false);
    }

    const std::vector<RecordingAudioBackend::Call>& Calls() {
        // The cast is unchecked and holds only while the engine under test runs on the recording
        // backend. The log comes back by reference, so a later call also sees the sounds played
        // since.
        return static_cast<RecordingAudioBackend&>(engine.Audio()).Calls();
    }
    // Counts from the start of the log. A test that wants the effect of one step has to take the
    // count before it and compare.
    int Count(Kind kind) {
        int n = 0;
        for (const auto& call : Calls()) {
            n += call.kind == kind ? 1 : 0;
        }
        return n;
    }

    AudioSource* source = nullptr;
    SoundManager* sound = nullptr;
    GameObject* show = nullptr;
    GameObject* hide = nullptr;
};

TEST_F(SoundManagerTest, PlaysWhileNothingIsStoredAndNeverCutsAnEarlierSound) {
    sound->PlaySound(EffectClip::EnemyHit, 0.5f);
    sound->PlaySound(EffectClip::EnemyHit, 0.5f);
    ASSERT_EQ(Count(Kind::OneShot), 2) << "two hits in one frame both sound";
    EXPECT_EQ(Calls()[0].clip, "Hit");
    EXPECT_EQ(Calls()[0].volume, 0.5f);
    EXPECT_EQ(Count(Kind::Stop) + Count(Kind::Pause), 0);
    EXPECT_FALSE(sound->MuteCheckFx());
}

TEST_F(SoundManagerTest, ButtonClickSoundClicksAtHalfVolume) {
    GameObject* button = engine.CreateObject("Button");
    // Nothing is stored under MuteCheckFx here, and a missing key means sound is on.
    button->AddComponent<ButtonClickSound>()->OnTap();
    ASSERT_EQ(Count(Kind::OneShot), 1);
    EXPECT_EQ(Calls()[0].clip, "Click");
    EXPECT_EQ(Calls()[0].volume, 0.5f);
}

TEST_F(SoundManagerTest, MuteOnStoresPausesAndStaysSilent) {
    // The flag true makes this a button that mutes. A tap activates the first object and
    // deactivates the second.
    MuteBtn* muteOn = engine.CreateObject("MuteOn")->AddComponent<MuteBtn>(true, show, hide);
    muteOn->OnTap();
    // The fallback -1 is neither on nor off, so a key that was not written cannot pass for a
    // stored setting.
    EXPECT_EQ(store.GetInt("MuteCheckFx", -1), 1) << "a stored true reads back as the int 1";
    EXPECT_TRUE(sound->MuteCheckFx());
    EXPECT_EQ(Count(Kind::Pause), 1);
    EXPECT_EQ(Count(Kind::OneShot), 0) << "no click while muting";
    EXPECT_TRUE(show->ActiveSelf());
    EXPECT_FALSE(hide->ActiveSelf());
    sound->PlaySound(EffectClip::EnemyHit, 0.5f);
    EXPECT_EQ(Count(Kind::OneShot), 0);
}

TEST_F(SoundManagerTest, MuteOffStoresPlaysTheOwnClipAndClicks) {
    // Starting muted makes the click below meaningful: the 0 has to be stored before the click is
    // played, or the click would be silenced by the old setting.
    store.SetInt("MuteCheckFx", 1);
    MuteBtn* muteOff = engine.CreateObject("MuteOff")->AddComponent<MuteBtn>(false, show, hide);
    muteOff->OnTap();
    EXPECT_EQ(store.GetInt("MuteCheckFx", -1), 0);
    EXPECT_FALSE(sound->MuteCheckFx());
    ASSERT_EQ(Count(Kind::Play), 1);
    EXPECT_EQ(Calls()[0].clip, "Theme");
    ASSERT_EQ(Count(Kind::OneShot), 1);
    // The source's own clip starts first and the click follows it, so their places in the log are
    // 0 and 1.
    EXPECT_EQ(Calls()[1].clip, "Click");
    EXPECT_TRUE(show->ActiveSelf());
    EXPECT_FALSE(hide->ActiveSelf());
}

TEST_F(SoundManagerTest, OnlyAStoredOneMeansMuted) {
    store.SetInt("MuteCheckFx", 2);
    EXPECT_FALSE(sound->MuteCheckFx());
    // A string is not taken for the number it spells, so a value of the wrong type leaves the
    // sound on.
    store.SetString("MuteCheckFx", "1");
    EXPECT_FALSE(sound->MuteCheckFx());
}

// The tune on a source of its own, with a switch of its own beside the effects switch.
class SoundManagerMusicTest : public SoundManagerTest {
protected:
    // The base fixture has already added a sound manager with a single source. This one adds a
    // second player with separate sources for effects and music and makes the data manager point
    // at it, so the buttons now drive the new player.
    SoundManagerMusicTest() {
        effects = dm->Owner().AddComponent<AudioSource>();
        music = dm->Owner().AddComponent<AudioSource>();
        music->clip = "Tune";
        music->loop = true;
        player = dm->Owner().AddComponent<SoundManager>(dm->Prefs(), effects, music);
        player->effectSound = {"Click", "Hit"};
        dm->soundManager = player;
    }
    int PlaysOf(std::string_view clip) {
        int n = 0;
        // Matching the clip as well keeps a start of the base fixture's Theme out of the count for
        // Tune.
        for (const auto& call : Calls())
            n += call.kind == Kind::Play && call.clip == clip ? 1 : 0;
        return n;
    }

    AudioSource* effects = nullptr;
    AudioSource* music = nullptr;
    SoundManager* player = nullptr;
};

// At start the stored settings are applied: the tune plays unless music is muted. A player
// who muted sound before music had its own switch keeps a silent tune.
TEST_F(SoundManagerMusicTest, TheStoredSettingsApplyAtStart) {
    struct Case {
        const char* what;
        int fx;    // stored MuteCheckFx, or -1 for none
        int music; // stored MuteCheckMusic, or -1 for none
        bool plays;
    };
    // MuteCheckMusic decides whenever it is stored, and MuteCheckFx is consulted only when it is
    // not. So effects at 1 with no music key stay silent, while effects at 1 with music at 0 play.
    const Case cases[] = {
        {"a fresh store", -1, -1, true},
        {"music muted", -1, 1, false},
        {"effects muted before music had a switch", 1, -1, false},
        {"effects muted, music on", 1, 0, true},
        {"effects on, music muted", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one store, so a key left by the row before would turn a -1 into a stored
        // setting.
        store.DeleteKey("MuteCheckFx");
        store.DeleteKey("MuteCheckMusic");
        if (c.fx >= 0)
            store.SetInt("MuteCheckFx", c.fx);
        if (c.music >= 0)
            store.SetInt("MuteCheckMusic", c.music);
        // Ends a tune the previous row may have started, so that MusicPlaying() below reports what
        // this OnStart() did.
        music->Stop();
        // The log keeps growing over the rows, so the starts are compared as a difference.
        const int before = PlaysOf("Tune");
        player->OnStart();
        EXPECT_EQ(PlaysOf("Tune") - before, c.plays ? 1 : 0);
        EXPECT_EQ(player->MusicPlaying(), c.plays);
    }
}

TEST_F(SoundManagerMusicTest, TheMusicSwitchLeavesTheEffectsAndTheEffectsSwitchLeavesTheMusic) {
    player->OnStart();
    ASSERT_TRUE(player->MusicPlaying());
    // The last argument aims the button at the music setting. Buttons built without it change
    // MuteCheckFx.
    MuteBtn* musicOff = engine.CreateObject("MusicOff")
                            ->AddComponent<MuteBtn>(true, show, hide, SoundSetting::Music);
    musicOff->OnTap();
    EXPECT_EQ(store.GetInt("MuteCheckMusic", -1), 1);
    EXPECT_FALSE(player->MusicPlaying());
    EXPECT_FALSE(player->MuteCheckFx());
    EXPECT_TRUE(show->ActiveSelf());
    // Taken after the tap, so a sound made by the button itself is not mistaken for the hit.
    const int shots = Count(Kind::OneShot);
    player->PlaySound(EffectClip::EnemyHit, 0.5f);
    EXPECT_EQ(Count(Kind::OneShot), shots + 1) << "effects still sound";

    // Show and hide are swapped, because the first tap left show active and this button has to
    // turn it off again.
    MuteBtn* musicOn = engine.CreateObject("MusicOn")->AddComponent<MuteBtn>(false, hide, show,
                                                                             SoundSetting::Music);
    musicOn->OnTap();
    EXPECT_TRUE(player->MusicPlaying());
    MuteBtn* fxOff = engine.CreateObject("FxOff")->AddComponent<MuteBtn>(true, show, hide);
    fxOff->OnTap();
    EXPECT_TRUE(player->MuteCheckFx());
    EXPECT_TRUE(player->MusicPlaying()) << "the tune is the music switch's";
    // The effects are muted by now, so the count must not move when the hit is played.
    const int muted = Count(Kind::OneShot);
    player->PlaySound(EffectClip::EnemyHit, 0.5f);
    EXPECT_EQ(Count(Kind::OneShot), muted);
}

} // namespace
} // namespace mk::test
