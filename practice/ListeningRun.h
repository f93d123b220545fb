#pragma once
// The listening player's run, without its window: the cards in a random order, one to three items per card,
// the pause after each item in 0.1-second steps, pausing, stopping and the progress count. The window shows
// what the run presents and turns its buttons into the run's controls.
#include "course/UnitFile.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vx {

class ListeningRun {
public:
    // What the run asks of its window.
    struct Hooks {
        // Shows item `item` (0 word, 1 first phrase, 2 second phrase) of card `card` and plays its sound to the
        // end.
        std::function<void(int card, int item)> present;
        // `done` of `total` items are behind; total = the cards x the items per card now chosen.
        std::function<void(int done, int total)> progress;
        // One step of a pause: waits kStepSeconds while the window's events are processed.
        std::function<void()> waitStep;
        // Sound was turned off or declined for the program's run.
        std::function<bool()> soundGone;
    };

    static constexpr int kCards = UnitFile::kCards;
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kPauseAtStart = 1.0f;
    static constexpr std::int16_t kAllItems = 2;
    static constexpr int kPauseOptions = 7;

    // The pause of each pause option, left to right ("0" ... "8.0"): not the captions' values.
    static float PauseForOption(int option);
    // The last item index of each item option, top to bottom (three items, two, one).
    static std::int16_t LastItemForOption(int option);
    // The progress in whole percent, halves up.
    static int Percent(int done, int total);

    // Read while the run goes on: a change of the pause applies to the pause under way, a lower LastItem ends
    // the card's items after the next pause step, a higher one applies from the next card.
    float PauseSeconds = kPauseAtStart;
    std::int16_t LastItem = kAllItems;
    bool StopPressed = false;
    bool Paused = false;

    // Back to the state of a fresh activation.
    void Reset();
    bool Running() const { return running_; }

    // Presents every card of `order` (a random arrangement of the cards). Ends early on a stop or when sound is
    // gone. Does nothing when a run is already going on (it would nest inside the first one). StopPressed is
    // clear afterwards.
    void Run(const std::vector<std::int16_t>& order, const Hooks& hooks);

private:
    // Presents the items of one card; false when the card loop has to end.
    void RunCard(int card, int position, int cards, const Hooks& hooks);

    bool running_ = false;
};

} // namespace vx
