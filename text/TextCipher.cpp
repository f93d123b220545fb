/*
 * Implements the cipher on the shared generator: KeySchedule resets the process-wide
 * RandomGenerator and feeds it each key byte, then every plain byte is XORed with one keystream
 * byte. Enciphering writes each byte's low six bits as a character from kOffset up and, after
 * every three bytes or the last one, a group character holding their top two bits; deciphering
 * reads the same layout back. Because the generator is shared, every operation also changes the
 * state that later draws start from.
 */
#include "TextCipher.h"

#include "Cp1251.h"
#include "RandomGenerator.h"

namespace vx {
namespace {

int KeyByte(char c)
{
    return static_cast<unsigned char>(c);
}
int KeyByte(QChar c)
{
    const int b = AnsiByteOf(c);
    // A key character outside Windows-1251 counts as '?', as Encipher does for plain characters.
    return b < 0 ? '?' : b;
}

// Puts the shared generator into the state that belongs to the key.
template <typename Key> RandomGenerator& KeySchedule(const Key& key)
{
    RandomGenerator& g = RandomGenerator::Shared();
    g.Reseed(g.Reset());
    for (const auto c : key) {
        // Each key byte scales the next draw before it seeds the state, so the same bytes in
        // another order give another keystream.
        const float x = -(g.Next() * static_cast<float>(KeyByte(c)));
        g.Reseed(g.SeedFrom(x));
    }
    return g;
}

int Keystream(RandomGenerator& g)
{
    // Next() lies in [0, 1), so the keystream byte is 0 to 255.
    return static_cast<int>(g.Next() * 256.0f);
}

int ValueOf(char c)
{
    return (static_cast<unsigned char>(c) - TextCipher::kOffset) & 63;
}
int ValueOf(QChar c)
{
    return (static_cast<int>(c.unicode()) - TextCipher::kOffset) & 63;
}

// Decodes and removes the keystream in one pass; `put(i, byte)` receives each plain byte.
template <typename Text, typename Key, typename Put> void DecipherWith(const Text& cipher, const Key& key, Put put)
{
    const qsizetype length = cipher.size();
    const qsizetype n = TextCipher::PlainLength(length);
    // Keyed even for an empty text, so the shared generator always ends in the key's state.
    RandomGenerator& g = KeySchedule(key);
    int group = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Plain byte i belongs to group i / 3, whose characters start at 4 * (i / 3); byte 4 reads
        // its low bits from character 5 and its top bits from character 7.
        const qsizetype start = (i / 3) * 4;
        const int slot = static_cast<int>(i % 3);
        if (slot == 0) {
            // The group character follows its three bytes, or ends a short final group.
            const qsizetype at = start + 3 < length ? start + 3 : length - 1;
            group = ValueOf(cipher[at]);
        }
        // Slot 0 takes bits 5-4 of the group value, slot 1 bits 3-2 and slot 2 bits 1-0, the same
        // shifts EncipherWith uses.
        const int top = (group >> (4 - 2 * slot)) & 3;
        const int byte = ValueOf(cipher[start + slot]) | (top << 6);
        put(i, static_cast<unsigned char>(byte ^ Keystream(g)));
    }
}

template <typename Key, typename Put> void EncipherWith(QByteArrayView plain, const Key& key, Put put)
{
    RandomGenerator& g = KeySchedule(key);
    int group = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const int byte = static_cast<unsigned char>(plain[i]) ^ Keystream(g);
        const int slot = static_cast<int>(i % 3);
        put((byte & 63) + TextCipher::kOffset);
        group |= (byte >> 6) << (4 - 2 * slot);
        if (slot == 2 || i + 1 == plain.size()) {
            put(group + TextCipher::kOffset);
            group = 0;
        }
    }
}

} // namespace

qsizetype TextCipher::CipherLength(qsizetype plainLength)
{
    // Four bytes give 4 + 2 = 6 characters: two data groups, each closed by a group character.
    return plainLength + (plainLength + 2) / 3;
}

qsizetype TextCipher::PlainLength(qsizetype cipherLength)
{
    if (cipherLength <= 0)
        return 0;
    // The inverse of CipherLength: 6 characters give 6 - 1 - 1 = 4 bytes, 5 give 3 with the stray
    // one ignored, and 1 gives none.
    return cipherLength - (cipherLength - 1) / 4 - 1;
}

QString TextCipher::Decipher(QStringView cipherText, QStringView key)
{
    QString plain(PlainLength(cipherText.size()), Qt::Uninitialized);
    QChar* out = plain.data();
    DecipherWith(cipherText, key, [out](qsizetype i, unsigned char b) { out[i] = AnsiCharOf(b); });
    return plain;
}

QString TextCipher::Decipher(QByteArrayView cipherText, QByteArrayView key)
{
    QString plain(PlainLength(cipherText.size()), Qt::Uninitialized);
    DecipherInto(cipherText, key, plain.data());
    return plain;
}

QByteArray TextCipher::DecipherBytes(QByteArrayView cipherText, QByteArrayView key)
{
    QByteArray plain(PlainLength(cipherText.size()), Qt::Uninitialized);
    char* out = plain.data();
    DecipherWith(cipherText, key, [out](qsizetype i, unsigned char b) { out[i] = static_cast<char>(b); });
    return plain;
}

void TextCipher::DecipherInto(QByteArrayView cipherText, QByteArrayView key, QChar* out)
{
    DecipherWith(cipherText, key, [out](qsizetype i, unsigned char b) { out[i] = AnsiCharOf(b); });
}

QString TextCipher::Encipher(QStringView plainText, QStringView key)
{
    const QByteArray bytes = UnicodeToAnsi(plainText);
    QString cipher;
    cipher.reserve(CipherLength(bytes.size()));
    // Every character is kOffset plus a six-bit value, 48 to 111, so the cipher text stays in
    // ASCII.
    EncipherWith(bytes, key, [&cipher](int c) { cipher.append(QChar(c)); });
    return cipher;
}

QByteArray TextCipher::EncipherBytes(QByteArrayView plain, QByteArrayView key)
{
    QByteArray cipher;
    cipher.reserve(CipherLength(plain.size()));
    EncipherWith(plain, key, [&cipher](int c) { cipher.append(static_cast<char>(c)); });
    return cipher;
}

} // namespace vx
