#!/usr/bin/env python3
"""Draws the sound family's contact sheet, sounds.png: for every file a row with its name,
length, loudness and peak, its waveform and a spectrogram (0 to 11 kHz, bottom to top).

The files are decoded back from the finished MP3s, so the sheet shows what the game will play.
Short sounds share one time scale so their lengths compare at a glance; music rows span the
whole loop and add a "seam" panel: the last and first half second around the loop point.
"""

import argparse
import glob
import os
import sys

import cairo
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import loudness  # noqa: E402
import mp3  # noqa: E402

LABEL_W, PANEL_W, SEAM_W, ROW_H, GAP = 300, 560, 220, 64, 8
SHORT_SCALE_S = 3.4
SPECTRUM_TOP_HZ = 11025.0
COLOUR_STOPS = np.array([[0.03, 0.02, 0.08], [0.30, 0.07, 0.45], [0.80, 0.22, 0.35],
                         [0.99, 0.60, 0.20], [1.0, 0.97, 0.75]])


def _colour_map(values):
    """values in 0..1 to RGB through dark purple, red, orange and pale yellow."""
    position = np.clip(values, 0, 1) * (len(COLOUR_STOPS) - 1)
    low = np.floor(position).astype(int).clip(0, len(COLOUR_STOPS) - 2)
    frac = (position - low)[..., None]
    return COLOUR_STOPS[low] * (1 - frac) + COLOUR_STOPS[low + 1] * frac


def _spectrogram_surface(mono, rate, columns, height):
    n_fft = 2048
    padded = np.pad(mono, (n_fft // 2, n_fft))
    starts = np.linspace(0, len(mono), columns, endpoint=False).astype(int)
    frames = np.stack([padded[s:s + n_fft] for s in starts]) * np.hanning(n_fft)
    power = np.abs(np.fft.rfft(frames, axis=1)) ** 2
    freqs = np.fft.rfftfreq(n_fft, 1.0 / rate)
    rows = np.linspace(SPECTRUM_TOP_HZ, 0, height)
    bins = np.searchsorted(freqs, rows).clip(0, len(freqs) - 1)
    level_db = 10 * np.log10(power[:, bins].T + 1e-12) - 10 * np.log10((n_fft / 4) ** 2)
    rgb = _colour_map((level_db + 95.0) / 75.0)
    argb = np.zeros((height, columns, 4), dtype=np.uint8)
    argb[..., :3] = rgb[..., ::-1] * 255  # cairo keeps pixels as B, G, R, A in memory
    argb[..., 3] = 255
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, columns)
    data = np.zeros((height, stride), dtype=np.uint8)
    data[:, :columns * 4] = argb.reshape(height, -1)
    return cairo.ImageSurface.create_for_data(bytearray(data.tobytes()), cairo.FORMAT_ARGB32,
                                              columns, height, stride)


def _waveform(ctx, mono, x, y, width, height, samples_per_px):
    ctx.set_source_rgb(0.12, 0.12, 0.16)
    ctx.rectangle(x, y, width, height)
    ctx.fill()
    columns = min(width, int(np.ceil(len(mono) / samples_per_px)))
    ctx.set_source_rgb(0.45, 0.85, 0.65)
    mid = y + height / 2
    for c in range(columns):
        chunk = mono[int(c * samples_per_px):int((c + 1) * samples_per_px) + 1]
        if chunk.size:
            ctx.rectangle(x + c, mid - chunk.max() * height / 2, 1,
                          max(1.0, (chunk.max() - chunk.min()) * height / 2))
    ctx.fill()


def _text(ctx, x, y, text, size=12, bold=False):
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ctx.set_source_rgb(0.1, 0.1, 0.1)
    ctx.move_to(x, y)
    ctx.show_text(text)


def _row(ctx, y, label, path, is_music):
    signal, rate = mp3.decode(path)
    mono = signal.mean(axis=0)
    duration = signal.shape[1] / rate
    _text(ctx, 8, y + 18, label, 12, bold=True)
    size_kib = os.path.getsize(path) // 1024
    _text(ctx, 8, y + 36, f"{duration:.2f} s  {signal.shape[0]} ch  {size_kib} KiB")
    _text(ctx, 8, y + 54, f"{loudness.measure_lufs(signal):.1f} LUFS   peak "
                          f"{loudness.peak_dbfs(signal):.1f} dBFS")
    scale = signal.shape[1] / PANEL_W if is_music else SHORT_SCALE_S * rate / PANEL_W
    _waveform(ctx, mono, LABEL_W, y, PANEL_W, ROW_H, scale)
    columns = PANEL_W if is_music else max(8, int(PANEL_W * min(duration / SHORT_SCALE_S, 1.0)))
    spectrogram = _spectrogram_surface(mono, rate, columns, ROW_H)
    ctx.set_source_surface(spectrogram, LABEL_W + PANEL_W + GAP, y)
    ctx.paint()
    if is_music:
        half = rate // 2
        seam = np.concatenate([mono[-half:], mono[:half]])
        seam_x = LABEL_W + 2 * PANEL_W + 2 * GAP
        _waveform(ctx, seam * 4.0, seam_x, y, SEAM_W, ROW_H, len(seam) / SEAM_W)
        ctx.set_source_rgb(1.0, 0.3, 0.3)
        ctx.rectangle(seam_x + SEAM_W / 2, y, 1, ROW_H)
        ctx.fill()


def _rows(resource_dir, preview_dir):
    rows = [(p.split("/")[-1], os.path.join(resource_dir, p), False)
            for p in list(catalogue.EFFECTS) + list(catalogue.JINGLES)]
    rows.append(("music1.mp3 (game)", os.path.join(resource_dir, catalogue.MUSIC), True))
    for folder in sorted(glob.glob(os.path.join(preview_dir or "", "*"))) if preview_dir else []:
        mood = os.path.basename(folder)
        completed = os.path.join(folder, "levelCompleted.mp3")
        rows.append((f"pack {mood}: levelCompleted", completed, False))
        rows.append((f"pack {mood}: music1", os.path.join(folder, "music1.mp3"), True))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="resource directory holding the sounds")
    parser.add_argument("--sheets", required=True, help="contact-sheet directory")
    parser.add_argument("--previews", help="folder of pack-sound previews, one sub-folder each")
    args = parser.parse_args()
    rows = _rows(args.out, args.previews)
    width = LABEL_W + 2 * PANEL_W + SEAM_W + 3 * GAP
    height = 40 + len(rows) * (ROW_H + GAP)
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.96, 0.95, 0.92)
    ctx.paint()
    _text(ctx, 8, 24, "Sounds: waveform (short sounds on one 3.4 s scale) | spectrogram 0-11 kHz"
                      " | music: loop seam (x4, red line = loop point)", 14, bold=True)
    for index, (label, path, is_music) in enumerate(rows):
        _row(ctx, 40 + index * (ROW_H + GAP), label, path, is_music)
    os.makedirs(args.sheets, exist_ok=True)
    surface.write_to_png(os.path.join(args.sheets, "sounds.png"))


if __name__ == "__main__":
    main()
