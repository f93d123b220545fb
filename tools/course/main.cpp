// course-loudness: EBU R128 loudness of course sounds, for the synthesis script and the README's table.
#include "SoundLoudness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "Usage:\n"
    "  course-loudness FILE...            per file: integrated LUFS, true peak dBTP, sample peak dBFS, name\n"
    "  course-loudness --gain TARGET FILE gain in dB that brings FILE to TARGET LUFS\n"
    "  course-loudness --table DIR        per unit folder of DIR: min/median/max of loudness and true peak\n"
    "Loudness and true peak as EBU R128 defines them, measured by libebur128.\n";

// Takes the vector by value, so sorting leaves the caller's order intact. For an even count it
// averages the two middle values: {-20, -18, -16, -14} gives -17.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "-0.0" reads as a different figure in a table; keep the sign for values that round away from zero only.
std::string Fixed(double v)
{
    char text[32];
    // Values inside (-0.05, 0.05) print as "0.0": -0.04 would otherwise print "-0.0", while -0.06
    // still prints "-0.1".
    std::snprintf(text, sizeof text, "%.1f", std::abs(v) < 0.05 ? 0.0 : v);
    return text;
}

// Loudness and true peak are added in pairs, so both vectors always have the same size and Print
// takes the count from either.
struct Figures {
    std::vector<double> loudness;
    std::vector<double> peak;
    void Add(const vx::SoundLoudness& l)
    {
        loudness.push_back(l.IntegratedLufs);
        peak.push_back(l.TruePeakDbtp);
    }
    void Print(const std::string& name) const
    {
        // The min/max iterators are dereferenced, so Print may only be called after at least one
        // sound was added; both callers check this.
        const auto [lmin, lmax] = std::minmax_element(loudness.begin(), loudness.end());
        const auto [pmin, pmax] = std::minmax_element(peak.begin(), peak.end());
        std::printf("| %s | %zu | %s | %s | %s | %s | %s | %s |\n", name.c_str(), loudness.size(), Fixed(*lmin).c_str(),
                    Fixed(Median(loudness)).c_str(), Fixed(*lmax).c_str(), Fixed(*pmin).c_str(),
                    Fixed(Median(peak)).c_str(), Fixed(*pmax).c_str());
    }
};

// Prints a Markdown table with one row per subfolder of root that holds measurable .wav files,
// then an "all" row over every measured sound. Failed files are reported on stderr, left out of
// the figures, and make the return value 1.
int Table(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> units;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_directory())
            units.push_back(entry.path());
    // Sorting folders and files makes the row order and the figures repeatable, since
    // directory_iterator has no defined order.
    std::sort(units.begin(), units.end());
    std::printf("| Unit | Sounds | LUFS min | median | max | True peak min | median | max |\n");
    std::printf("|------|-------:|------:|------:|------:|------:|------:|------:|\n");
    Figures all;
    int failures = 0;
    for (const fs::path& unit : units) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(unit))
            if (entry.path().extension() == ".wav")
                files.push_back(entry.path());
        // Folders without wave files get no row, and neither does a folder whose every file
        // failed.
        if (files.empty())
            continue;
        std::sort(files.begin(), files.end());
        Figures figures;
        for (const fs::path& file : files) {
            const vx::SoundLoudness l = vx::SoundLoudness::OfFile(file.string());
            if (!l.Ok) {
                std::fprintf(stderr, "%s: %s\n", file.c_str(), l.Error.c_str());
                ++failures;
                continue;
            }
            figures.Add(l);
            all.Add(l);
        }
        if (!figures.loudness.empty())
            figures.Print(unit.filename().string());
    }
    if (!all.loudness.empty())
        all.Print("all");
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // With no arguments the usage goes to stderr with status 2; an explicit -h or --help prints it
    // on stdout and succeeds.
    if (args.empty() || args[0] == "-h" || args[0] == "--help") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--table") {
        if (args.size() != 2) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return Table(args[1]);
    }
    if (args[0] == "--gain") {
        if (args.size() != 3) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        const vx::SoundLoudness l = vx::SoundLoudness::OfFile(args[2]);
        // A silent file measures -inf LUFS, which would give an infinite gain, so it is refused as
        // "silent".
        if (!l.Ok || !std::isfinite(l.IntegratedLufs)) {
            std::fprintf(stderr, "%s: %s\n", args[2].c_str(), l.Ok ? "silent" : l.Error.c_str());
            return 1;
        }
        // Gain is target minus measured: a target of -16 and a file at -19.5 LUFS print 3.50.
        // strtod reads a non-numeric target as 0.
        std::printf("%.2f\n", std::strtod(args[1].c_str(), nullptr) - l.IntegratedLufs);
        return 0;
    }
    // Any other arguments are all file names. Each measured file prints one line, and a failure
    // stops nothing but sets the exit status to 1.
    int failures = 0;
    for (const std::string& file : args) {
        const vx::SoundLoudness l = vx::SoundLoudness::OfFile(file);
        if (!l.Ok) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), l.Error.c_str());
            ++failures;
            continue;
        }
        std::printf("%7.2f %7.2f %7.2f  %s\n", l.IntegratedLufs, l.TruePeakDbtp, l.SamplePeakDbfs, file.c_str());
    }
    return failures ? 1 : 0;
}
