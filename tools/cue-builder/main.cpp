// cue-builder: writes the cue file, four synthesised cue sounds stored byte-inverted at fixed offsets.
#include "CueSynth.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    // The name it was started under: voxtera-cue-builder once installed.
    const std::string name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "cue-builder";
    // --help and -h are recognised only as the sole argument.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("Usage: %s FILE\n\n"
                    "Writes the cue file: a key click, an accepting tick, a wrong-answer sound and a test chime,\n"
                    "each a 16-bit mono PCM wave image, stored byte-inverted at the offsets the program reads.\n"
                    "Folders on the way to FILE are created.\n",
                    name.c_str());
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s FILE (or --help)\n", name.c_str());
        return 2;
    }
    const std::filesystem::path path(argv[1]);
    std::error_code ec;
    // Errors here are not reported on their own; if the folder could not be made, the write below
    // fails and says so.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    const vx::cue::Bytes file = vx::cue::CueFile();
    // Writing to FILE.tmp and renaming it over FILE means a failed write leaves an existing cue
    // file untouched.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The stream check after write catches both a failed open and a failed write; the inner
        // scope closes the file before it is renamed.
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", name.c_str(), temporary.c_str());
            return 1;
        }
    }
    // rename sets ec afresh, so an error left over from create_directories does not count here.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", name.c_str(), path.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
