#pragma once
// The stage options, value "s" of the settings: positions 1 to 5 open each stage's information on entry,
// 6 offers the listening player after a unit, 7 to 9 hold the unit to start with ("001" to "300").
#include <QString>

namespace vx {

class StageOptions {
public:
    // Reads value "s", repairs a malformed string and writes the repair back.
    StageOptions();

    bool FlagOn(int position) const; // positions 1..6
    void SetFlag(int position);
    void ClearFlag(int position);
    int SavedUnit() const;
    void SaveUnit(int unit); // 0..999, three digits with leading zeros

    QString Text() const { return text_; }

private:
    void Store(const QString& changed);

    QString text_;
};

} // namespace vx
