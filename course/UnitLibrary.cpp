/*
 * Finds unit files by number and loads them into cards. Load gates on the store, the file's
 * presence and its length, tries the prefetched cards on the zlib path, and otherwise reads the
 * bytes and hands them to LoadImage (size gate, end scramble, inflate), which hands them to
 * LoadData (parse, status lines). Read takes the same steps without the prefetch or the status
 * lines. Codec gives the run's codec or the library's own.
 */
#include "course/UnitLibrary.h"

#include "course/UnitFile.h"
#include "course/UnitPrefetch.h"
#include "platform/FileSearch.h"
#include "support/ByteKit.h"
#include "support/FileStore.h"
#include "support/UnitLimits.h"
#include "support/ZCodec.h"
#include "text/Catalog.h"
#include "text/FixedNames.h"
#include "text/StrKit.h"

#include <QFileInfo>

namespace vx {

namespace {

constexpr int kInflatePlace = 14;

} // namespace

UnitLibrary::UnitLibrary(Services services) : services_(std::move(services))
{
    // Exactly one of services_.codec and ownCodec_ is set, which Codec relies on.
    if (!services_.codec)
        ownCodec_ = std::make_shared<ZCodec>();
}

ZCodec& UnitLibrary::Codec() const
{
    return services_.codec ? *services_.codec : *ownCodec_;
}

void UnitLibrary::ShowProgress() const
{
    if (!services_.status)
        return;
    // Sends 22 lines, one per section, at i/22 of 100 rounded to a whole number: 0, 5, 9, 14 and
    // so on up to 95; no line says 100.
    for (int i = 0; i < UnitFile::kCards; ++i)
        services_.status(texts::StatusUnitPercent(
            QString::number(static_cast<int>(RoundHalfUp(i / static_cast<double>(UnitFile::kCards) * 100.0, 0)))));
}

QString UnitLibrary::FileName(int n) const
{
    return services_.folder + FixedName(Fixed::UnitFilePrefix) + ThreeDigits(n) + FixedName(Fixed::UnitFileExtension);
}

bool UnitLibrary::Exists(int n) const
{
    const QString path = FileName(n);
    if (services_.search)
        return services_.search->FindFile(path, false);
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

int UnitLibrary::FindLast() const
{
    int last = 0;
    // Scans the whole range without stopping at a gap, so a missing middle unit does not hide
    // later ones.
    for (int n = 1; n <= kHighestListedUnit; ++n) {
        if (Exists(n))
            last = n;
    }
    return last;
}

UnitLoad UnitLibrary::Load(int n) const
{
    FileStore* store = services_.store;
    if (!store || !Exists(n))
        return {};
    const QString path = FileName(n);
    if (store->FileLength(path) < UnitFile::kMinFileBytes)
        return {};

    // The prefetch is taken only on the zlib path, since the worker inflates with its own ZCodec;
    // a hit skips reading and inflating but still sends the status lines.
    if (Codec().UsesZlib()) {
        std::optional<UnitCards> cards;
        if (services_.prefetch)
            cards = services_.prefetch->Take(n, path);
        if (cards) {
            ShowProgress();
            return {UnitLoaded, std::move(cards)};
        }
    }
    QByteArray data;
    // The file may have changed since it was measured: the length that counts is the one read.
    if (store->ReadAllBytes(path, data) != 0)
        return {};
    return LoadImage(std::move(data), n);
}

UnitLoad UnitLibrary::LoadImage(QByteArray data, int n) const
{
    if (data.size() < UnitFile::kMinFileBytes)
        return {};
    ScrambleFileEnds(data.data(), data.size());

    // A failed inflate gives UnitNotInflated rather than the default UnitUnreadable; on success
    // `data` goes on as the inflated data.
    if (InflateOrFail(Codec(), data, kInflatePlace, QString::number(n)) != 0)
        return {UnitNotInflated, std::nullopt};
    return LoadData(data);
}

UnitLoad UnitLibrary::LoadData(QByteArray& plain) const
{
    std::optional<UnitCards> cards = ParseUnitData(plain);
    if (!cards)
        return {};
    ShowProgress();
    return {UnitLoaded, std::move(cards)};
}

std::optional<UnitCards> UnitLibrary::Read(int n) const
{
    FileStore* store = services_.store;
    if (!store || !Exists(n))
        return std::nullopt;
    QByteArray data;
    // Unlike Load, the size is gated only on the bytes read, not on the measured length first.
    if (store->ReadAllBytes(FileName(n), data) != 0 || data.size() < UnitFile::kMinFileBytes)
        return std::nullopt;
    ScrambleFileEnds(data.data(), data.size());
    if (InflateOrFail(Codec(), data, kInflatePlace, QString::number(n)) != 0)
        return std::nullopt;
    return ParseUnitData(data);
}

} // namespace vx
