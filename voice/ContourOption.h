#pragma once
// Whether the lesson window shows the voice's contour against the model's after each replay: value "v" of
// the settings, "1" (the default) or "0". A value of its own, so that the stage options keep their layout.
namespace vx {

class ContourOption {
public:
    static bool On();
    static void Set(bool on);
};

} // namespace vx
