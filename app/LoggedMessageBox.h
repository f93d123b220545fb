#pragma once
#include "platform/MessageBoxService.h"

namespace vx {

// The message box of the test hooks: writes "message box <style>: <text>" to stderr and answers with the
// default button, so a test can run the real program without anyone to click.
class LoggedMessageBox : public platform::MessageBoxService {
public:
    int Show(const QString& text, const QString& caption, int style) override;
};

} // namespace vx
