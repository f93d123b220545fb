// The inflated data of a unit file, the stage behind the size gate and the inflate: the directory,
// the section unscrambling and the fields of each section.
#include "FuzzCheck.h"

#include "course/UnitFile.h"
#include "course/UnitLibrary.h"
#include "course/UnitLoader.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The section scramble is its own inverse, for any length.
    QByteArray twice = input;
    vx::UnscrambleSection(twice.data(), twice.size());
    vx::UnscrambleSection(twice.data(), twice.size());
    VX_FUZZ_CHECK(twice == input);

    QByteArray plain = input;
    if (const vx::UnitLoad load = vx::UnitLibrary({}).LoadData(plain); load.Loaded()) {
        // What was loaded came out of the data: no field can be longer than the input.
        for (const vx::WordCard& card : *load.cards) {
            VX_FUZZ_CHECK(card.WordSound.size() + card.PhraseSound.size() + card.Phrase2Sound.size() <= input.size());
            VX_FUZZ_CHECK(card.Word.size() * 2 <= input.size());
        }
    }
    return 0;
}
