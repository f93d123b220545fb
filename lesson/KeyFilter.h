#pragma once
// The lesson window's keyboard: sees every key meant for the window before the control with the focus does,
// whichever that is, and applies what the key rules decide.
#include "practice/KeyRules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QKeyEvent;

namespace vx {

struct LessonParts;

class KeyFilter : public QObject {
public:
    // Watches the whole application for as long as it lives.
    explicit KeyFilter(const LessonParts& parts);
    ~KeyFilter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // What the keys ask of the window, the window's own actions unless a test counts them instead.
    std::function<void()> StartWork;
    std::function<void()> Step;
    std::function<void()> ShowStageInfo;
    std::function<void()> ShowStatistics;

private:
    KeyState Describe() const;
    bool Press(const QKeyEvent& key);
    void Run(LessonCommand command);
    void Release(const QKeyEvent& key);
    void AcceptLetter();
    // A key that a control passed on to its parent comes again: it was already seen.
    bool SeenBefore(QObject* watched, const QKeyEvent& key);

    const LessonParts& parts_;
    QPointer<QObject> lastReceiver_;
    int lastType_ = 0;
    int lastKey_ = 0;
    QString lastText_;
    quint64 lastTimestamp_ = 0;
};

} // namespace vx
