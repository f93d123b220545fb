#pragma once
#include "platform/MessageBoxService.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace vx::platform {

// Answers message boxes from a script and records what was shown.
class FakeMessageBox : public MessageBoxService {
public:
    struct Shown {
        QString text;
        QString caption;
        int style;
    };

    int Show(const QString& text, const QString& caption, int style) override
    {
        shown.push_back({text, caption, style});
        if (onShow)
            onShow(shown.back());
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        // Unscripted: the default button of the style.
        return DefaultAnswer(style);
    }

    std::deque<int> answers;
    std::vector<Shown> shown;
    std::function<void(const Shown&)> onShow;
};

} // namespace vx::platform
