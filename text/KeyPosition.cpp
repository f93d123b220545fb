/*
 * Maps a typed character to the one that the same physical key gives in the other layout. It uses
 * a table of 33 letter-row keys with their US and Russian caps, unshifted and shifted. AsMeant
 * first decides whether the character is in the wrong script for what is wanted. If so, it looks
 * up the keycode and returns that key's character in the wanted layout, with the case taken from
 * the typed letter. Unknown keycodes, characters already in the wanted script and texts of other
 * than one character come back unchanged.
 */
#include "KeyPosition.h"

#include <array>

namespace vx {

namespace {

struct Key {
    std::uint32_t code;
    char16_t english;
    char16_t englishShifted;
    char16_t russian;
    char16_t russianShifted;
};

// Character literals, not strings: these are key caps, not texts the learner reads.
constexpr std::array<Key, 33> kKeys{{
    {49, u'`', u'~', u'ё', u'Ё'}, //
    {24, u'q', u'Q', u'й', u'Й'}, {25, u'w', u'W', u'ц', u'Ц'},  {26, u'e', u'E', u'у', u'У'},
    {27, u'r', u'R', u'к', u'К'}, {28, u't', u'T', u'е', u'Е'},  {29, u'y', u'Y', u'н', u'Н'},
    {30, u'u', u'U', u'г', u'Г'}, {31, u'i', u'I', u'ш', u'Ш'},  {32, u'o', u'O', u'щ', u'Щ'},
    {33, u'p', u'P', u'з', u'З'}, {34, u'[', u'{', u'х', u'Х'},  {35, u']', u'}', u'ъ', u'Ъ'},
    {38, u'a', u'A', u'ф', u'Ф'}, {39, u's', u'S', u'ы', u'Ы'},  {40, u'd', u'D', u'в', u'В'},
    {41, u'f', u'F', u'а', u'А'}, {42, u'g', u'G', u'п', u'П'},  {43, u'h', u'H', u'р', u'Р'},
    {44, u'j', u'J', u'о', u'О'}, {45, u'k', u'K', u'л', u'Л'},  {46, u'l', u'L', u'д', u'Д'},
    {47, u';', u':', u'ж', u'Ж'}, {48, u'\'', u'"', u'э', u'Э'}, //
    {52, u'z', u'Z', u'я', u'Я'}, {53, u'x', u'X', u'ч', u'Ч'},  {54, u'c', u'C', u'с', u'С'},
    {55, u'v', u'V', u'м', u'М'}, {56, u'b', u'B', u'и', u'И'},  {57, u'n', u'N', u'т', u'Т'},
    {58, u'm', u'M', u'ь', u'Ь'}, {59, u',', u'<', u'б', u'Б'},  {60, u'.', u'>', u'ю', u'Ю'},
}};

// A linear scan; keycodes outside the table, such as the digit row, give nullptr.
const Key* Find(std::uint32_t keycode)
{
    for (const Key& key : kKeys)
        if (key.code == keycode)
            return &key;
    return nullptr;
}

// What a US key of the letter rows gives that stands for a Russian letter besides the Latin letters.
bool IsLetterRowPunctuation(QChar c)
{
    // These are the keys whose unshifted US cap is not a letter: ` [ ] ; ' , and . together with
    // their shifted forms. Each carries a Russian letter.
    for (const Key& key : kKeys)
        if (!QChar(key.english).isLetter() && (c == key.english || c == key.englishShifted))
            return true;
    return false;
}

bool WantsMapping(QChar typed, KeyScript wanted)
{
    // When Latin is wanted, only Cyrillic characters are remapped. When Cyrillic is wanted, Latin
    // letters and that punctuation are remapped. Digits and everything else pass through.
    if (wanted == KeyScript::Latin)
        return typed.script() == QChar::Script_Cyrillic;
    return (typed.isLetter() && typed.script() == QChar::Script_Latin) || IsLetterRowPunctuation(typed);
}

} // namespace

QChar KeyPosition::Russian(std::uint32_t keycode, bool shift)
{
    const Key* key = Find(keycode);
    return key ? QChar(shift ? key->russianShifted : key->russian) : QChar();
}

QChar KeyPosition::English(std::uint32_t keycode, bool shift)
{
    const Key* key = Find(keycode);
    return key ? QChar(shift ? key->englishShifted : key->english) : QChar();
}

QChar KeyPosition::AsMeant(QChar typed, std::uint32_t keycode, bool shift, KeyScript wanted)
{
    if (!WantsMapping(typed, wanted))
        return typed;
    // For example, 'q' typed on keycode 24 with Cyrillic wanted gives 'й'.
    const QChar placed = wanted == KeyScript::Cyrillic ? Russian(keycode, shift) : English(keycode, shift);
    if (placed.isNull())
        return typed;
    // Shift says the case only without Caps Lock; the typed letter says it always.
    if (placed.isLetter() && typed.isLetter())
        return typed.isUpper() ? placed.toUpper() : placed.toLower();
    return placed;
}

QString KeyPosition::AsMeant(const QString& typed, std::uint32_t keycode, bool shift, KeyScript wanted)
{
    // An empty text or a text of several characters is returned untouched.
    if (typed.size() != 1)
        return typed;
    return QString(AsMeant(typed.front(), keycode, shift, wanted));
}

} // namespace vx
