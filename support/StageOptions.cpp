/*
 * Keeps the nine-character option string in memory and mirrors it in the current user's settings
 * value: six flag characters, then three digits holding a unit. The constructor normalises
 * whatever is stored and writes it back only when normalising changed it. Every setter edits a
 * copy and passes it to Store, which writes only when the copy differs from the string held.
 * UnitPart reads positions 7 to 9 for both the constructor's check and SavedUnit.
 */
#include "StageOptions.h"

#include "RegistryStore.h"
#include "support/UnitLimits.h"
#include "text/StrKit.h"

namespace vx {

namespace {

const QString kValueName = QStringLiteral("s");
const QString kDefault = QStringLiteral("111111001");
constexpr int kLength = 9;
constexpr int kFlagCount = 6;

// Positions 7 to 9 as a number: three decimal digits, anything else is 0.
int UnitPart(const QString& text)
{
    int unit = 0;
    // Assumes the text has at least kLength characters; text_ always does, since it is either a
    // nine-character stored value or kDefault, and replacements keep the length.
    for (int i = kFlagCount; i < kLength; ++i) {
        const QChar c = text[i];
        // A single non-digit voids the whole unit: "12a" gives 0, not 12.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        unit = unit * 10 + (c.unicode() - '0');
    }
    return unit;
}

} // namespace

StageOptions::StageOptions()
{
    const QString stored = ReadSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), kValueName);
    if (stored.size() == kLength) {
        text_ = stored;
        // Any flag character other than '0' counts as on and is rewritten as '1', so a stored "x"
        // becomes '1'.
        for (int i = 0; i < kFlagCount; ++i) {
            if (text_[i] != QLatin1Char('0'))
                text_[i] = QLatin1Char('1');
        }
        const int unit = UnitPart(text_);
        // A unit of 0 (including a non-numeric part) or one above kHighestSavedUnit becomes "001",
        // e.g. "301" turns into "001".
        if (unit <= 0 || unit > kHighestSavedUnit)
            text_.replace(kFlagCount, kLength - kFlagCount, QStringLiteral("001"));
    } else {
        text_ = kDefault;
    }
    // Also true when the stored value had the wrong length, so the default gets written then.
    if (text_ != stored)
        WriteSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), kValueName, text_);
}

bool StageOptions::FlagOn(int position) const
{
    // Positions outside 1..6 report false instead of indexing outside the flags.
    return position >= 1 && position <= kFlagCount && text_[position - 1] == QLatin1Char('1');
}

void StageOptions::SetFlag(int position)
{
    if (position < 1 || position > kFlagCount)
        return;
    QString changed = text_;
    changed[position - 1] = QLatin1Char('1');
    Store(changed);
}

void StageOptions::ClearFlag(int position)
{
    if (position < 1 || position > kFlagCount)
        return;
    QString changed = text_;
    changed[position - 1] = QLatin1Char('0');
    Store(changed);
}

int StageOptions::SavedUnit() const
{
    return UnitPart(text_);
}

void StageOptions::SaveUnit(int unit)
{
    // More or fewer than three digits would break the string's layout.
    if (unit < 0 || unit > 999)
        return;
    QString changed = text_;
    changed.replace(kFlagCount, kLength - kFlagCount, ThreeDigits(unit));
    Store(changed);
}

void StageOptions::Store(const QString& changed)
{
    // Setting a flag that is already on, or saving the same unit, causes no write.
    if (changed == text_)
        return;
    text_ = changed;
    WriteSetting(RegistryRoot::CurrentUser, SettingsKeyPath(), kValueName, text_);
}

} // namespace vx
