#include "ListeningRun.h"

#include "support/ByteKit.h"

#include <array>

namespace vx {

namespace {

// A small guard, so that an early return still clears the running state.
class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag_;
};

} // namespace

float ListeningRun::PauseForOption(int option)
{
    static constexpr std::array<float, kPauseOptions> kPauses{0.1f, 1.0f, 1.5f, 2.0f, 3.0f, 5.1f, 8.1f};
    if (option < 0 || option >= kPauseOptions)
        return kPauseAtStart;
    return kPauses[static_cast<std::size_t>(option)];
}

std::int16_t ListeningRun::LastItemForOption(int option)
{
    if (option < 0 || option > kAllItems)
        return kAllItems;
    return static_cast<std::int16_t>(kAllItems - option);
}

int ListeningRun::Percent(int done, int total)
{
    if (total <= 0)
        return 0;
    return static_cast<int>(RoundHalfUp(static_cast<double>(done) / total * 100.0));
}

void ListeningRun::Reset()
{
    PauseSeconds = kPauseAtStart;
    StopPressed = false;
    LastItem = kAllItems;
    Paused = false;
}

void ListeningRun::Run(const std::vector<std::int16_t>& order, const Hooks& hooks)
{
    if (running_)
        return;
    RunningFlag flag(running_);
    for (std::size_t i = 0; i < order.size(); ++i) {
        RunCard(order[i], static_cast<int>(i), static_cast<int>(order.size()), hooks);
        if (StopPressed || hooks.soundGone())
            break;
    }
    StopPressed = false;
}

void ListeningRun::RunCard(int card, int position, int cards, const Hooks& hooks)
{
    // The bound is taken once: raising the items during a card applies from the next card.
    const int bound = LastItem;
    for (int k = 0; k <= bound; ++k) {
        if (Paused)
            --k; // nothing is presented; the same item comes again after the pause
        else
            hooks.present(card, k);

        const int perCard = LastItem + 1;
        hooks.progress(position * perCard + k + 1, cards * perCard);

        // Single precision, as the pause options are: ten steps of 0.1 make a little more than 1.0. A stop or
        // fewer items end the card one step after they came.
        for (float t = 0.0f; t < PauseSeconds; t += kStepSeconds) {
            hooks.waitStep();
            if (StopPressed || LastItem < k)
                return;
        }
    }
}

} // namespace vx
