#!/usr/bin/env python3
"""Judges tessary-cut's joins with outside decoders, over the sources the exact cuts' judge
makes (lame and ffmpeg, every rate, mono and stereo, CBR and VBR).

Each source is joined several ways with --keep; the join must decode, in mpg123 and in
ffmpeg, to exactly the kept ranges of the source's own decode as the join's rule places
them (each removed stretch rounded to the nearest whole frame, at least one, the
difference shared by both sides), within 1 LSB away from the seams. Near each seam (4
frames before it to 6 after) the signal-to-error against the source is measured.
"""
import argparse
import json
import math
import os
import re
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import judge_exact_cuts as jx  # noqa: E402


def round_gaps(ranges, spf):
    """The kept sample ranges after the join's rounding (see PlanJoin)."""
    kept = [list(r) for r in ranges]
    k = 0
    while k + 1 < len(kept):
        left, right = kept[k], kept[k + 1]
        gap = right[0] - left[1]
        down = gap // spf * spf
        if down == gap:
            choices = [gap]
        else:
            up = down + spf
            choices = [down, up] if gap - down <= up - gap else [up, down]
        done = False
        for rounded in choices:
            if rounded <= 0:
                continue
            more = rounded - gap
            from_left = int(more / 2)  # toward zero, as C++ divides
            if more > 0:
                from_left = max(from_left, more - (right[1] - right[0] - 1))
                from_left = min(from_left, left[1] - left[0] - 1)
                if more - from_left > right[1] - right[0] - 1:
                    continue
            left[1] -= from_left
            right[0] += more - from_left
            done = True
            break
        if done:
            k += 1
        else:
            left[1] = right[1]
            del kept[k + 1]
    return kept


def joins(L, frame_ms):
    """(name, --keep value, kept ranges in ms) of the joins each source gets."""
    f = max(1, int(frame_ms))
    return [
        ("oneSeam", [(L // 10, 4 * L // 10), (55 * L // 100 + 7, L)]),
        ("threeSeams", [(0, L // 5), (3 * L // 10, L // 2), (6 * L // 10, 7 * L // 10), (8 * L // 10, L)]),
        ("underOneFrame", [(L // 5, L // 5 + f // 3), (L // 5 + 2 * f, L // 5 + 2 * f + f // 4), (L // 2, L)]),
        ("startAndEnd", [(L // 20, L // 2), (6 * L // 10, 95 * L // 100)]),
    ]


def snr(got, want):
    s = sum(x * x for x in want)
    e = sum((a - b) * (a - b) for a, b in zip(got, want))
    return 200.0 if e == 0 else 10 * math.log10(max(s, 1) / e)


class ToneSource(jx.Source):
    """A steady tone, the signal whose seams must keep 15 dB of signal to error."""

    def make(self, folder, seconds):
        wav = os.path.join(folder, "tone_%d_%d.wav" % (self.rate, self.channels))
        if not os.path.exists(wav):
            jx.run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                    "sine=frequency=%d:sample_rate=%d:duration=%s" % (self.rate // 40, self.rate, seconds),
                    "-ac", str(self.channels), wav], check=True)
        real = jx.make_wav
        jx.make_wav = lambda *a: wav
        try:
            return jx.Source.make(self, folder, seconds)
        finally:
            jx.make_wav = real


class SpeechSource(jx.Source):
    """A spoken sentence (espeak-ng), whose seams must not be heard either."""

    TEXT = ("The quick brown fox jumps over the lazy dog. Seven silver swans sang softly, "
            "while the old clock struck twelve.")

    def make(self, folder, seconds):
        wav = os.path.join(folder, "speech_%d_%d.wav" % (self.rate, self.channels))
        if not os.path.exists(wav):
            said = os.path.join(folder, "speech.wav")
            if not os.path.exists(said):
                jx.run(["espeak-ng", "-s", "150", "-w", said, self.TEXT], check=True)
            jx.run(["ffmpeg", "-nostdin", "-v", "error", "-i", said, "-ar", str(self.rate),
                    "-ac", str(self.channels), wav], check=True)
        real = jx.make_wav
        jx.make_wav = lambda *a: wav
        try:
            return jx.Source.make(self, folder, seconds)
        finally:
            jx.make_wav = real


def all_sources(which):
    out = [s for s in jx.sources(which) if not s.id3]
    for s in out:
        s.kind = "noise"
    for encoder in ("lame", "ffmpeg"):
        for rate in jx.RATES:
            for mode in ("cbr", "vbr"):
                t = ToneSource(encoder, rate, 2 if rate >= 22050 else 1, mode, True, False)
                t.name = "tone_" + t.name
                t.kind = "tone"
                out.append(t)
    # Speech where espeak-ng is there to say it (apt-get install espeak-ng).
    if shutil.which("espeak-ng"):
        for encoder in ("lame", "ffmpeg"):
            for rate in jx.RATES:
                for mode in ("cbr", "vbr"):
                    t = SpeechSource(encoder, rate, 1, mode, True, False)
                    t.name = "speech_" + t.name
                    t.kind = "speech"
                    out.append(t)
    return out


def judge_source(src, folder, tool, seconds, figures, failures):
    path = src.make(folder, seconds)
    info = tool.info(path)
    rate, ch = info["sampleRate"], src.channels
    spf = jx.samples_per_frame(rate)
    ref, _ = jx.decode_mpg123(path)
    # ffmpeg's decoder differs from libmpg123's on some streams by more than 1 LSB: each
    # decoder is held to its own decode of the source.
    ref_ff, _ = jx.decode_ffmpeg(path)
    refs = {"mpg123": ref, "ffmpeg": ref_ff if len(ref_ff) == len(ref) else ref}
    if len(ref) // ch != info["samples"]:
        failures.append((src.name, "(source)", "mpg123 reads %d samples, info %d" % (len(ref) // ch, info["samples"])))
        return
    L = info["durationMs"]
    for name, ranges in joins(L, spf * 1000 / rate):
        out = os.path.join(folder, "%s_%s.mp3" % (src.name, name))
        keep = ",".join("%d-%d" % r for r in ranges)
        r = jx.run([tool.path, "join", path, "-o", out, "--keep", keep])
        if r.returncode != 0:
            failures.append((src.name, name, "join failed: " + r.stderr.decode(errors="replace")[:200]))
            continue
        samples = [(min(a * rate // 1000, info["samples"]), min(b * rate // 1000, info["samples"])) for a, b in ranges]
        kept = round_gaps(samples, spf)
        for decoder, decode in (("mpg123", jx.decode_mpg123), ("ffmpeg", jx.decode_ffmpeg)):
            want = jx.array.array("h")
            seams = []
            for a, b in kept:
                if want:
                    seams.append(len(want) // ch)
                want.extend(refs[decoder][a * ch:b * ch])
            got, _ = decode(out)
            if len(got) != len(want):
                failures.append((src.name, name, "%s: %d samples, want %d" % (decoder, len(got) // ch, len(want) // ch)))
                continue
            near = [(max(0, s - 4 * spf) * ch, min(len(want) // ch, s + 6 * spf) * ch) for s in seams]
            worst, at = 0, 0
            for i in range(len(want)):
                if any(a <= i < b for a, b in near):
                    continue
                d = abs(got[i] - want[i])
                if d > worst:
                    worst, at = d, i // ch
            if worst > 1:
                failures.append((src.name, name, "%s: off by %d at sample %d away from the seams" % (decoder, worst, at)))
            if decoder == "mpg123":
                for a, b in near:
                    figures.append((snr(got[a:b], want[a:b]), src.name, name, src.kind))
        if not os.environ.get("JUDGE_KEEP"):
            os.remove(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", required=True)
    ap.add_argument("--set", choices=["quick", "full"], default="quick")
    ap.add_argument("--seconds", default="3.3")
    ap.add_argument("--keep", help="folder to keep the files in")
    ap.add_argument("--only", help="regular expression the source names must match")
    args = ap.parse_args()
    folder = args.keep or tempfile.mkdtemp(prefix="judge-joins-")
    os.makedirs(folder, exist_ok=True)
    tool = jx.Tool(os.path.abspath(args.tool))
    srcs = all_sources(args.set)
    if args.only:
        srcs = [s for s in srcs if re.search(args.only, s.name)]
    figures, failures = [], []
    for n, s in enumerate(srcs, 1):
        try:
            judge_source(s, folder, tool, args.seconds, figures, failures)
        except Exception as e:  # a source that cannot be made or read
            failures.append((s.name, "(source)", str(e)[:200]))
        print("\rjudged %d/%d sources" % (n, len(srcs)), end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)
    if not args.keep:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    print("Sources: %d (%s set, %d tones, %d speech); joins: %d; seams measured: %d"
          % (len(srcs), args.set, sum(s.kind == "tone" for s in srcs), sum(s.kind == "speech" for s in srcs),
             4 * len(srcs), len(figures)))
    for label, kind in (("tones", "tone"), ("speech", "speech"), ("the wandering tone with noise", "noise")):
        values = sorted(f[0] for f in figures if f[3] == kind)
        if not values:
            continue
        print("Seam signal-to-error on %s (mpg123, 4 frames before to 6 after): worst %.1f dB, median %.1f dB"
              % (label, values[0], statistics.median(values)))
        for value, source, join, _ in sorted(f for f in figures if f[3] == kind)[:4]:
            print("  %.1f dB  %s %s" % (value, source, join))
    if failures:
        print("Cases that fail:")
        for source, join, what in failures:
            print("  %-34s %-14s %s" % (source, join, what))
    else:
        print("Every join: exact count in mpg123 and ffmpeg, within 1 LSB away from the seams.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
