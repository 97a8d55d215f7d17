"""The last steps every sound goes through: a little room, the warm filter (after the room, so the
echo adds no hiss), trimming, a clean end and loudness normalisation. A finished signal is ready
for mp3.encode."""


import dsp
import loudness


def _fade_end(signal, fade_s=0.015):
    n = min(dsp.samples(fade_s), signal.shape[-1])
    signal = signal.copy()
    signal[..., signal.shape[-1] - n:] *= dsp.raised_cosine(n)[::-1]
    return signal


def _room(signal, rng, length_s, decay_s, wet):
    stereo = signal.ndim == 2
    impulse = dsp.reverb_impulse(rng, length_s, decay_s, damping_hz=3000.0, stereo=stereo)
    if stereo:
        return dsp.add_reverb(signal, impulse, wet)
    tail = dsp.convolve(signal, impulse) * wet
    tail[:signal.shape[-1]] += signal * (1.0 - wet * 0.5)
    return tail


def finish_effect(mono, rng, name, cutoff_hz=5500.0):
    """A touch sound: mono, a very small room, so that quick repeats stay clear."""
    signal = dsp.warm(_room(mono, rng, 0.35, 0.06, wet=0.12), cutoff_hz)
    signal = _fade_end(dsp.trim_silence(signal))
    return loudness.normalise(signal, name)


def finish_jingle(stereo, rng, name, cutoff_hz=6000.0, max_s=None):
    """A tune: stereo, in a warm room that lets the last chord bloom. With max_s, the tune is
    faded out to end by then (for a sound the game cuts off at a fixed time)."""
    signal = dsp.warm(_room(stereo, rng, 1.2, 0.28, wet=0.22), cutoff_hz)
    signal = dsp.trim_silence(signal)
    if max_s is not None and signal.shape[-1] > dsp.samples(max_s):
        signal = _fade_end(signal[..., :dsp.samples(max_s)], fade_s=0.35)
    return loudness.normalise(_fade_end(signal), name)
