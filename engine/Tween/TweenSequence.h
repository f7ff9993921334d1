#pragma once
#include "engine/Tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A timeline of tweens and callbacks. Each item has a start time; the sequence's length is
// where its last item ends. Tweens placed here stop running on their own and follow the
// sequence's clock, its loops and its update mode. A sequence eases linearly unless told
// otherwise.
//
// Items at the same time run in the order they were placed. Callbacks run when the sequence's
// time passes theirs, in either direction (a yoyo loop passes them again on the way back).
class TweenSequence : public Tween {
public:
    /// An empty timeline, easing linearly.
    TweenSequence();

    /// Places `tween` after everything placed so far. A tween that is gone, killed, placed
    /// already or this sequence itself is refused with a warning; an endless one plays its loops
    /// once.
    void Append(std::shared_ptr<Tween> tween);
    /// Places `tween` at the start of the tween appended, joined or inserted last.
    void Join(std::shared_ptr<Tween> tween);
    /// Places `tween` at `time` seconds from the start (negative is 0).
    void Insert(float time, std::shared_ptr<Tween> tween);
    /// Leaves `seconds` of nothing before whatever is appended next.
    void AppendInterval(float seconds);
    /// Places a callback after everything placed so far; a throw from it is logged and contained.
    void AppendCallback(std::function<void()> callback);

    /// Where the last item ends (or the last interval, if later). Walks the items.
    float Length() const override;
    /// Back to the start, rewinding every tween placed in it.
    void Rewind() override;
    /// Kills the sequence and every tween in it whose target matches; returns how many.
    int KillTarget(const void* target) override;

protected:
    void Render(std::int64_t loop, float easedFraction) override;

private:
    struct Item {
        double Time = 0;
        std::shared_ptr<Tween> Child; // null for a callback
        std::function<void()> Callback;
    };

    bool Accept(const std::shared_ptr<Tween>& tween);
    void Place(Item item);
    bool IsBackwardLoop(std::int64_t loop) const { return Loop == LoopType::Yoyo && loop % 2 == 1; }
    void MoveTo(double to);
    void MoveChild(Item& item, double to);
    bool Crosses(double time, double from, double to) const;
    void RewindChildren();

    std::vector<Item> _items; // by time; items at the same time in placing order
    double _lastTweenStart = 0;
    double _intervalEnd = 0;
    double _position = 0;
    std::int64_t _loop = 0;
    bool _includeStart = true; // callbacks exactly at the start of a loop still run
};

} // namespace Engine
