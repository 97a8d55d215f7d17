"""Writes the notes of a looping tune: a four-chord progression, a pentatonic melody built from
a motif, a bass line, a chord pad and, in the later phrases, an arpeggio.

The form is four phrases of four bars: A, A varied, B (other chords, higher melody), A varied
again. The last phrase ends on a chord that leads back to the first, and its last beat is a rest,
so the loop point falls in a quiet moment (see music.py). Times are in beats, pitches MIDI notes.
"""

from dataclasses import dataclass, field

MAJOR_SCALE = (0, 2, 4, 5, 7, 9, 11)
PENTATONIC = (0, 2, 4, 7, 9)
BEATS_PER_BAR = 4
BARS_PER_PHRASE = 4

# Four chords per phrase, as major-scale degrees (0 = I). Every A progression ends on V or IV,
# both of which lead naturally back to the I (or vi) that starts the loop again.
A_PROGRESSIONS = ((0, 5, 3, 4), (0, 3, 4, 4), (0, 3, 5, 4), (0, 4, 5, 3), (0, 2, 3, 4))
B_PROGRESSIONS = ((3, 4, 2, 5), (5, 3, 0, 4), (3, 0, 3, 4), (5, 2, 3, 4))

RHYTHMS = {  # bar rhythms in beats, from calm (few notes) to busy
    "calm": ((2, 2), (3, 1), (2, 1, 1), (1, 1, 2), (4,)),
    "medium": ((1, 1, 2), (2, 1, 1), (1, 1, 1, 1), (1.5, 0.5, 2), (1, 0.5, 0.5, 2)),
    "busy": ((1, 1, 1, 1), (0.5, 0.5, 1, 2), (1, 0.5, 0.5, 1, 1), (1.5, 0.5, 1, 1)),
}


@dataclass
class Note:
    voice: str        # "lead", "counter", "bass", "pad", "tick"
    start: float      # beats from the start of the loop
    length: float     # beats the note is held (decaying voices may ring on past it)
    pitches: tuple    # one MIDI note, or the notes of a chord for the pad
    level: float = 1.0


@dataclass
class Score:
    bars: int
    notes: list = field(default_factory=list)

    @property
    def beats(self):
        return self.bars * BEATS_PER_BAR


def chord_tones(degree, key_offset):
    """Pitch classes (0..11) of the triad on a major-scale degree, in the key."""
    return tuple((MAJOR_SCALE[(degree + step) % 7] + key_offset) % 12 for step in (0, 2, 4))


def _pool(low, high, key_offset):
    return [n for n in range(low, high + 1) if (n - key_offset) % 12 in PENTATONIC]


def _nearest(pool, target, allowed=None):
    options = [n for n in pool if allowed is None or n % 12 in allowed] or pool
    return min(options, key=lambda n: (abs(n - target), n))


def _melody_bar(rng, pool, previous, chord, rhythm, bar_start):
    notes, beat = [], 0.0
    for length in rhythm:
        strong = beat in (0.0, 2.0)
        step = int(rng.choice((-2, -1, -1, 1, 1, 2)))
        index = pool.index(previous) if previous in pool else len(pool) // 2
        target = pool[max(0, min(len(pool) - 1, index + step))]
        pitch = _nearest(pool, target, set(chord) if strong else None)
        notes.append((bar_start + beat, length, pitch))
        previous, beat = pitch, beat + length
    return notes, previous


def _phrase_melody(rng, pool, chords, density, start_pitch):
    """Four bars of melody; the last bar holds a chord tone to close the phrase."""
    rhythms = RHYTHMS[density]
    motif = [rhythms[int(rng.integers(len(rhythms)))] for _ in range(2)]
    plan = [motif[0], motif[1], motif[0], (2, 2) if density != "calm" else (4,)]
    notes, previous = [], start_pitch
    for bar, (chord, rhythm) in enumerate(zip(chords, plan)):
        bar_notes, previous = _melody_bar(rng, pool, previous, chord, rhythm, bar * BEATS_PER_BAR)
        notes += bar_notes
    return notes


def _vary(rng, melody, pool, chords):
    """The same phrase with its last two bars re-sung: familiar, but not a copy."""
    kept = [n for n in melody if n[0] < 2 * BEATS_PER_BAR]
    tail_rhythms = [[n[1] for n in melody if bar * 4 <= n[0] < bar * 4 + 4] for bar in (2, 3)]
    previous = kept[-1][2] if kept else pool[len(pool) // 2]
    for bar, rhythm in zip((2, 3), tail_rhythms):
        bar_notes, previous = _melody_bar(rng, pool, previous, chords[bar], rhythm, bar * 4)
        kept += bar_notes
    return kept


def _in_range(pitch_class, low):
    """The pitch of pitch_class in the octave starting at MIDI note low."""
    return low + (pitch_class - low) % 12


def _accompany(score, bar, chord, density, counter, tick, last_bar):
    start = bar * BEATS_PER_BAR
    end = start + (BEATS_PER_BAR - 1 if last_bar else BEATS_PER_BAR)
    root = chord[0]
    pad_notes = (_in_range(root, 48),) + tuple(_in_range(pc, 55) for pc in chord)
    score.notes.append(Note("pad", start, end - start, pad_notes, 1.0))
    bass = _in_range(root, 36)
    fifth = _in_range(chord[2], 36)
    score.notes.append(Note("bass", start, 1.8, (bass,), 1.0))
    score.notes.append(Note("bass", start + 2, min(1.8, end - start - 2), (fifth,), 0.85))
    if counter:
        step = 1.0 if density == "calm" else 0.5
        shape = (0, 1, 2, 3, 2, 1, 2, 3)
        voiced = [_in_range(pc, 67) for pc in chord] + [_in_range(root, 67) + 12]
        beat = 0.0
        while start + beat < end - 1e-9:
            level = 0.8 if beat % 1.0 == 0.0 else 0.6
            pitch = voiced[shape[int(beat / step) % len(shape)]]
            score.notes.append(Note("counter", start + beat, step, (pitch,), level))
            beat += step
    if tick:
        for beat in (1, 3):
            if start + beat < end:
                score.notes.append(Note("tick", start + beat, 0.1, (0,), 1.0))


def compose(rng, density, key_offset, tick):
    """A whole loop: four phrases, 16 bars. key_offset moves the key from C (0) up or down."""
    a_prog = A_PROGRESSIONS[int(rng.integers(len(A_PROGRESSIONS)))]
    b_prog = B_PROGRESSIONS[int(rng.integers(len(B_PROGRESSIONS)))]
    a_chords = [chord_tones(d, key_offset) for d in a_prog]
    b_chords = [chord_tones(d, key_offset) for d in b_prog]
    lead_base = 72 + key_offset
    pool = _pool(lead_base - 3, lead_base + 14, key_offset)
    high_pool = _pool(lead_base + 2, lead_base + 17, key_offset)
    melody_a = _phrase_melody(rng, pool, a_chords, density, _nearest(pool, lead_base + 4))
    melody_b = _phrase_melody(rng, high_pool, b_chords, density, _nearest(high_pool, lead_base + 9))
    phrases = [(a_chords, melody_a, False), (a_chords, _vary(rng, melody_a, pool, a_chords), False),
               (b_chords, melody_b, True), (a_chords, _vary(rng, melody_a, pool, a_chords), True)]
    score = Score(bars=len(phrases) * BARS_PER_PHRASE)
    loop_rest = score.beats - 1  # the loop's last beat stays free of new notes
    for index, (chords, melody, counter) in enumerate(phrases):
        offset = index * BARS_PER_PHRASE * BEATS_PER_BAR
        for start, length, pitch in melody:
            at = offset + start
            if at < loop_rest:
                level = 1.0 if start % 2 == 0 else 0.85
                score.notes.append(Note("lead", at, min(length, loop_rest - at), (pitch,), level))
        for bar, chord in enumerate(chords):
            absolute_bar = index * BARS_PER_PHRASE + bar
            _accompany(score, absolute_bar, chord, density, counter, tick,
                       last_bar=absolute_bar == score.bars - 1)
    return score
