#pragma once
// The program's string cipher: a keyed stream over Windows-1251 bytes, written as printable text,
// four characters for every three bytes. The keystream comes from the shared RandomGenerator, keyed
// afresh at every operation, so the result depends on the key alone.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace vx {

class TextCipher {
public:
    // Cipher text uses the 64 characters from '0' (48) to 'o' (111).
    static constexpr int kOffset = 48;

    // n bytes give n + ceil(n / 3) characters.
    static qsizetype CipherLength(qsizetype plainLength);
    // Bytes in a cipher text of that length; a stray last character (length 4k + 1) counts for nothing.
    static qsizetype PlainLength(qsizetype cipherLength);

    // Plain text as Windows-1251 characters. A wrong key gives the right length of nonsense; characters
    // outside the alphabet are taken by their low six bits.
    static QString Decipher(QStringView cipherText, QStringView key);
    static QString Decipher(QByteArrayView cipherText, QByteArrayView key);
    // The same as bytes, for binary data.
    static QByteArray DecipherBytes(QByteArrayView cipherText, QByteArrayView key);
    // Writes PlainLength(cipherText.size()) characters at `out`: lets a caller join pieces into one
    // string without further allocation.
    static void DecipherInto(QByteArrayView cipherText, QByteArrayView key, QChar* out);

    // For the tools that prepare enciphered texts. Characters outside Windows-1251 are taken as '?'.
    static QString Encipher(QStringView plainText, QStringView key);
    static QByteArray EncipherBytes(QByteArrayView plain, QByteArrayView key);
};

} // namespace vx
