"""Sound effects and music, synthesised here and encoded as OGG Vorbis with oggenc."""

import subprocess
import tempfile
import wave
import zlib
from pathlib import Path

import numpy as np

RATE = 44100
SFX_RMS_DB = -20.0
MUSIC_RMS_DB = -23.0
PEAK_DB = -1.0

# Every sound item the game names, in value order.
SFX_NAMES = [
    "CommonTap", "Back", "LevelCompleted", "PopupOpen", "PopupClose", "CoinsObtained",
    "Shuffle", "WrongWord", "ItemPurchased", "FortuneWheelRewarded", "FortuneWheelSpin",
    "GameIntro", "GiftPop", "ProgressGrows", "EnterLetter", "RevealLetterHint",
    "RevealWordHint", "RemoveLetterHint", "RemoveLetter", "GoodWord", "Refill",
    "CoinObtained", "Scratch", "StarPop",
]


def note(name):
    """Frequency of a note such as "C5" or "F#4"."""
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + names[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12)


def t_axis(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def envelope(n, attack=0.005, decay=0.3):
    t = np.arange(n) / RATE
    env = np.minimum(1.0, t / max(attack, 1e-4)) * np.exp(-t / decay)
    # Ramp the cut-off tail to zero so a note never ends in a click.
    return env * np.clip((n / RATE - t) / 0.015, 0.0, 1.0)


def pluck(freq, seconds=0.4, decay=0.12, brightness=0.5):
    t = t_axis(seconds)
    wave_ = np.sin(2 * np.pi * freq * t)
    wave_ += brightness * 0.5 * np.sin(2 * np.pi * 2 * freq * t) * np.exp(-t / (decay * 0.5))
    wave_ += brightness * 0.25 * np.sin(2 * np.pi * 3 * freq * t) * np.exp(-t / (decay * 0.3))
    return wave_ * envelope(len(t), 0.002, decay)


def chime(freq, seconds=1.2, decay=0.5):
    t = t_axis(seconds)
    partials = [(1.0, 1.0), (2.76, 0.45), (5.40, 0.22), (8.93, 0.1)]
    out = np.zeros_like(t)
    for ratio, amp in partials:
        out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t * ratio / (decay * 2.5))
    return out * envelope(len(t), 0.002, decay * 1.6)


def pop(start, end, seconds=0.09):
    t = t_axis(seconds)
    freq = start * (end / start) ** (t / seconds)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    return np.sin(phase) * envelope(len(t), 0.001, seconds / 3.5)


def sweep(start, end, seconds, decay=None):
    t = t_axis(seconds)
    freq = start * (end / start) ** (t / seconds)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    env = np.minimum(1.0, t / 0.01) * np.minimum(1.0, (seconds - t) / 0.05)
    if decay:
        env *= np.exp(-t / decay)
    return (np.sin(phase) + 0.3 * np.sin(2 * phase)) * env


def noise(seconds, seed):
    return np.random.RandomState(seed).uniform(-1, 1, int(RATE * seconds))


def lowpass(signal, cutoff):
    alpha = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    out = np.empty_like(signal)
    acc = 0.0
    for i, x in enumerate(signal):
        acc += alpha * (x - acc)
        out[i] = acc
    return out


def bandpass(signal, low, high):
    return lowpass(signal, high) - lowpass(signal, low)


def mix(length_seconds, *events):
    """Places (start seconds, signal, gain) events on one track."""
    out = np.zeros(int(RATE * length_seconds))
    for start, signal, gain in events:
        i = int(RATE * start)
        if i >= len(out):
            continue
        j = min(len(out), i + len(signal))
        out[i:j] += gain * signal[: j - i]
    return out


def fade_out(signal, seconds=0.02):
    n = min(len(signal), int(RATE * seconds))
    signal[-n:] *= np.linspace(1, 0, n)
    return signal


def arpeggio(notes, step, tone=pluck, gain=1.0, **kw):
    return [(i * step, tone(note(n), **kw), gain) for i, n in enumerate(notes)]


def make_sfx():
    s = {}
    s["CommonTap"] = mix(0.12, (0, pop(900, 600, 0.06), 1.0), (0, pluck(note("E6"), 0.1, 0.03, 0.2), 0.4))
    s["Back"] = mix(0.25, (0, pop(700, 380, 0.12), 1.0), (0.05, pluck(note("C5"), 0.18, 0.05), 0.5))
    s["EnterLetter"] = mix(0.2, (0, pluck(note("A5"), 0.2, 0.05, 0.7), 1.0), (0, pop(1400, 900, 0.03), 0.4))
    s["RemoveLetter"] = mix(0.2, (0, pluck(note("E5"), 0.2, 0.05, 0.5), 1.0), (0, pop(800, 500, 0.05), 0.4))
    s["PopupOpen"] = mix(0.3, (0, sweep(400, 900, 0.16, 0.1), 0.6), (0.08, pluck(note("G5"), 0.2, 0.07), 0.6))
    s["PopupClose"] = mix(0.3, (0, sweep(900, 420, 0.16, 0.1), 0.6), (0.08, pluck(note("D5"), 0.2, 0.07), 0.5))
    s["Shuffle"] = mix(0.45, *[(i * 0.055, pop(500 + 120 * (i % 3), 300, 0.05), 0.8) for i in range(7)],
                       (0, bandpass(noise(0.4, 3), 1500, 5000) * envelope(int(RATE * 0.4), 0.05, 0.15), 0.3))
    s["WrongWord"] = mix(0.5, (0, sweep(220, 150, 0.22), 0.7), (0.2, sweep(200, 130, 0.26), 0.7))
    s["GoodWord"] = mix(0.9, *arpeggio(["C5", "E5", "G5", "C6"], 0.07, chime, 0.6, seconds=0.7, decay=0.3))
    s["LevelCompleted"] = mix(2.4,
                              *arpeggio(["C5", "E5", "G5"], 0.13, pluck, 0.8, seconds=0.5, decay=0.15),
                              (0.42, chime(note("C6"), 1.6, 0.7), 0.7),
                              (0.42, chime(note("E6"), 1.6, 0.7), 0.45),
                              (0.42, chime(note("G6"), 1.6, 0.7), 0.35),
                              (0.42, pluck(note("C4"), 1.4, 0.5, 0.3), 0.6))
    s["GameIntro"] = mix(1.2, *arpeggio(["G4", "C5", "E5", "G5"], 0.09, pluck, 0.7, seconds=0.6, decay=0.2),
                         (0.36, chime(note("C6"), 0.8, 0.3), 0.4))
    s["CoinObtained"] = mix(0.35, (0, chime(note("B6"), 0.3, 0.08), 0.6), (0.05, chime(note("E7"), 0.3, 0.08), 0.5))
    s["CoinsObtained"] = mix(0.8, *[(i * 0.08, chime(note(n), 0.35, 0.08), 0.5)
                                    for i, n in enumerate(["B6", "E7", "B6", "E7", "G#7"])])
    s["ItemPurchased"] = mix(1.0, *arpeggio(["E5", "G#5", "B5", "E6"], 0.08, chime, 0.5, seconds=0.6, decay=0.25),
                             (0.3, chime(note("E7"), 0.5, 0.1), 0.3))
    s["GiftPop"] = mix(0.8, (0, pop(300, 1200, 0.12), 1.0),
                       (0.06, bandpass(noise(0.3, 5), 800, 6000) * envelope(int(RATE * 0.3), 0.002, 0.05), 0.5),
                       *arpeggio(["G5", "C6", "E6"], 0.06, chime, 0.4, seconds=0.5, decay=0.2))
    s["StarPop"] = mix(0.45, (0, pop(1200, 400, 0.1), 0.9), (0.04, chime(note("A6"), 0.35, 0.08), 0.35))
    s["ProgressGrows"] = mix(1.0, (0, sweep(330, 990, 0.9, 0.8), 0.5),
                             *[(0.1 + i * 0.16, pluck(note(n), 0.25, 0.06), 0.4)
                               for i, n in enumerate(["C5", "D5", "E5", "G5", "A5"])])
    s["Refill"] = mix(0.8, (0, sweep(250, 750, 0.55, 0.6), 0.5),
                      (0.05, bandpass(noise(0.5, 7), 300, 2000) * envelope(int(RATE * 0.5), 0.1, 0.2), 0.4),
                      (0.5, chime(note("G6"), 0.3, 0.1), 0.4))
    s["RevealLetterHint"] = mix(0.7, (0, chime(note("A5"), 0.6, 0.2), 0.6), (0.06, chime(note("E6"), 0.6, 0.2), 0.45),
                                (0, bandpass(noise(0.5, 11), 3000, 9000) * envelope(int(RATE * 0.5), 0.05, 0.12), 0.15))
    s["RemoveLetterHint"] = mix(0.6, (0, sweep(800, 250, 0.3, 0.2), 0.5),
                                (0, bandpass(noise(0.35, 13), 1000, 5000) * envelope(int(RATE * 0.35), 0.01, 0.1), 0.35))
    s["RevealWordHint"] = mix(1.2, *arpeggio(["C6", "D6", "E6", "G6", "A6", "C7"], 0.05, chime, 0.35,
                                             seconds=0.7, decay=0.25),
                              (0, bandpass(noise(0.9, 17), 3000, 9000) * envelope(int(RATE * 0.9), 0.1, 0.3), 0.15))
    s["FortuneWheelSpin"] = mix(1.6, *[(0.02 + sum(0.03 + 0.004 * k for k in range(i)), pop(1600, 1100, 0.025), 0.8)
                                       for i in range(20)])
    s["FortuneWheelRewarded"] = mix(1.8, *arpeggio(["G5", "C6", "E6", "G6"], 0.09, chime, 0.5, seconds=1.0, decay=0.35),
                                    (0.36, chime(note("C7"), 1.2, 0.45), 0.35))
    scratch = bandpass(noise(0.35, 19), 1200, 7000)
    t = t_axis(0.35)
    scratch *= (0.55 + 0.45 * np.sin(2 * np.pi * 11 * t) ** 2) * np.minimum(1, t / 0.03) * np.minimum(1, (0.35 - t) / 0.08)
    s["Scratch"] = scratch
    return {name: fade_out(signal) for name, signal in s.items()}


def chord_pad(freqs, seconds, seed):
    t = t_axis(seconds)
    out = np.zeros_like(t)
    rng = np.random.RandomState(seed)
    for f in freqs:
        for detune in (-0.15, 0.15):
            phase = rng.uniform(0, 2 * np.pi)
            out += np.sin(2 * np.pi * (f + detune) * t + phase) + 0.15 * np.sin(4 * np.pi * (f + detune) * t)
    attack = np.minimum(1, t / 1.2)
    release = np.minimum(1, (seconds - t) / 1.2)
    return out * attack * np.clip(release, 0, 1) / len(freqs)


def music_loop(progression, bpm, bars_per_chord, repeats, melody_seed, root_octave=3):
    """A calm loop: soft pads, a bass note and a sparse plucked melody over a progression."""
    beat = 60.0 / bpm
    bar = beat * 4
    chord_len = bar * bars_per_chord
    total = chord_len * len(progression) * repeats
    track = np.zeros(int(RATE * (total + 4)))
    rng = np.random.RandomState(melody_seed)
    for r in range(repeats):
        for c, chord in enumerate(progression):
            start = (r * len(progression) + c) * chord_len
            freqs = [note(n) for n in chord]
            pad = chord_pad(freqs, chord_len + 1.5, melody_seed + c)
            i = int(RATE * start)
            track[i:i + len(pad)] += 0.35 * pad
            bass = pluck(note(chord[0][:-1] + str(root_octave - 1)), chord_len, 1.2, 0.2)
            track[i:i + len(bass)] += 0.35 * bass
            scale = [n[:-1] for n in chord]
            for step in range(int(bars_per_chord * 8)):
                if rng.rand() < 0.45:
                    pitch = scale[rng.randint(len(scale))] + str(5 if rng.rand() < 0.7 else 6)
                    tone = pluck(note(pitch), 1.2, 0.35, 0.4)
                    j = int(RATE * (start + step * beat / 2))
                    track[j:j + len(tone)] += 0.22 * tone
    # Fold the tail back onto the start so the loop joins without a click.
    n = int(RATE * total)
    tail = track[n:]
    track = track[:n]
    track[: len(tail)] += tail
    return track


def make_music():
    calm = music_loop([["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]],
                      bpm=72, bars_per_chord=1, repeats=5, melody_seed=101)
    drift = music_loop([["D4", "F4", "A4"], ["A#3", "D4", "F4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"]],
                       bpm=66, bars_per_chord=1, repeats=5, melody_seed=202)
    return {"Meadow": calm, "Daydream": drift}


def normalise(signal, rms_db):
    rms = np.sqrt(np.mean(signal ** 2)) or 1.0
    out = signal * (10 ** (rms_db / 20) / rms)
    peak = np.max(np.abs(out)) or 1.0
    limit = 10 ** (PEAK_DB / 20)
    if peak > limit:
        out *= limit / peak
    return out


def write_ogg(signal, path, quality):
    path.parent.mkdir(parents=True, exist_ok=True)
    pcm = (np.clip(signal, -1, 1) * 32767).astype("<i2").tobytes()
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = Path(tmp) / "in.wav"
        with wave.open(str(wav_path), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm)
        # A fixed stream serial keeps the output byte-identical between runs.
        serial = zlib.crc32(path.name.encode()) & 0x7FFFFFFF
        subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-s", str(serial), "-o", str(path), str(wav_path)],
                       check=True)


def build_audio(assets_dir):
    sfx = make_sfx()
    missing = [n for n in SFX_NAMES if n not in sfx]
    if missing:
        raise RuntimeError(f"no sound for {missing}")
    for name in SFX_NAMES:
        write_ogg(normalise(sfx[name], SFX_RMS_DB), assets_dir / "audio" / "sfx" / f"{name}.ogg", 4)
    for name, loop in make_music().items():
        write_ogg(normalise(loop, MUSIC_RMS_DB), assets_dir / "audio" / "music" / "Default" / f"{name}.ogg", 3)
