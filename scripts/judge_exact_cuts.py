#!/usr/bin/python3
"""Judges tessary-cut's exact cuts with outside readers, over files made by lame and ffmpeg
at every MPEG sample rate. Run by scripts/judge-exact-cuts.sh; see there for the options.

Every source is cut at several points; each cut must decode, in libmpg123 (mpg123) and in
ffmpeg, to the source's gapless samples floor(start*rate/1000)..floor(end*rate/1000)
(within 1 LSB, exact count); neither may warn; libmpg123 and mutagen must report its length
within 1 ms, ffprobe within the pre-roll; the two halves of a split must join to the source.
"""
import argparse
import array
import concurrent.futures
import ctypes
import json
import os
import re
import subprocess
import sys
import tempfile
import threading

RATES = [8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000]


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def samples_per_frame(rate):
    return 1152 if rate >= 32000 else 576


# ---------------------------------------------------------------- readers

class Mpg123Length:
    """libmpg123's length of a file as a player sees it on opening (no full scan)."""

    def __init__(self):
        self.lib = ctypes.CDLL("libmpg123.so.0")
        self.lib.mpg123_init()
        self.lib.mpg123_new.restype = ctypes.c_void_p
        self.lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
        self.lib.mpg123_param.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_long, ctypes.c_double]
        self.lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        self.lib.mpg123_getformat.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long),
                                              ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        self.lib.mpg123_length.argtypes = [ctypes.c_void_p]
        self.lib.mpg123_length.restype = ctypes.c_long
        self.lib.mpg123_close.argtypes = [ctypes.c_void_p]
        self.lib.mpg123_delete.argtypes = [ctypes.c_void_p]
        self.lock = threading.Lock()

    def __call__(self, path):
        with self.lock:
            err = ctypes.c_int(0)
            mh = self.lib.mpg123_new(None, ctypes.byref(err))
            self.lib.mpg123_param(mh, 2, 0x40 | 0x20, 0.0)  # ADD_FLAGS: GAPLESS | QUIET
            length = -1
            if self.lib.mpg123_open(mh, path.encode()) == 0:
                rate, ch, enc = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
                if self.lib.mpg123_getformat(mh, ctypes.byref(rate), ctypes.byref(ch), ctypes.byref(enc)) == 0:
                    length = self.lib.mpg123_length(mh)
                self.lib.mpg123_close(mh)
            self.lib.mpg123_delete(mh)
            return length


MPG123_NOISE = re.compile(r"warning|error|note:|\[src/|illegal|cannot|big_values|part2_3", re.I)


def decode_mpg123(path):
    """Samples (interleaved s16) and the warnings mpg123 prints while decoding."""
    r = run(["mpg123", "-s", path])
    warnings = [l for l in r.stderr.decode(errors="replace").splitlines() if MPG123_NOISE.search(l)]
    a = array.array("h")
    a.frombytes(r.stdout[: len(r.stdout) // 2 * 2])
    return a, warnings


def decode_ffmpeg(path):
    r = run(["ffmpeg", "-nostdin", "-v", "warning", "-i", path, "-f", "s16le", "-"])
    a = array.array("h")
    a.frombytes(r.stdout[: len(r.stdout) // 2 * 2])
    return a, [l for l in r.stderr.decode(errors="replace").splitlines() if l.strip()]


def mpg123_test_warnings(path):
    r = run(["mpg123", "-t", path])
    return [l for l in r.stderr.decode(errors="replace").splitlines() if MPG123_NOISE.search(l)]


def mutagen_length(path):
    import mutagen.mp3
    return mutagen.mp3.MP3(path).info.length


def ffprobe_duration(path):
    r = run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path])
    try:
        return float(r.stdout.decode().strip())
    except ValueError:
        return None


def ffmpeg_skip_lost(delay, samples, spf):
    """ffmpeg 5.1 drops what is left of its start skip when the packet where the skip
    ends also gets an end trim: a cut whose samples end inside the frame they start in,
    past the first frame, plays from that frame's start."""
    start = delay + 529
    return start >= spf and (start // spf + 1) * spf > start + samples


def max_diff(got, want):
    """Largest sample difference, or None when the counts differ."""
    if len(got) != len(want):
        return None
    m = 0
    for a, b in zip(got, want):
        d = a - b
        if d < 0:
            d = -d
        if d > m:
            m = d
    return m


# ---------------------------------------------------------------- sources

def make_wav(folder, rate, channels, seconds):
    path = os.path.join(folder, "src_%d_%d.wav" % (rate, channels))
    if os.path.exists(path):
        return path
    # A tone that wanders in pitch and level, with noise and a few sharp attacks, so that
    # VBR frames vary and the bit reservoir is used; the channels differ.
    top = rate * 0.4
    left = ("0.4*sin(2*PI*(200+%d*abs(sin(t*1.3)))*t)*(0.5+0.5*sin(t*3))"
            "+0.15*(random(0)-0.5)+0.5*sin(2*PI*90*t)*lt(mod(t,0.7),0.02)" % int(top / 2))
    right = "0.3*sin(2*PI*(330+150*sin(t*2))*t)+0.2*(random(1)-0.5)*gt(mod(t,1.1),0.5)"
    expr = left if channels == 1 else left + "|" + right
    run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
         "aevalsrc='%s':s=%d:d=%s" % (expr, rate, seconds), "-ac", str(channels), path], check=True)
    return path


def cbr_bitrate(rate, channels):
    if rate >= 32000:
        return 128 if channels == 2 else 48
    if rate >= 16000:
        return 64 if channels == 2 else 24
    return 24 if channels == 2 else 8


def vbr_quality(channels):
    return 4 if channels == 2 else 9


class Source:
    def __init__(self, encoder, rate, channels, mode, tag, id3):
        self.encoder, self.rate, self.channels, self.mode, self.tag, self.id3 = encoder, rate, channels, mode, tag, id3
        self.name = "%s_%s_%d_%s_%s%s" % (encoder, mode, rate, "st" if channels == 2 else "mo",
                                          "tag" if tag else "notag", "_id3" if id3 else "")

    def make(self, folder, seconds):
        wav = make_wav(folder, self.rate, self.channels, seconds)
        path = os.path.join(folder, self.name + ".mp3")
        if self.encoder == "lame":
            # lame would resample low bitrates to a lower rate unless told not to
            args = ["lame", "--quiet", "--noreplaygain", "--resample", "%g" % (self.rate / 1000)]
            args += ["-b", str(cbr_bitrate(self.rate, self.channels))] if self.mode == "cbr" \
                else ["-V", str(vbr_quality(self.channels))]
            if not self.tag:
                args.append("-t")
            r = run(args + [wav, path])
        else:
            args = ["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", wav, "-c:a", "libmp3lame"]
            args += ["-b:a", "%dk" % cbr_bitrate(self.rate, self.channels)] if self.mode == "cbr" \
                else ["-q:a", str(vbr_quality(self.channels))]
            args += ["-write_xing", "1" if self.tag else "0", "-id3v2_version", "0", "-map_metadata", "-1"]
            r = run(args + [path])
        if r.returncode != 0:
            raise RuntimeError("%s: %s" % (self.name, r.stderr.decode(errors="replace")[-300:]))
        if self.id3:
            from mutagen.id3 import ID3, TIT2, TPE1, COMM
            tags = ID3()
            tags.add(TIT2(encoding=3, text="Judge %s" % self.name))
            tags.add(TPE1(encoding=3, text="Tessary"))
            tags.add(COMM(encoding=3, lang="eng", desc="", text="x" * 300))
            tags.save(path, v1=2, v2_version=3)  # ID3v2 in front, ID3v1 at the end
        self.path = path
        return path


def sources(which):
    out = []
    for encoder in ("lame", "ffmpeg"):
        for rate in RATES:
            for channels in (1, 2):
                for mode in ("cbr", "vbr"):
                    for tag in (True, False):
                        for id3 in (False, True):
                            out.append(Source(encoder, rate, channels, mode, tag, id3))
    if which == "quick":
        # every rate, layout, encoder and mode; tag and ID3v2 variants alternate
        out = [s for i, s in enumerate(out) if (i // 4 + i) % 4 == 0 or s.rate in (8000, 48000)]
    return out


# ---------------------------------------------------------------- cuts

class Tool:
    def __init__(self, path):
        self.path = path

    def info(self, mp3):
        r = run([self.path, "info", mp3])
        return json.loads(r.stdout.decode())

    def cut(self, mp3, out, start, end):
        args = [self.path, "cut", mp3, "-o", out, "--start", str(start)]
        if end is not None:
            args += ["--end", str(end)]
        r = run(args)
        if r.returncode != 0:
            raise RuntimeError("cut failed: " + r.stderr.decode(errors="replace"))
        return json.loads(r.stdout.decode())


def boundary_ms(info, rate, nth):
    """A time in whole ms whose sample is exactly a frame boundary of the source's raw
    stream, near frame nth; None when no such ms exists nearby."""
    spf = samples_per_frame(rate)
    raw_start = info["encoderDelay"] + 529 if info.get("xingHeader") else 0
    for k in list(range(nth, nth + 40)) + list(range(nth - 1, 0, -1)):
        s = k * spf - raw_start
        if s <= 0 or s >= info["samples"]:
            continue
        t = -(-s * 1000 // rate)  # ceil
        if t * rate // 1000 == s:
            return t
    return None


def cut_points(info, rate):
    """(name, start ms, end ms or None for the end) of every cut a source gets."""
    L = info["durationMs"]
    spf = samples_per_frame(rate)
    frame_ms = spf * 1000 / rate
    mid = L // 2
    pts = [
        ("whole", 0, None),
        ("from0", 0, L // 3),
        ("middle", L // 3, 2 * L // 3),
        ("toEnd", mid, None),
        ("underOneFrame", mid, mid + max(1, int(frame_ms / 2))),
        ("oneMs", mid + 3, mid + 4),
        ("threeFrames", mid, mid + int(3 * frame_ms)),
        ("sixFrames", L // 4, L // 4 + int(6 * frame_ms)),
        ("nearStart", 1, 30),
        ("lastMs", L - 5, None),
    ]
    nframes = info["samples"] // spf
    b1 = boundary_ms(info, rate, max(2, nframes // 3))
    b2 = boundary_ms(info, rate, max(3, nframes // 3 + 5))
    if b1 is not None:
        pts.append(("onFrameBoundary", b1, L - L // 5))
        if b2 is not None and b2 > b1:
            pts.append(("boundaryToBoundary", b1, b2))
    return pts


class Results:
    def __init__(self):
        self.lock = threading.Lock()
        self.cases = 0
        self.exact = 0
        self.failures = []  # (source, cut, check, detail)
        self.check_runs = {}
        self.check_fails = {}

    def add(self, source, cut, checks):
        with self.lock:
            self.cases += 1
            ok = True
            for check, good, detail in checks:
                self.check_runs[check] = self.check_runs.get(check, 0) + 1
                if not good:
                    ok = False
                    self.check_fails[check] = self.check_fails.get(check, 0) + 1
                    self.failures.append((source, cut, check, detail))
            if ok:
                self.exact += 1
            else:
                print("\nFAIL %s %s: %s" % (source, cut, "; ".join("%s %s" % (c, d[:90]) for c, g, d in checks if not g)),
                      file=sys.stderr, flush=True)


def judge_source(src, folder, tool, mpg_length, results, seconds, keep):
    path = src.make(folder, seconds)
    info = tool.info(path)
    rate = info["sampleRate"]
    if rate != src.rate:
        raise RuntimeError("%s: made at %d Hz, not %d" % (src.name, rate, src.rate))
    ch = src.channels
    ref, _ = decode_mpg123(path)
    ref_ff, _ = decode_ffmpeg(path)
    n = len(ref) // ch
    checks = [("source samples = mpg123", info["samples"] == n,
               "info %d, mpg123 %d" % (info["samples"], n))]
    results.add(src.name, "(source)", checks)
    # ffmpeg reads the source's gapless fields as libmpg123 does only for some encoder
    # texts; where it does not, its own decode is no reference.
    ff_ref = ref_ff if len(ref_ff) == len(ref) else ref

    def one_cut(name, start, end, out):
        got = tool.cut(path, out, start, end)
        first = min(start * rate // 1000, n)
        last = n if end is None else min(end * rate // 1000, n)
        want_n = max(0, last - first)
        checks = []
        cinfo = tool.info(out)
        spf = samples_per_frame(rate)
        dec, warn = decode_mpg123(out)
        d = max_diff(dec, ref[first * ch:last * ch])
        checks.append(("mpg123 samples", d is not None and d <= 1,
                       "count %d want %d" % (len(dec) // ch, want_n) if d is None else "max diff %d" % d))
        checks.append(("mpg123 warnings", not warn, "; ".join(warn)[:160]))
        dff, fwarn = decode_ffmpeg(out)
        d = max_diff(dff, ff_ref[first * ch:last * ch])
        limit = " (ffmpeg limit: ends in the frame it starts in)" \
            if ffmpeg_skip_lost(cinfo["encoderDelay"], want_n, spf) else ""
        checks.append(("ffmpeg samples", d is not None and d <= 1,
                       ("count %d want %d" % (len(dff) // ch, want_n) if d is None else "max diff %d" % d) + limit))
        checks.append(("ffmpeg warnings", not fwarn, "; ".join(fwarn)[:160]))
        tw = mpg123_test_warnings(out)
        checks.append(("mpg123 -t warnings", not tw, "; ".join(tw)[:160]))
        if want_n > 0:
            length = mpg_length(out)
            err = (length - want_n) * 1000 / rate
            checks.append(("libmpg123 length", abs(err) <= 1, "%+.2f ms" % err))
            # mutagen takes the delay and padding only after the encoder text "LAME",
            # which every cut's header frame carries.
            try:
                ml = mutagen_length(out)
                err = ml * 1000 - want_n * 1000 / rate
                checks.append(("mutagen length", abs(err) <= 1, "%+.2f ms" % err))
            except Exception as e:  # mutagen refuses the file
                checks.append(("mutagen length", False, "mutagen: %s" % e))
            fp = ffprobe_duration(out)
            preroll = (cinfo["encoderDelay"] + cinfo["encoderPadding"] + 529) * 1000 / rate
            err = None if fp is None else fp * 1000 - want_n * 1000 / rate
            checks.append(("ffprobe duration", err is not None and -1 <= err <= preroll + 1,
                           "no duration" if err is None else "%+.2f ms (pre-roll %.1f ms)" % (err, preroll)))
        # cut prints the length info gives the file it wrote: its samples, rounded up.
        want_ms = -(-want_n * 1000 // rate)
        checks.append(("durationMs printed", got["durationMs"] == want_ms == cinfo.get("durationMs", 0),
                       "printed %d, info %d, want %d" % (got["durationMs"], cinfo.get("durationMs", 0), want_ms)))
        results.add(src.name, name, checks)
        return dec

    for name, start, end in cut_points(info, rate):
        out = os.path.join(folder, "%s__%s.mp3" % (src.name, name))
        one_cut(name, start, end, out)
        if not keep:
            os.remove(out)

    # Split at t into [0, t] and [t, end]: the halves join to the source.
    for frac in (0.4, 0.77):
        t = int(info["durationMs"] * frac)
        a = os.path.join(folder, "%s__splitA.mp3" % src.name)
        b = os.path.join(folder, "%s__splitB.mp3" % src.name)
        tool.cut(path, a, 0, t)
        tool.cut(path, b, t, None)
        da, _ = decode_mpg123(a)
        db, _ = decode_mpg123(b)
        d = max_diff(da + db, ref)
        results.add(src.name, "split@%d" % t, [("split and join", d is not None and d <= 1,
                    "count %d want %d" % ((len(da) + len(db)) // ch, n) if d is None else "max diff %d" % d)])
        if not keep:
            os.remove(a)
            os.remove(b)
    if not keep:
        os.remove(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", required=True)
    ap.add_argument("--set", choices=["quick", "full"], default="full")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--seconds", default="3.3")
    ap.add_argument("--keep", help="folder to keep the files in")
    ap.add_argument("--only", help="regular expression the source names must match")
    args = ap.parse_args()

    folder = args.keep or tempfile.mkdtemp(prefix="judge-exact-")
    os.makedirs(folder, exist_ok=True)
    tool = Tool(os.path.abspath(args.tool))
    mpg_length = Mpg123Length()
    results = Results()
    srcs = sources(args.set)
    if args.only:
        srcs = [s for s in srcs if re.search(args.only, s.name)]
    for rate in RATES:  # the WAVs first, once each
        for ch in (1, 2):
            make_wav(folder, rate, ch, args.seconds)
    errors = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(judge_source, s, folder, tool, mpg_length, results, args.seconds,
                               bool(args.keep)): s for s in srcs}
        done = 0
        for f in concurrent.futures.as_completed(futures):
            done += 1
            try:
                f.result()
            except Exception as e:
                errors.append((futures[f].name, str(e)))
            print("\rjudged %d/%d sources" % (done, len(srcs)), end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)
    if not args.keep:
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)

    print("Sources: %d (%s set); cases (cuts, splits and source checks): %d; exact in every check: %d"
          % (len(srcs), args.set, results.cases, results.exact))
    print()
    limits = {}
    for _, _, check, detail in results.failures:
        if "ffmpeg limit" in detail:
            limits[check] = limits.get(check, 0) + 1
    print("%-26s %8s %8s %s" % ("check", "run", "failed", "(of which ffmpeg's own limit)"))
    for check in sorted(results.check_runs):
        print("%-26s %8d %8d %s" % (check, results.check_runs[check], results.check_fails.get(check, 0),
                                    "(%d)" % limits[check] if check in limits else ""))
    if results.failures:
        print()
        print("Cases that fail:")
        print("%-34s %-20s %-20s %s" % ("source", "cut", "check", "by how much"))
        for source, cut, check, detail in sorted(results.failures):
            print("%-34s %-20s %-20s %s" % (source, cut, check, detail))
    for name, e in errors:
        print("ERROR %s: %s" % (name, e))
    return 1 if results.failures or errors else 0


if __name__ == "__main__":
    sys.exit(main())
