#pragma once
// A catalog message typed by the placeholders of its text. The catalog tool gives every message of
// catalog.ru.txt a constant in vx::texts (text/CatalogCodes.h) whose type carries how many arguments the
// text takes, %1 and %2, so that a missing or extra argument does not compile:
//   texts::UnitCaption(unit)                       the formatted text
//   ShowMessage(texts::RoundOver, box::Information, right)   the text in the standard box
#include "platform/BoxStyle.h"
#include "text/MessageArg.h"

#include <QString>

namespace vx {

enum class Msg : int;

// By number, for codes that come from outside (the override file, the dump, the catalog's own tests). A code
// without a text gives the empty text; the arguments are not checked against the text. The program names its
// messages through vx::texts.
QString MessageText(int code, const MessageArg& arg1 = {}, const MessageArg& arg2 = {});
int ShowMessage(int code, int style, const MessageArg& arg1 = {}, const MessageArg& arg2 = {});

template <int Args> class Message {
    static_assert(Args >= 0 && Args <= 2, "a message text has the placeholders %1 and %2 at most");

public:
    static constexpr int kArgs = Args;

    constexpr explicit Message(Msg code) : code_(code) { }
    constexpr Msg Code() const { return code_; }
    constexpr bool operator==(const Message&) const = default;

    // The text (the override file's, once one has passed its check, except for OverrideRejected), formatted.
    QString operator()() const requires(Args == 0) { return MessageText(static_cast<int>(code_)); }
    QString operator()(const MessageArg& arg1) const requires(Args == 1)
    {
        return MessageText(static_cast<int>(code_), arg1);
    }
    QString operator()(const MessageArg& arg1, const MessageArg& arg2) const requires(Args == 2)
    {
        return MessageText(static_cast<int>(code_), arg1, arg2);
    }

private:
    Msg code_;
};

// Shows the message in the standard box with the application title.
inline Answer ShowMessage(Message<0> message, BoxStyle style)
{
    return static_cast<Answer>(ShowMessage(static_cast<int>(message.Code()), StyleWord(style)));
}
inline Answer ShowMessage(Message<1> message, BoxStyle style, const MessageArg& arg1)
{
    return static_cast<Answer>(ShowMessage(static_cast<int>(message.Code()), StyleWord(style), arg1));
}
inline Answer ShowMessage(Message<2> message, BoxStyle style, const MessageArg& arg1, const MessageArg& arg2)
{
    return static_cast<Answer>(ShowMessage(static_cast<int>(message.Code()), StyleWord(style), arg1, arg2));
}

} // namespace vx
