#pragma once
// The numbered message catalog and the short names: every text the learner reads comes from here.
#include "platform/BoxStyle.h"
#include "text/CatalogCodes.h"

#include <QString>
#include <cstdint>
#include <variant>

namespace vx {

// A message argument: absent, a text or a number.
class MessageArg {
public:
    MessageArg() = default;
    MessageArg(const QString& text) : value_(text) { }
    MessageArg(const char* text) : value_(QString::fromUtf8(text)) { }
    MessageArg(int number) : value_(static_cast<double>(number)) { }
    MessageArg(long number) : value_(static_cast<double>(number)) { }
    MessageArg(long long number) : value_(static_cast<double>(number)) { }
    MessageArg(unsigned number) : value_(static_cast<double>(number)) { }
    MessageArg(unsigned long number) : value_(static_cast<double>(number)) { }
    MessageArg(unsigned long long number) : value_(static_cast<double>(number)) { }
    MessageArg(double number) : value_(number) { }
    // Plain decimal for numbers (no leading space, no separators, no point for whole values).
    QString ToText() const;
    bool IsAbsent() const { return std::holds_alternative<std::monostate>(value_); }

private:
    std::variant<std::monostate, QString, double> value_;
};

// The formatting of a message: every "||" becomes a carriage return, then "%1" the first argument,
// then "%2" the second; each replacement resumes after what it inserted.
QString FormatMessage(const QString& text, const MessageArg& arg1 = {}, const MessageArg& arg2 = {});
// The text of a message (the override file's, once one has passed its check, except for 10000),
// formatted.
QString MessageText(Msg code, const MessageArg& arg1 = {}, const MessageArg& arg2 = {});
// Shows the message in the standard box with the application title.
Answer ShowMessage(Msg code, BoxStyle style, const MessageArg& arg1 = {}, const MessageArg& arg2 = {});
QString ShortName(Short code);

// The same by number, for codes that come from outside (the override file, the dump, the tests' tables).
// A code without a text gives the empty text. The program names its codes.
QString MessageText(int code, const MessageArg& arg1 = {}, const MessageArg& arg2 = {});
int ShowMessage(int code, int style, const MessageArg& arg1 = {}, const MessageArg& arg2 = {});
QString ShortName(int code);
// Message 1940 with placeCode * 1,000,000 + point and the detail. Returns; the caller ends the program.
void ReportFatal(int placeCode, std::int32_t point, const QString& detail = QString());

// The application title, the caption of every message box.
inline const QString kAppTitle = QStringLiteral("Voxtera");

} // namespace vx
