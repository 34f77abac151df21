#include "platform/sdl/SdlEventPump.h"

#include "platform/ui/Input.h"

#include <algorithm>

namespace mk {

void SdlEventPump::SetMapping(float ppp, Vector2 origin, Vector2 size) {
    pixelsPerPoint = ppp > 0 ? ppp : 1;
    gameOrigin = origin;
    gameSize = size;
}

Vector2 SdlEventPump::ToGame(Vector2 p) const {
    return {p.x * pixelsPerPoint - gameOrigin.x, p.y * pixelsPerPoint - gameOrigin.y};
}

Vector2 SdlEventPump::FingerPosition(const SDL_TouchFingerEvent& e) const {
    // The renderer's viewport is the game area, and SDL's renderer hands fingers over as
    // fractions of its viewport (clamped to its edges), not of the window.
    return {e.x * gameSize.x, e.y * gameSize.y};
}

int SdlEventPump::FingerNumber(SDL_FingerID finger, bool add) {
    for (const auto& [id, number] : fingers)
        if (id == finger)
            return number;
    if (!add)
        return -1;
    int number = 1;
    while (std::any_of(fingers.begin(), fingers.end(),
                       [number](const auto& f) { return f.second == number; }))
        ++number;
    fingers.emplace_back(finger, number);
    return number;
}

void SdlEventPump::ForgetFinger(SDL_FingerID finger) {
    std::erase_if(fingers, [finger](const auto& f) { return f.first == finger; });
}

SdlEventPump::Request SdlEventPump::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return Request::Quit;
    case SDL_WINDOWEVENT:
        // A hidden browser tab loses no focus event but must pause the game all the same.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN) {
            ReleaseAll();
            input.PushFocusLost();
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
            // Moved to a display of another density, the pixel size changes too.
            return Request::Resized;
        }
        return Request::None;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        return Request::TexturesLost;
    case SDL_KEYDOWN:
        if (e.key.repeat != 0)
            return Request::None;
        if (e.key.keysym.sym == SDLK_F11)
            return Request::ToggleFullscreen;
        // A phone's back key arrives as the keyboard's "application back".
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
            input.PushBack();
        return Request::None;
    // Mouse events that the platform made up from a finger are skipped: the finger itself
    // comes as a finger event.
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.PushMouseMove(
                ToGame({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        return Request::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            return Request::None;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        MouseButton button = MouseButton::Left;
        if (e.button.button == SDL_BUTTON_RIGHT)
            button = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
            button = MouseButton::Middle;
        else if (e.button.button != SDL_BUTTON_LEFT)
            return Request::None;
        // The press happens where the button went down, even if no motion came first.
        input.PushMouseMove(
            ToGame({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        input.PushMouseButton(button, down);
        if (button == MouseButton::Left)
            mouseHeld = down;
        return Request::None;
    }
    case SDL_MOUSEWHEEL: {
        float dy = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            dy = -dy;
        if (dy != 0)
            input.PushWheel(dy);
        return Request::None;
    }
    case SDL_FINGERDOWN:
        input.PushTouchDown(FingerNumber(e.tfinger.fingerId, true), FingerPosition(e.tfinger));
        return Request::None;
    case SDL_FINGERMOTION: {
        const int number = FingerNumber(e.tfinger.fingerId, false);
        if (number > 0)
            input.PushTouchMove(number, FingerPosition(e.tfinger));
        return Request::None;
    }
    case SDL_FINGERUP: {
        const int number = FingerNumber(e.tfinger.fingerId, false);
        if (number > 0) {
            input.PushTouchUp(number, FingerPosition(e.tfinger));
            ForgetFinger(e.tfinger.fingerId);
        }
        return Request::None;
    }
    default:
        return Request::None;
    }
}

void SdlEventPump::ReleaseAll() {
    for (const auto& f : fingers)
        input.PushTouchCancel(f.second);
    fingers.clear();
    if (mouseHeld) {
        // Cancel first, so letting go of the button does not count as a tap.
        input.PushTouchCancel(Input::kMouseTouchId);
        input.PushMouseButton(MouseButton::Left, false);
        mouseHeld = false;
    }
}

} // namespace mk
