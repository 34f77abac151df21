#pragma once

#include "platform/core/Math.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace mk {

class Input;

// Turns window events into the engine's input: the mouse (its left button is the engine's
// touch 0), real fingers (numbered 1, 2, ... while they are down), the wheel; and tells the
// window what it must do (quit, go fullscreen, relayout). Losing focus cancels every touch,
// so nothing stays pressed while the player is in another window.
class SdlEventPump {
public:
    // TexturesLost: the graphics device was reset and every texture must be made again.
    enum class Request { None, Quit, ToggleFullscreen, Resized, TexturesLost };

    explicit SdlEventPump(Input& input) : input(input) {}

    // Window points to game pixels: points times pixelsPerPoint, less the game area's
    // top-left corner (in pixels). `gameSize` is the game area in pixels (fingers come as
    // fractions of it).
    void SetMapping(float pixelsPerPoint, Vector2 gameOrigin, Vector2 gameSize);
    Vector2 ToGame(Vector2 windowPoint) const;

    Request Handle(const SDL_Event& event);
    // Cancels every touch that is down (and lets go of the mouse button).
    void ReleaseAll();
    int FingersDown() const { return static_cast<int>(fingers.size()); }

private:
    // The small number of a finger; a new one takes the lowest free number from 1 up.
    int FingerNumber(SDL_FingerID finger, bool add);
    void ForgetFinger(SDL_FingerID finger);
    Vector2 FingerPosition(const SDL_TouchFingerEvent& e) const;

    Input& input;
    float pixelsPerPoint = 1;
    Vector2 gameOrigin;
    Vector2 gameSize{540, 960};
    std::vector<std::pair<SDL_FingerID, int>> fingers;
    bool mouseHeld = false;
};

} // namespace mk
