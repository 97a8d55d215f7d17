#pragma once
// The board's reward effect: particles that fly across the screen when a puzzle is completed
// and burst into coloured sparks where they end or where the child touches them. One object,
// owned by the board (Manager) for the run; it drives the particle library of the engine
// (engine::current().particles()) and reads the reward-effect configuration (Config,
// Configs/ParticleConfigGlobal.hpp), which it owns.
//
// Life of one puzzle:
//   setUp(...)            at every restart: picks the effect, builds the idle emitters
//   startCompletion(...)  when the puzzle is completed: start callback, completion sound,
//                         then the main emitter (or the end callback at once, rewards off)
//   destroy()             teardown: cleans the particle library up, empties the reward pool
//
// Board callbacks (`callbacks`, given by the board from its screen; each may be empty and is
// then skipped): particlesStartCallback in
// startCompletion; particlesEndCallback once `particleLimit` main particles have ended and
// again at every later death (at the first death in debug-completion mode, LOG_LEVEL 5), at
// once in startCompletion when rewards are off, and 6000 ms after completion for a puzzle
// that has no effect.
//
// Emitters: "main" (the effect's particles) and "burst" (the sparks where one ended).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/BoardCallbacks.hpp"
#include "Configs/ParticleConfigGlobal.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Events.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/core/Types.hpp"

namespace engine::particles {
class Particle;
struct ParticleDeath;
}  // namespace engine::particles

class RewardEffect {
public:
    static constexpr const char* kMainEmitter = "main";
    static constexpr const char* kBurstEmitter = "burst";
    static constexpr const char* kParticleDir = "Resource/Images/Particles/";

    // Needs a current Engine; its content size shapes the presets and the emitter positions.
    RewardEffect();
    ~RewardEffect();  // stops its timers and the fade, disposes its tap sound; leaves the particle library alone
    RewardEffect(const RewardEffect&) = delete;
    RewardEffect& operator=(const RewardEffect&) = delete;

    // The screen's callbacks the effect runs (see above); the board sets them.
    BoardCallbacks callbacks;

    // The set-up of every restart. `winParticle`: the level's effect ("random" or an effect
    // key; nullopt: the puzzle has no effect). `package`: the open pack's identifier, or the
    // game's own package identifier. Forgets the previous emitters and tap sound, builds the
    // configuration for `package`, cleans the particle library up and, with an effect, creates
    // the idle main and burst emitters and their particle types. The death count becomes 0.
    // A key the active set lacks is logged as a warning and treated as "random".
    void setUp(const std::optional<std::string>& winParticle, const std::string& package);

    // Completion steps: particlesStartCallback; `completionSound` on the first free channel
    // from 3 (that channel's volume is put back when it ends or is stopped); then, with
    // rewardSetting on, the main emitter starts (no effect: after 6000 ms the hook `callback`
    // and particlesEndCallback run), and with it off particlesEndCallback runs at once.
    // An empty sound plays nothing. Calling it again (debug-completion mode) repeats it all.
    void startCompletion(engine::audio::Sound completionSound);

    // Teardown: cleans the particle library up (no death notifications, update stopped),
    // empties the reward pool, cancels the no-effect wait. The next setUp fills the pool anew.
    void destroy();

    // Fades the completion sound's channel to volume 0 over 1000 ms while it plays; the
    // channel's earlier volume comes back when the sound ends. No-op when nothing plays.
    void stopRewardSound();

    // Death listener of the main emitter: counts the death, fires the burst where it ended in
    // the colour ParticleColors gives the picture, and runs particlesEndCallback from the
    // limit on (or at once in debug-completion mode).
    void MainParticleDestroyListener(const engine::particles::ParticleDeath& event);
    // Touch listener of every main particle (any phase): plays the tap sound on the first
    // free channel from 2 and ends the particle at the library's next update.
    void MainParticleTouchListener(const engine::TouchEvent& event, engine::particles::Particle& particle);

    // A pick from the reward pool (filled with every effect of `particles` when empty), removed
    // from the pool. nullopt only when the configuration has no effects at all.
    std::optional<std::string> getRandomParticleEffect();

    // --- What the board and tests may ask ---
    bool hasEffect() const;  // setUp made a main emitter
    // Completion started and the effect still emits or has particles alive.
    bool isRunning() const;
    const std::optional<std::string>& effectKey() const { return m_effectKey; }
    const EffectRecord* effect() const;  // the record setUp picked, null without effect
    int deathCount() const { return m_deathCount; }
    int particleLimit() const { return m_particleLimit; }
    std::size_t poolSize() const { return m_pool.size(); }
    const std::string& burstParticleName() const { return m_burstParticleName; }
    // The channel the completion sound last played on (0: none yet).
    int completionChannel() const { return m_completionChannel; }
    Config& config() { return m_config; }
    // Effect, counts, pool and emitters, for the driver's dumps.
    nlohmann::json describe() const;

    // Where the main emitter stands for `position` on a W x H content area, and its direction.
    struct Placement {
        engine::Vec2 point;
        float rotation = 0;
    };
    static Placement emitterPlacement(const std::string& position, engine::Vec2 contentSize);
    // The burst colour for a dying particle of picture `typeName` (e.g. "gift1.png").
    engine::Color burstColor(const std::string& typeName);

private:
    void forgetEffect();
    const EffectRecord* pickEffect(const std::string& winParticle);
    void buildMainEmitter(const EffectRecord& effect);
    void buildBurstEmitter(const EffectRecord& effect);
    void attachImages(const EffectRecord& effect);
    void playCompletionSound(engine::audio::Sound sound);
    void startReward();
    void waitWithoutEffect();
    void onFadeFrame();
    void endFade();
    void runEndCallback() const;

    Config m_config;
    engine::Vec2 m_contentSize;
    std::optional<std::string> m_effectKey;
    std::optional<EffectRecord> m_effect;
    bool m_hasMainEmitter = false;
    bool m_hasBurstEmitter = false;
    std::string m_burstParticleName;
    int m_deathCount = 0;
    int m_particleLimit = 15;
    bool m_completed = false;
    std::vector<std::string> m_pool;
    engine::audio::Sound m_tapSound;
    int m_completionChannel = 0;
    std::optional<double> m_channelVolumeBefore;
    std::optional<double> m_fadeStart;  // loop time the fade began; set while fading
    double m_fadeFrom = 0;
    engine::Lifetime m_waitLifetime;                     // the no-effect wait
    std::optional<engine::Subscription> m_fadeListener;  // set while fading
    engine::Lifetime m_lifetime;                         // listeners, sound callbacks and the fade
    engine::Subscription m_dump;                         // the "reward" dump
};
