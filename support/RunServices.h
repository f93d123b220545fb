#pragma once
// The run's services: made once at start (the splash makes them) and handed to whoever needs them, so that no
// part of the program reaches for them through a global. Tests make their own.
namespace vx {

class FileStore;
class SoundSystem;
class StageOptions;
class UnitPrefetch;
class ZCodec;

struct RunServices {
    FileStore* store = nullptr; // the program's files
    StageOptions* options = nullptr; // the learner's settings: saved unit, stage flags
    ZCodec* codec = nullptr; // the unit files' decompressor
    SoundSystem* sound = nullptr; // what the run knows of its sound, and the sounds played with it
    UnitPrefetch* prefetch = nullptr; // the start's read-ahead of the first unit
};

} // namespace vx
