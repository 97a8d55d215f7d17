// The engine's audio before a backend installs one: nothing can be loaded, so nothing plays,
// and every query answers as for idle channels.

#include "engine/audio/Audio.hpp"

namespace engine::audio {

namespace {

class NoAudioOut final : public AudioOut {
public:
    void setChannelCount(int) override {}
    std::optional<Clip> open(const std::filesystem::path&, bool) override { return std::nullopt; }
    void close(ClipId) override {}
    bool start(int, ClipId, int, std::uint64_t) override { return false; }
    void halt(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void setVolume(int, double) override {}
};

}  // namespace

std::unique_ptr<Audio> makeUnavailableAudio(Loop& loop) {
    return std::make_unique<Audio>(loop, std::make_unique<NoAudioOut>());
}

}  // namespace engine::audio
