#pragma once
// An argument of a catalog message: what replaces %1 or %2.
#include <QString>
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

} // namespace vx
