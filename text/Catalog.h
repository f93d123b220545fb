#pragma once
// The numbered message catalog and the short names: every text the learner reads comes from here.
#include <QString>
#include <cstdint>
#include <variant>

namespace vx {

// A message argument: absent, a text or a number.
class MessageArg {
public:
    MessageArg() = default;
    MessageArg(const QString& text) : value_(text) {}
    MessageArg(const char* text) : value_(QString::fromUtf8(text)) {}
    MessageArg(int number) : value_(static_cast<double>(number)) {}
    MessageArg(long number) : value_(static_cast<double>(number)) {}
    MessageArg(long long number) : value_(static_cast<double>(number)) {}
    MessageArg(double number) : value_(number) {}
    // Plain decimal for numbers (no leading space, no separators, no point for whole values).
    QString ToText() const;
    bool IsAbsent() const { return std::holds_alternative<std::monostate>(value_); }

private:
    std::variant<std::monostate, QString, double> value_;
};

QString MessageText(int code, const MessageArg& arg1 = {}, const MessageArg& arg2 = {});
// Shows the message in the standard box with the application title; returns 1 OK, 6 Yes, 7 No.
int ShowMessage(int code, int style, const MessageArg& arg1 = {}, const MessageArg& arg2 = {});
QString ShortName(int code);
// Message 1940 with placeCode * 1,000,000 + point and the detail. Returns; the caller ends the program.
void ReportFatal(int placeCode, std::int32_t point, const QString& detail = QString());
void LoadOverrides(const QString& path, const QString& salt);
void DumpCatalog(const QString& path);

// The application title, the caption of every message box.
inline const QString kAppTitle = QStringLiteral("Voxtera");

} // namespace vx
