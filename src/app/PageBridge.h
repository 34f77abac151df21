#pragma once

namespace mk {

class Engine;

// What the browser page sees of the running game. The page's script reads the scene dump
// through the exported MergeKeepSceneDump() (JSON text, empty while no game runs), and the
// frame loop hands the browser its turn once a frame. On the desktop only the engine is kept.
class PageBridge {
public:
    // `engine` is the running game's until Detach(); the front end calls both around its loop.
    static void Attach(Engine& engine);
    static void Detach();
    static Engine* Attached();
    // Lets the browser run its events and show the frame, returning at its next animation
    // frame (the display's pace); returns at once on the desktop.
    static void YieldToPage();
};

} // namespace mk
