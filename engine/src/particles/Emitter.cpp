// An emitter: its display group and marker, its attachments' emission schedule, and the
// stepping of its particles.
//
//   - set-up and properties
//   - attachments and runs
//   - update: stepping, then emission

#include "engine/particles/Emitter.hpp"

#include <algorithm>
#include <cmath>

#include "EmitterContext.hpp"
#include "ParticleMotion.hpp"
#include "engine/core/Loop.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/particles/ParticleType.hpp"

namespace engine::particles {

namespace {
constexpr Color kMarkerColor{1, 0, 1, 1};
constexpr float kMarkerWidth = 4, kMarkerLength = 16;
// Births one attachment may make in one update; a higher rate than this is cut, not queued,
// so that a wild rate cannot stall the frame.
constexpr std::uint64_t kMaxBirthsPerUpdate = 10000;
// Runs of a looping emitter caught up within one update; beyond that the rest are skipped.
constexpr int kMaxRunsPerUpdate = 100;
}  // namespace

// --- Set-up and properties ---

Emitter::Emitter(std::string name, Vec2 position, float rotation, bool markerVisible, bool looping,
                 EmitterContext& context, Group& layer)
    : m_name(std::move(name)),
      m_position(position),
      m_rotation(rotation),
      m_looping(looping),
      m_markerVisible(markerVisible),
      m_context(context),
      m_layer(layer) {
    ensureGroup();
}

// Particles go first, while the group that holds them may still exist; neither step queues a
// death.
Emitter::~Emitter() {
    dropParticles();
    if (Group* group = m_group.get()) group->removeSelf();
}

// Does nothing while the group lives. The handle turns empty when the group is removed from
// outside, which lets update() call this again to rebuild group and marker. A marker removed alone
// is not remade; placeMarker() then returns early.
void Emitter::ensureGroup() {
    if (m_group) return;
    Group* group = m_layer.add<Group>();
    group->name = "emitter " + m_name;
    m_group = group;
    auto* marker = group->add<Rectangle>(kMarkerWidth, kMarkerLength);
    marker->name = "marker";
    marker->setFillColor(kMarkerColor);
    marker->anchorY = 1;  // the mark starts at the emitter and points its way
    m_marker = marker;
    placeMarker();
}

void Emitter::placeMarker() {
    Rectangle* marker = m_marker.get();
    if (!marker) return;
    marker->x = m_position.x;
    marker->y = m_position.y;
    marker->rotation = m_rotation;
    marker->isVisible = m_markerVisible;
}

// Moves the marker and the origin of later births. The group itself stays put, so particles
// already in flight keep their course.
void Emitter::setPosition(Vec2 position) {
    m_position = position;
    placeMarker();
}

void Emitter::setRotation(float degrees) {
    m_rotation = degrees;
    placeMarker();
}

void Emitter::setMarkerVisible(bool visible) {
    m_markerVisible = visible;
    placeMarker();
}

bool Emitter::markerVisible() const { return m_markerVisible; }

void Emitter::setDeathListener(DeathListener listener) {
    // An empty listener is stored as null, so notifyDeath() has just the pointer to test.
    m_onDeath = listener ? std::make_shared<const DeathListener>(std::move(listener)) : nullptr;
}

void Emitter::notifyDeath(const ParticleDeath& death) {
    // This copy keeps the listener alive while it runs, even if it replaces itself through
    // setDeathListener().
    const std::shared_ptr<const DeathListener> listener = m_onDeath;
    Loop& loop = m_context.loop;
    if (listener) loop.guard([&] { (*listener)(death); });
}

// Counts records, including those of particles removed from outside since the last update;
// particles() leaves these out, so the two can differ.
int Emitter::particleCount() const { return static_cast<int>(m_particles.size()); }

std::vector<Particle*> Emitter::particles() const {
    std::vector<Particle*> out;
    out.reserve(m_particles.size());
    for (const LiveParticle& p : m_particles)
        if (p.alive.alive()) out.push_back(p.object);
    return out;
}

Group* Emitter::group() const { return m_group.get(); }

void Emitter::dropParticles() {
    for (LiveParticle& p : m_particles)
        if (p.alive.alive()) p.object->removeSelf();
    m_particles.clear();
}

// --- Attachments and runs ---

void Emitter::attach(ParticleType& type, double ratePerSecond, std::optional<double> durationMs, double delayMs) {
    // An attachment added while the emitter runs stays out of the current run and emits nothing
    // until the next start().
    m_attachments.push_back(
        {.type = &type, .rate = ratePerSecond, .duration = durationMs, .delay = delayMs, .inRun = !m_started});
}

// Begins a fresh run: the clock and the birth counts restart and late attachments join. Particles
// already alive are left alone.
void Emitter::start() {
    m_started = true;
    m_runStart = m_context.loop.now();
    for (Attachment& a : m_attachments) {
        a.emitted = 0;
        a.inRun = true;
    }
}

// Ends emission only; update() goes on stepping the living particles until they die.
void Emitter::stop() { m_started = false; }

// The length of one run is the latest end of its attachments: a delay of 200 with a duration of
// 1000, beside a plain 500, gives 1200. There is no cycle when one attachment is endless or the
// result is not positive, which keeps emitDue() from dividing by zero or looping forever.
std::optional<double> Emitter::cycleLength() const {
    double longest = 0;
    for (const Attachment& a : m_attachments) {
        if (!a.duration) return std::nullopt;
        longest = std::max(longest, a.delay + *a.duration);
    }
    if (longest <= 0) return std::nullopt;
    return longest;
}

namespace {
std::uint64_t owedOverall(double rate, double duration) {
    if (!(rate > 0) || !(duration > 0)) return 0;
    // The small addend makes up for rounding, so a product that lands just below a whole number
    // still counts as that number. A rate of 30 over 500 ms owes 15.
    return static_cast<std::uint64_t>(std::floor(rate * duration / 1000.0 + 1e-9));
}
}  // namespace

bool Emitter::owesFiniteEmission() const {
    return std::any_of(m_attachments.begin(), m_attachments.end(), [](const Attachment& a) {
        return a.inRun && a.type && a.duration && a.emitted < owedOverall(a.rate, *a.duration);
    });
}

bool Emitter::hasFiniteEmissionLeft() const { return m_started && !m_looping && owesFiniteEmission(); }

bool Emitter::isEmitting() const {
    if (!m_started) return false;
    // A looping emitter with a cycle counts as emitting even in a pause between births, since
    // another run will follow.
    if (m_looping && cycleLength()) return true;
    const bool endless = std::any_of(m_attachments.begin(), m_attachments.end(), [](const Attachment& a) {
        return a.inRun && a.type && !a.duration && a.rate > 0;
    });
    return endless || owesFiniteEmission();
}

// --- Update ---

void Emitter::update(double now, double elapsedMs) {
    if (!m_group) {
        // The group was removed from outside and took the particles with it: they did not end,
        // they were taken away, so like clean-up this sends no notifications.
        m_particles.clear();
        ensureGroup();
    }
    // Stepping comes before emission, so a new particle is shown where it was born and first ages
    // in the next update.
    stepParticles(now, elapsedMs);
    emitDue(now);
}

// Ages each particle, queues the deaths and closes the gaps in place, keeping the survivors in
// order. `p.object` may be used only while `p.alive` says so, which is why that test comes first.
void Emitter::stepParticles(double now, double elapsedMs) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        LiveParticle& p = m_particles[i];
        std::optional<DeathCause> cause;
        if (!p.alive.alive())
            cause = DeathCause::killed;
        else if (auto at = p.object->killTime(); at && *at <= now)
            cause = DeathCause::killed;
        else
            cause = advance(p.motion, p.type->properties, elapsedMs, m_context.screen);

        if (cause) {
            if (p.alive.alive()) p.object->removeSelf();
            // The death is queued rather than announced here, so no listener runs while the
            // particle list is being rewritten. A killed particle reports its position from the
            // last step.
            m_context.deaths.push_back({this, {m_name, p.type->name, p.motion.position, *cause}});
            continue;
        }
        show(*p.object, p.motion);
        // The test avoids moving a record onto itself.
        if (kept != i) m_particles[kept] = std::move(p);
        ++kept;
    }
    m_particles.resize(kept);
}

void Emitter::emitDue(double now) {
    if (!m_started) return;
    double elapsed = now - m_runStart;
    const std::optional<double> cycle = m_looping ? cycleLength() : std::nullopt;
    if (cycle) {
        if (elapsed >= *cycle * kMaxRunsPerUpdate) {
            // Far behind (a long pause): skip to the run that is under way now.
            const double skipped = std::floor(elapsed / *cycle) * *cycle;
            m_runStart += skipped;
            elapsed -= skipped;
        }
        // With a cycle of 1000 and 2500 elapsed, two runs are completed, the run start moves on by
        // 2000, and the call after the loop emits for the remaining 500.
        while (elapsed >= *cycle) {
            // Finish the run that ended, then begin the next one where it ended.
            for (Attachment& a : m_attachments) emitAttachment(a, *cycle);
            // Reset only after every attachment has finished the old run, as the counts are per
            // run.
            for (Attachment& a : m_attachments) a.emitted = 0;
            m_runStart += *cycle;
            elapsed -= *cycle;
        }
    }
    for (Attachment& a : m_attachments) emitAttachment(a, elapsed);
}

// Compares the births owed since the run began with those made, so uneven frame times do not add
// up to an error. At rate 20 and delay 100, 350 elapsed leaves 250 active and 5 owed; if 3 were
// made, 2 follow.
void Emitter::emitAttachment(Attachment& a, double elapsed) {
    ParticleType* type = a.type.get();
    if (!type || !a.inRun || !(a.rate > 0)) return;
    double active = elapsed - a.delay;
    if (active <= 0) return;
    if (a.duration) active = std::min(active, *a.duration);
    const auto owed = static_cast<std::uint64_t>(std::floor(a.rate * active / 1000.0 + 1e-9));
    // Counts the excess as already made: with 25000 owed and none emitted, the count jumps to
    // 15000 and 10000 are born.
    if (owed > a.emitted + kMaxBirthsPerUpdate) a.emitted = owed - kMaxBirthsPerUpdate;
    for (; a.emitted < owed; ++a.emitted) spawn(*type);
}

// The particle and its record both hold the type's state as it is at birth. update() must have
// restored the group before this runs.
void Emitter::spawn(const ParticleType& type) {
    const std::shared_ptr<const ParticleTypeState>& state = type.state();
    const Motion motion = birthMotion(state->properties, m_position, m_rotation, m_context.random);
    Particle* object = nullptr;
    if (state->imageSheet) {
        // Without an animation the sheet shows its frame 1.
        const int first = state->properties.animation ? state->properties.animation->start : 1;
        object = m_group->add<Particle>(state, first);
    } else {
        object = m_group->add<Particle>(state);
    }
    show(*object, motion);
    // The watch is what later tells stepParticles() that the object was removed from outside.
    m_particles.push_back({object, object->lifetime().watch(), state, motion});
    ++m_births;
}

}  // namespace engine::particles
