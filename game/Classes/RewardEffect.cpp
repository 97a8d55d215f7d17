// The board's reward effect.
//
// Sections: construction; set-up at every restart; the reward pool; completion and the
// completion sound; the particle listeners; teardown; queries.

#include "Classes/RewardEffect.hpp"

#include <random>

#include "Configs/Settings.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace ps = engine::particles;
using nlohmann::json;

namespace {

constexpr int kDebugCompletionLevel = 5;
constexpr double kImagesDuration = 5000;  // ms shared between the effect's images
constexpr double kImageDelayStep = 500;   // ms between the starts of successive images
constexpr double kImageRate = 3;          // particles per second of each image
constexpr double kBurstRate = 100;
constexpr double kBurstDuration = 100;
constexpr double kNoEffectWait = 6000;
constexpr double kSoundFadeTime = 1000;
// The search for the completion sound starts one channel above the tap sound's, so channel 2 is
// left for taps.
constexpr int kCompletionChannelFrom = 3;
constexpr int kTapChannelFrom = 2;

ps::ParticleSystem& library() { return engine::current().particles(); }
engine::audio::Audio& audio() { return engine::current().audio(); }

bool debugCompletion() { return G().session.LOG_LEVEL == kDebugCompletionLevel; }

std::string particlePath(const std::string& file) { return std::string(RewardEffect::kParticleDir) + file; }

engine::Vec2 contentSize() {
    const auto& area = engine::current().contentArea();
    return {area.width, area.height};
}

}  // namespace

// --- construction -------------------------------------------------------------------------

RewardEffect::RewardEffect()
    : m_config(contentSize(), Settings::text("licensorPackID")),
      m_contentSize(contentSize()),
      m_dump(engine::current().dumps().add("reward", [this] { return describe(); })) {}

// The engine may already be gone when the board is destroyed, so the sound is disposed only while
// there is still one to ask.
RewardEffect::~RewardEffect() {
    if (m_tapSound && engine::hasCurrent()) audio().dispose(m_tapSound);
}

// --- set-up at every restart --------------------------------------------------------------

RewardEffect::Placement RewardEffect::emitterPlacement(const std::string& position, engine::Vec2 size) {
    // On a 1000 x 600 area "bottomleft" gives the point (1, 540) with rotation 40. A name not
    // listed here falls through to the middle of the bottom edge, (500, 600), with rotation 0.
    const float w = size.x, h = size.y;
    if (position == "top") return {{w / 2, 0}, 180};
    if (position == "left") return {{0, h / 2}, 90};
    if (position == "right") return {{w, h / 2}, 270};
    if (position == "bottomleft") return {{1, 0.9f * h}, 40};
    if (position == "bottomright") return {{w - 1, 0.9f * h}, 320};
    return {{w / 2, h}, 0};
}

// Clears what belongs to one puzzle, including a pending no-effect wait, which would otherwise
// report the end of a reward during the next puzzle. The pool is left as it is, so picks go on
// from it across restarts. The completion channel and a running fade are not touched either.
void RewardEffect::forgetEffect() {
    m_hasMainEmitter = false;
    m_hasBurstEmitter = false;
    m_burstParticleName.clear();
    m_effect.reset();
    m_effectKey.reset();
    m_completed = false;
    m_deathCount = 0;
    m_waitLifetime.end();
    if (m_tapSound) audio().dispose(m_tapSound);
    m_tapSound = {};
}

void RewardEffect::setUp(const std::optional<std::string>& winParticle, const std::string& package) {
    forgetEffect();
    m_config.getParticleConfig(package);
    // The library must be emptied before the new emitters are made. It also runs for a puzzle
    // without an effect, so nothing of the previous one stays on screen.
    library().cleanUp();
    if (!winParticle) return;
    const EffectRecord* picked = pickEffect(*winParticle);
    if (!picked) return;
    // The picked pointer leads into the configuration, so the record is copied. The copy's params
    // still point to the same preset, which the build steps below write to.
    m_effect = *picked;
    m_tapSound = audio().loadSound(particlePath(m_effect->sound));
    library().startAutoUpdate();
    buildMainEmitter(*m_effect);
    if (m_effect->subParticle) buildBurstEmitter(*m_effect);
    const auto images = m_effect->name.size();
    // The limit follows from rate and time: one image emits 3 per second for 5000 ms, which is 15.
    // Two images get 2500 ms each, 7.5 particles, so 7 whole ones each and 14 together.
    m_particleLimit = images == 2 ? 14 : 15;
    attachImages(*m_effect);
}

// A key the active set lacks falls back to a pick from the pool, so that the child still
// gets a reward and the play screen still hears that it is over.
const EffectRecord* RewardEffect::pickEffect(const std::string& winParticle) {
    std::optional<std::string> key = winParticle;
    if (winParticle == "random") {
        key = getRandomParticleEffect();
    } else if (!m_config.particles.contains(winParticle)) {
        services::LOGGER().warning("Game", "Unknown reward effect, choosing one at random:", winParticle);
        key = getRandomParticleEffect();
    }
    // Only an active set without any effects leads here; the caller then goes on as for a puzzle
    // that has no effect.
    if (!key) return nullptr;
    m_effectKey = key;
    return &m_config.particles.at(*key);
}

void RewardEffect::buildMainEmitter(const EffectRecord& effect) {
    auto& main = library().createEmitter(kMainEmitter, {m_contentSize.x / 2, m_contentSize.y}, 0, false, false);
    const Placement placement = emitterPlacement(effect.position, m_contentSize);
    main.setPosition(placement.point);
    main.setRotation(placement.rotation);
    // The emitter belongs to the library and can outlive this object, whose destructor does not
    // clean the library up. The watch is therefore tested before the member is called.
    main.setDeathListener([this, alive = m_lifetime.watch()](const ps::ParticleDeath& death) {
        if (alive.alive()) MainParticleDestroyListener(death);
    });
    m_hasMainEmitter = true;
}

void RewardEffect::buildBurstEmitter(const EffectRecord& effect) {
    const SubParticle& sub = *effect.subParticle;
    auto& burst = library().createEmitter(kBurstEmitter, {m_contentSize.x / 2, m_contentSize.y}, 0, false, false);
    // The path is written into the preset itself, and must be there before the particle type is
    // created from it.
    if (sub.params) (*sub.params)["imagePath"] = particlePath(sub.name);
    auto& type = library().createParticleType(sub.name, sub.params ? *sub.params : json::object());
    // 100 particles per second for 100 ms make about ten sparks each time the emitter is started.
    burst.attach(type, kBurstRate, kBurstDuration, 0);
    m_burstParticleName = sub.name;
    m_hasBurstEmitter = true;
}

// Each image emits for its share of the time, each starting half a second after the one before.
void RewardEffect::attachImages(const EffectRecord& effect) {
    auto* main = library().emitter(kMainEmitter);
    // With two images each emits for 2500 ms, the first from 0 and the second from 500 ms. The
    // division relies on the name list not being empty.
    const double duration = kImagesDuration / static_cast<double>(effect.name.size());
    double delay = 0;
    ParticlePreset unshared = json::object();  // only for a record without a preset
    for (const std::string& image : effect.name) {
        ParticlePreset& preset = effect.params ? *effect.params : unshared;
        ps::ParticleTypeExtras extras;
        if (effect.isImageSheetType) {
            // The library plays image sheets itself; the strip is cut here with the preset's layout.
            extras.imageSheet = engine::current().graphics().loadImageSheet(
                particlePath(image), ps::sheetFrames(preset.value("SheetInfo", json::object())));
        } else {
            // All images of an effect share one preset, so the path is replaced in each round,
            // just before the type for that image is created.
            preset["imagePath"] = particlePath(image);
        }
        extras.onTouch = [this, alive = m_lifetime.watch()](const engine::TouchEvent& touch, ps::Particle& particle) {
            if (alive.alive()) MainParticleTouchListener(touch, particle);
        };
        auto& type = library().createParticleType(image, preset, std::move(extras));
        main->attach(type, kImageRate, duration, delay);
        delay += kImageDelayStep;
    }
}

// --- the reward pool ----------------------------------------------------------------------

std::optional<std::string> RewardEffect::getRandomParticleEffect() {
    // The pool holds keys; one that the active set no longer has is dropped on the way.
    for (int refills = 0; refills < 2;) {
        // Keys are drawn without being put back, so an effect does not return until the pool has
        // run out. If only outdated keys are left, they are dropped one by one, the pool is
        // refilled from the active set, and the next draw succeeds.
        if (m_pool.empty()) {
            for (const auto& [key, record] : m_config.particles) m_pool.push_back(key);
            ++refills;
            if (m_pool.empty()) return std::nullopt;
        }
        // Both bounds of the distribution are inclusive, hence the minus one; the pool is never
        // empty at this point.
        std::uniform_int_distribution<std::size_t> pick(0, m_pool.size() - 1);
        const auto at = m_pool.begin() + static_cast<std::ptrdiff_t>(pick(G().session.random));
        // Copied before the erase, which would invalidate a reference into the vector.
        std::string key = *at;
        m_pool.erase(at);
        if (m_config.particles.contains(key)) return key;
    }
    return std::nullopt;
}

// --- completion and the completion sound --------------------------------------------------

void RewardEffect::startCompletion(engine::audio::Sound completionSound) {
    // The order matters to the screen: it hears of the start before any end, even with rewards
    // off, where the end callback runs within this same call.
    m_completed = true;
    callbacks.completionStarts();
    playCompletionSound(completionSound);
    if (!G().record.rewardSetting) {
        runEndCallback();
    } else if (auto* main = m_hasMainEmitter ? library().emitter(kMainEmitter) : nullptr) {
        main->start();
    } else {
        waitWithoutEffect();
    }
}

// A puzzle without an effect ends its reward after the wait, so the play screen's buttons
// come back.
void RewardEffect::waitWithoutEffect() {
    // The timer is tied to its own lifetime rather than the object's, so a restart or teardown can
    // cancel the wait without cutting off the completion sound's callback.
    engine::current().loop().after(
        kNoEffectWait, [this] { runEndCallback(); }, m_waitLifetime.watch());
}

void RewardEffect::playCompletionSound(engine::audio::Sound sound) {
    if (!sound) return;
    const int channel = audio().findFreeChannel(kCompletionChannelFrom);
    if (channel == 0) return;
    // Remembered before playing because a fade changes the volume of the channel, not of the
    // sound. If it went from 0.8 to 0 and were not put back, the next sound on that channel would
    // be silent.
    const double before = audio().volume(channel);
    engine::audio::PlayOptions options;
    options.channel = channel;
    options.owner = m_lifetime.watch();
    options.onComplete = [this, before](const engine::audio::PlayEnded& ended) {
        // An older completion sound may end while a newer one is fading on another channel.
        // Comparing the channels keeps that fade going.
        if (ended.channel == m_completionChannel) endFade();
        audio().setVolume(ended.channel, before);
    };
    // The channel is recorded only once play has succeeded, so after a failure stopRewardSound
    // still refers to the sound played before.
    if (audio().play(sound, std::move(options)) == 0) return;
    m_completionChannel = channel;
    m_channelVolumeBefore = before;
}

void RewardEffect::stopRewardSound() {
    if (m_completionChannel == 0 || !audio().isPlaying(m_completionChannel)) return;
    // A call during a running fade starts over from the volume reached so far, with the full 1000
    // ms ahead.
    m_fadeStart = engine::current().loop().now();
    m_fadeFrom = audio().volume(m_completionChannel);
    m_fadeListener = engine::current().loop().onFrame([this](double) { onFadeFrame(); }, m_lifetime.watch());
}

void RewardEffect::onFadeFrame() {
    if (!m_fadeStart) return;
    const double t = (engine::current().loop().now() - *m_fadeStart) / kSoundFadeTime;
    // From 0.8, the volume is 0.6 after 250 ms and 0.4 after 500 ms. A late frame can push t past
    // 1, so the end value is set to exactly 0. The sound itself is not stopped here.
    audio().setVolume(m_completionChannel, t >= 1 ? 0.0 : m_fadeFrom * (1 - t));
    if (t >= 1) endFade();
}

void RewardEffect::endFade() {
    m_fadeStart.reset();
    m_fadeListener.reset();
}

void RewardEffect::runEndCallback() const { callbacks.rewardOver(); }

// --- the particle listeners ---------------------------------------------------------------

engine::Color RewardEffect::burstColor(const std::string& typeName) {
    // Cuts the last four characters, the length of ".png", so "gift1.png" is looked up as "gift1".
    // A name shorter than four characters is used whole, as the subtraction would wrap around.
    const std::string key = typeName.size() >= 4 ? typeName.substr(0, typeName.size() - 4) : typeName;
    const auto it = m_config.ParticleColors.find(key);
    // A picture without an entry gets black sparks. An entry that holds no fixed colour gets a
    // random one, with each component at least 0.5.
    if (it == m_config.ParticleColors.end()) return {0, 0, 0, 1};
    if (const auto* fixed = std::get_if<engine::Color>(&it->second)) return *fixed;
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    const float r = 0.5f + fraction(G().session.random);
    const float g = 0.5f + fraction(G().session.random);
    const float b = 0.5f + fraction(G().session.random);
    return {r, g, b, 1};
}

void RewardEffect::MainParticleDestroyListener(const ps::ParticleDeath& event) {
    // Counted before the test at the end, so the death that reaches the limit is itself the one
    // that reports the reward as over.
    ++m_deathCount;
    if (m_hasBurstEmitter) {
        auto* burst = library().emitter(kBurstEmitter);
        auto* type = library().particleType(m_burstParticleName);
        if (burst && type) {
            // One emitter and one particle type serve all bursts, so place and colour must be set
            // before each start.
            burst->setPosition(event.position);
            const engine::Color c = burstColor(event.typeName);
            type->setProperty("colorStart", json{{"r", c.r}, {"g", c.g}, {"b", c.b}});
            burst->start();
        }
    }
    if (m_deathCount >= m_particleLimit || debugCompletion()) runEndCallback();
}

void RewardEffect::MainParticleTouchListener(const engine::TouchEvent&, ps::Particle& particle) {
    const int channel = audio().findFreeChannel(kTapChannelFrom);
    if (m_tapSound && channel != 0) audio().play(m_tapSound, {.channel = channel});
    // Runs even when no channel is free or no tap sound is loaded: the touch ends the particle
    // with or without a sound.
    particle.setKillTime(engine::current().loop().now());
}

// --- teardown -----------------------------------------------------------------------------

void RewardEffect::destroy() {
    library().cleanUp();
    // Only the pool, the emitters and the wait are dropped. The picked effect, the death count and
    // the tap sound stay until the next setUp, so describe can still report the first two.
    m_pool.clear();
    m_hasMainEmitter = false;
    m_hasBurstEmitter = false;
    m_waitLifetime.end();
}

// --- queries ------------------------------------------------------------------------------

bool RewardEffect::hasEffect() const { return m_hasMainEmitter && library().emitter(kMainEmitter) != nullptr; }

// The pointer leads into this object and holds only until the next setUp, which resets the record.
const EffectRecord* RewardEffect::effect() const { return m_effect ? &*m_effect : nullptr; }

bool RewardEffect::isRunning() const {
    // hasEffect also confirms that the library still knows the main emitter, which makes the
    // dereference below valid. Once emission has ended, particles still alive keep the answer
    // true.
    if (!m_completed || !hasEffect()) return false;
    return library().emitter(kMainEmitter)->isEmitting() || library().particleCount() > 0;
}

json RewardEffect::describe() const {
    // Each inner pair starts with a string, so the JSON library builds an object from the list.
    // Without an effect, its key and position are null and the images an empty array.
    return {
        {"effect", m_effectKey ? json(*m_effectKey) : json()},
        {"images", m_effect ? json(m_effect->name) : json::array()},
        {"position", m_effect ? json(m_effect->position) : json()},
        {"burst", m_burstParticleName.empty() ? json() : json(m_burstParticleName)},
        {"deathCount", m_deathCount},
        {"particleLimit", m_particleLimit},
        {"pool", m_pool},
        {"completed", m_completed},
        {"running", isRunning()},
        {"completionChannel", m_completionChannel},
    };
}
