/*
 * Builds SDL_Event values for tests to hand to event-handling code. SDL_Event is a union, so each
 * function zeroes it, sets the type and fills the member that belongs to that type; fields not set
 * stay 0.
 */
#pragma once
// SDL events made by hand, as the window's event pump would receive them.
#include <SDL.h>

namespace TestSupport::SdlEvents {

inline SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

inline SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
    return event;
}

// The caller picks a finger event type to match. SDL reports touch positions as fractions of the
// window, so its middle is 0.5, 0.5, not pixels.
inline SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

inline SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

inline SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

inline SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Cuts text that doesn't fit the event's fixed buffer and still ends it with a null.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    return event;
}

} // namespace TestSupport::SdlEvents
