"""Renders a composed score (composer.py) into a seamless stereo music loop.

Seamless loop: the whole tune is rendered into one circular buffer exactly one cycle long.
Notes that ring past the end, the filters and the room reverb all wrap around to the start,
so the last sample flows into the first as if the tune simply went on. MP3 adds a little
silence at both ends of a file (encoder delay and padding); a gapless decoder removes it using
the LAME header, but not every decoder does. So the file is cut at the quietest moment of the
last beat, which the score keeps free of new notes, and faded to zero over a few milliseconds
there: with or without the gap the loop point is only a brief hush, never a click.
"""

from dataclasses import dataclass

import numpy as np

import composer
import dsp
import instruments as ins
import loudness

MIN_LOOP_S = 30.0
EDGE_FADE_S = 0.01
LOOP_POINT_QUIET_S = 0.4  # every note has ended this long before the loop point


@dataclass(frozen=True)
class Mood:
    bpm: float
    lead: str       # instrument of the melody
    counter: str    # instrument of the arpeggio in the later phrases
    density: str    # "calm", "medium" or "busy" (composer.RHYTHMS)
    tick: bool      # a soft wood tick on the off-beats


MOODS = {
    "sunny": Mood(104, "marimba", "music_box", "medium", True),
    "dreamy": Mood(80, "music_box", "bell", "calm", False),
    "playful": Mood(112, "pluck", "marimba", "busy", True),
    "gentle": Mood(92, "marimba", "pluck", "calm", False),
    "breezy": Mood(98, "pluck", "music_box", "medium", False),
}

VOICES = {  # level and stereo position of each part: the melody leads, the band stays behind it
    "lead": (0.55, -0.2),
    "counter": (0.11, 0.4),
    "bass": (0.3, 0.0),
    "pad": (0.2, 0.0),
    "tick": (0.25, 0.25),
}

INSTRUMENTS = {"marimba": ins.marimba, "music_box": ins.music_box, "pluck": ins.pluck,
               "bell": lambda f, d=None, level=1.0: ins.bell(f, d, level, ratio=2.0, index=0.9)}


def _damp(sound, fade_s=0.15):
    """Ends a note early but gently, as a hand laid on a ringing bar would."""
    n = min(dsp.samples(fade_s), sound.shape[-1])
    sound = sound.copy()
    sound[..., sound.shape[-1] - n:] *= dsp.raised_cosine(n)[::-1]
    return sound


def _render_note(note, mood, beat_s, loop_beats):
    level, position = VOICES[note.voice]
    level *= note.level
    length_s = note.length * beat_s
    # Notes of the last bar must die away well before the loop point (see the module comment),
    # leaving the room's echo time to fade too.
    limit_s = None
    if note.start >= loop_beats - composer.BEATS_PER_BAR:
        limit_s = (loop_beats - note.start) * beat_s - LOOP_POINT_QUIET_S
    if note.voice == "pad":
        chord = [ins.midi_hz(p) for p in note.pitches]
        duration = length_s + 0.6 if limit_s is None else min(length_s + 0.6, limit_s)
        return ins.pad(chord, duration, level, attack_s=0.5, release_s=0.8)
    freq = ins.midi_hz(note.pitches[0])
    if note.voice == "bass":
        sound = ins.bass(freq, length_s + 0.2, level)
    elif note.voice == "tick":
        sound = ins.wood_tick(1100.0, level)
    else:
        name = mood.lead if note.voice == "lead" else mood.counter
        sound = INSTRUMENTS[name](freq, level=level)
    if limit_s is not None and sound.shape[-1] > dsp.samples(limit_s):
        sound = _damp(sound[:dsp.samples(limit_s)])
    return dsp.pan(sound, position)


def _quietest_point(stereo, from_sample, to_sample):
    """Index of the middle of the quietest 10 ms window between the two samples."""
    power = np.sum(stereo[:, from_sample:to_sample] ** 2, axis=0)
    window = dsp.samples(0.01)
    smoothed = np.convolve(power, np.ones(window) / window, mode="valid")
    return from_sample + int(np.argmin(smoothed)) + window // 2


def render_loop(rng, mood, key_offset):
    """The finished, normalised stereo loop for the mood (a Mood) in the key."""
    score = composer.compose(rng, mood.density, key_offset, mood.tick)
    beat_s = 60.0 / mood.bpm
    cycle = dsp.samples(score.beats * beat_s)
    if dsp.seconds(cycle) < MIN_LOOP_S:
        raise ValueError(f"loop of {dsp.seconds(cycle):.1f} s is shorter than {MIN_LOOP_S} s")
    mix = np.zeros((2, cycle))
    for note in score.notes:
        late = 0.0 if note.voice == "pad" else abs(rng.normal(0.0, 0.004))
        sound = _render_note(note, mood, beat_s, score.beats)
        dsp.mix_into(mix, sound, dsp.samples(note.start * beat_s + late), wrap=True)
    impulse = dsp.reverb_impulse(rng, 1.2, 0.2, damping_hz=2800.0)
    mix = dsp.add_reverb(mix, impulse, 0.25, circular=True)
    mix = dsp.warm(mix, 5000.0, circular=True)
    # The cut stays clear of the first downbeat, whose attack must not be faded.
    cut = _quietest_point(mix, dsp.samples((score.beats - 1) * beat_s), cycle - dsp.samples(0.03))
    mix = np.roll(mix, -cut, axis=1)
    edge = dsp.samples(EDGE_FADE_S)
    mix[:, :edge] *= dsp.raised_cosine(edge)
    mix[:, -edge:] *= dsp.raised_cosine(edge)[::-1]
    return loudness.normalise(mix, "music")
