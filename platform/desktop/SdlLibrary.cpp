#include "SdlLibrary.h"

#include <QLibrary>

#include <cstdio>
#include <memory>

namespace vx::platform {

namespace {

// The soname that SDL 2 has kept throughout; the file without a version is only there with the headers.
constexpr char kLibraryName[] = "SDL2-2.0";
constexpr int kLibraryVersion = 0;

template <typename Call> void Resolve(QLibrary& library, Call& call, const char* name, bool& complete)
{
    call = reinterpret_cast<Call>(library.resolve(name));
    if (!call) {
        std::fprintf(stderr, "Voxtera: %s is missing from the SDL2 library; sound is off.\n", name);
        complete = false;
    }
}

std::unique_ptr<SdlLibrary> Load()
{
    // Never unloaded: devices and their threads live until the end of the run. Held by a static, so the leak
    // checker sees it kept rather than lost; Load runs once.
    static QLibrary* const library = new QLibrary(QString::fromLatin1(kLibraryName), kLibraryVersion);
    if (!library->load()) {
        std::fprintf(stderr, "Voxtera: the SDL2 library cannot be loaded (%s); sound is off.\n",
                     library->errorString().toLocal8Bit().constData());
        return nullptr;
    }
    auto sdl = std::make_unique<SdlLibrary>();
    bool complete = true;
#define VX_SDL_RESOLVE(name) Resolve(*library, sdl->name, "SDL_" #name, complete)
    VX_SDL_RESOLVE(InitSubSystem);
    VX_SDL_RESOLVE(QuitSubSystem);
    VX_SDL_RESOLVE(GetVersion);
    VX_SDL_RESOLVE(SetHint);
    VX_SDL_RESOLVE(GetNumAudioDevices);
    VX_SDL_RESOLVE(OpenAudioDevice);
    VX_SDL_RESOLVE(CloseAudioDevice);
    VX_SDL_RESOLVE(PauseAudioDevice);
    VX_SDL_RESOLVE(GetAudioDeviceStatus);
    VX_SDL_RESOLVE(LockAudioDevice);
    VX_SDL_RESOLVE(UnlockAudioDevice);
    VX_SDL_RESOLVE(RWFromConstMem);
    VX_SDL_RESOLVE(LoadWAV_RW);
    VX_SDL_RESOLVE(FreeWAV);
    VX_SDL_RESOLVE(NewAudioStream);
    VX_SDL_RESOLVE(AudioStreamPut);
    VX_SDL_RESOLVE(AudioStreamFlush);
    VX_SDL_RESOLVE(AudioStreamAvailable);
    VX_SDL_RESOLVE(AudioStreamGet);
    VX_SDL_RESOLVE(FreeAudioStream);
#undef VX_SDL_RESOLVE
    if (!complete)
        return nullptr;
    return sdl;
}

} // namespace

const SdlLibrary* Sdl()
{
    static const std::unique_ptr<SdlLibrary> sdl = Load();
    return sdl.get();
}

} // namespace vx::platform
