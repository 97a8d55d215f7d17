"""MP3 files through LAME: encoding float signals, and decoding files back for the contact sheet.

LAME's output depends only on its input and options (no dates, no random numbers), so the files
are the same on every run. Its Xing/LAME header records the encoder delay and padding, which
gapless decoders use; the music loops are made so that they also sound right when a decoder
ignores it (see music.py).
"""

import io
import os
import subprocess
import wave

import numpy as np

import dsp

EFFECT_BITRATE = 96
MUSIC_BITRATE = 128


def _pcm16(signal):
    signal = np.atleast_2d(signal)
    ints = np.clip(np.round(signal * 32767.0), -32767, 32767).astype("<i2")
    return ints.T.reshape(-1).tobytes()  # interleaved frames for stereo


def _write_wav(signal, path):
    with wave.open(path, "wb") as wav:
        wav.setnchannels(signal.shape[0])
        wav.setsampwidth(2)
        wav.setframerate(dsp.SAMPLE_RATE)
        wav.writeframes(_pcm16(signal))


def encode(signal, path, bitrate=None):
    """Writes the mono or stereo signal to path as a constant-bitrate MP3 at dsp.SAMPLE_RATE."""
    signal = np.atleast_2d(signal)
    stereo = signal.shape[0] == 2
    bitrate = bitrate or (MUSIC_BITRATE if stereo else EFFECT_BITRATE)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    source = path + ".partial.wav"
    partial = path + ".partial"
    _write_wav(signal, source)
    try:
        command = ["lame", "--quiet", "-m", "j" if stereo else "m", "-b", str(bitrate), "-q", "2",
                   source, partial]
        subprocess.run(command, check=True)
    finally:
        os.remove(source)
    os.replace(partial, path)  # never leave a half-written file under the final name


def decode(path):
    """Returns (signal, sample_rate) of an MP3 file, signal of shape (channels, n) in -1..1."""
    result = subprocess.run(["lame", "--quiet", "--decode", path, "-"], check=True,
                            stdout=subprocess.PIPE)
    with wave.open(io.BytesIO(result.stdout)) as wav:
        channels = wav.getnchannels()
        rate = wav.getframerate()
        frames = wav.readframes(wav.getnframes())
    data = np.frombuffer(frames, dtype="<i2").astype(np.float64) / 32768.0
    return data.reshape(-1, channels).T, rate
