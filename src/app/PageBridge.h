#pragma once

#include <functional>
#include <string_view>

namespace mk {

class Engine;

// What the browser page sees of the running game. The page's script reads the scene dump
// through the exported MergeKeepSceneDump() (JSON text, empty while no game runs), tells the
// game of the back gesture and of its cover (MergeKeepBack, MergeKeepCover), and the browser
// runs the frame loop: it calls the game once an animation frame. On the desktop only
// the engine is kept and the caller runs its own loop.
class PageBridge {
public:
    // What one turn of the frame loop did.
    enum class Turn {
        Shown,   // ran a frame of the game and showed it
        Skipped, // came before the next frame was due; nothing ran
        Ended,   // the run is over: no more turns
    };

    // `engine` is the running game's until Detach(); the front end calls both around its loop.
    static void Attach(Engine& engine);
    static void Detach();
    static Engine* Attached();

    // What the browser's back gesture does, asked by the page when the player goes back.
    enum class Back {
        InGame,    // the game takes it as its back key (closes a popup, pauses a battle)
        LeavePage, // the lobby with nothing open: the page lets the browser go back
    };
    static Back GoBack(Engine& engine);

    // The page covers the game (its hint to turn a phone held sideways upright): for the game
    // it is as if the player looked away. A battle pauses (its pause popup opens, as on a lost
    // focus) and every touch is cancelled, never taken as a tap.
    static void CoverGame(Engine& engine);

    // For the page's figures of a save: saves a count of its own (kSaveFigureKey, which the
    // game never reads) `count` times, one more each time, each its own commit through the
    // store's checks as a player's action makes (a value saved unchanged would write no page).
    // Gives the saves made: none without the game's data object.
    static constexpr std::string_view kSaveFigureKey = "PageSaveFigure";
    static int SaveAgain(int count);

    // Whether this build runs in a browser page, where the loop belongs to the page.
    static bool InPage();
    // In the page: calls `turn` at every animation frame of the browser (the display's pace;
    // none while the tab is hidden) until it says Ended, then `close`, and never returns (the
    // caller's stack is given up; what the turns use must live on the heap). On the desktop
    // it returns at once and the caller loops itself.
    static void RunFrames(std::function<Turn()> turn, std::function<void()> close);
    // The milliseconds the shown frame spent in the game (its update and the queueing of its
    // pictures) and in handing the pictures to the browser's drawing; the page keeps them
    // beside its own frame count (Module.frames, Module.frameWork).
    static void NoteFrame(double gameMs, double presentMs);
};

} // namespace mk
