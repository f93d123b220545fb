#pragma once
// Builds unit files: from a course table and its sounds (with every check a course author needs), and,
// underneath, from cards already in memory. The layout comes from course/UnitFile.h, shared with the
// loader.
#include "course/UnitCards.h"
#include "course/UnitFile.h"
#include "course/WordCard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vx {

// The table's columns, in order; they follow WordCard's texts.
inline const QStringList kTableColumns{QStringLiteral("word"),
                                       QStringLiteral("translation"),
                                       QStringLiteral("phrase"),
                                       QStringLiteral("phrase2"),
                                       QStringLiteral("extra"),
                                       QStringLiteral("phrase_translation"),
                                       QStringLiteral("phrase2_translation"),
                                       QStringLiteral("gap_target")};

struct UnitBuild {
    QByteArray image; // the unit file, when errors is empty
    QStringList errors;
    QStringList warnings;
    qint64 plainBytes = 0;
    bool Ok() const { return errors.isEmpty(); }
};

// Reads the table (UTF-8, tab-separated, one header line, 22 rows) and, for card NN (01..22), the sounds
// NN-word.wav, NN-phrase.wav and NN-phrase2.wav of `soundFolder`; checks everything and builds the file.
// Each error names the card and the field.
UnitBuild BuildUnitFromSources(const QString& tablePath, const QString& soundFolder, int level = 9);

// Checks and builds from cards in memory: texts, sounds, the sizes of the result.
UnitBuild BuildUnit(const UnitCards& cards, int level = 9);

// The layers underneath, without checks (tests build damaged and edge-sized files from them).
// One section, scrambled.
QByteArray EncodeSection(const WordCard& card);
// The sections and the directory; nothing when a section does not fit a directory field.
std::optional<QByteArray> BuildPlainData(const UnitCards& cards);
// Deflates and scrambles the ends (a result under UnitFile::kMinFileBytes keeps its ends as they are).
QByteArray PackUnitFile(QByteArrayView plain, int level);

} // namespace vx
