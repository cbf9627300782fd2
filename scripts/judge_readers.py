"""Judges how the readers users check files with (mediainfo, exiftool, GStreamer's
discoverer, mutagen) read tessary-cut's exact cuts, against how they read the source.
Prints one row a file and, last, every check that failed.

A cut passes when GStreamer and mutagen read its length within 2 ms of what was asked;
mediainfo shows a duration and the source's bit-rate mode (and, for a LAME-tagged source,
its encoder settings); mediainfo and exiftool miss the length by no more than they miss
the source's, plus one frame or 150 ms, whichever is more.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

SECONDS = 10
CUTS = [(1000, 6000), (2500, 7777), (0, 3000), (123, 9999), (5000, 5100)]


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def make_wav(folder, rate, channels):
    path = os.path.join(folder, "src_%d_%d.wav" % (rate, channels))
    if not os.path.exists(path):
        expr = "0.4*sin(2*PI*(300+200*abs(sin(t*1.3)))*t)*(0.5+0.5*sin(t*3))+0.1*(random(0)-0.5)"
        if channels == 2:
            expr += "|0.3*sin(2*PI*(330+150*sin(t*2))*t)+0.2*(random(1)-0.5)"
        run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
             "aevalsrc='%s':s=%d:d=%d" % (expr, rate, SECONDS), "-ac", str(channels), path], check=True)
    return path


# name, encoder, sample rate, channels, encoder arguments
SOURCES = [
    ("lame_cbr128_tag", "lame", 44100, 2, ["-b", "128"]),
    ("lame_cbr128_notag", "lame", 44100, 2, ["-b", "128", "-t"]),
    ("lame_cbr64_mono_32k", "lame", 32000, 1, ["-b", "64", "-m", "m"]),
    ("lame_vbr_v4", "lame", 44100, 2, ["-V", "4"]),
    ("lame_vbr_v6_22k", "lame", 22050, 1, ["-V", "6"]),
    ("lame_cbr16_8k_mpeg25", "lame", 8000, 1, ["-b", "16"]),
    ("lame_cbr24_8k_stereo", "lame", 8000, 2, ["-b", "24"]),
    ("lame_cbr24_mono_24k", "lame", 24000, 1, ["-b", "24", "-m", "m"]),
    ("ffmpeg_cbr128", "ffmpeg", 44100, 2, ["-b:a", "128k"]),
    ("ffmpeg_cbr32_16k", "ffmpeg", 16000, 2, ["-b:a", "32k"]),
    ("ffmpeg_vbr_q4", "ffmpeg", 44100, 2, ["-q:a", "4"]),
]


def make_source(folder, name, encoder, rate, channels, extra):
    wav = make_wav(folder, rate, channels)
    path = os.path.join(folder, name + ".mp3")
    if encoder == "lame":
        args = ["lame", "--quiet", "--noreplaygain", "--resample", "%g" % (rate / 1000)] + extra + [wav, path]
    else:
        args = ["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", wav, "-c:a", "libmp3lame"] + extra + \
               ["-id3v2_version", "0", "-map_metadata", "-1", path]
    run(args, check=True)
    return path


def mediainfo(path):
    r = run(["mediainfo", "--Output=JSON", path])
    try:
        tracks = json.loads(r.stdout)["media"]["track"]
    except (ValueError, KeyError, TypeError):
        return {}
    audio = next((t for t in tracks if t.get("@type") == "Audio"), {})
    general = next((t for t in tracks if t.get("@type") == "General"), {})
    duration = audio.get("Duration") or general.get("Duration")
    return {"ms": float(duration) * 1000 if duration else None,
            "mode": audio.get("BitRate_Mode", ""),
            "settings": audio.get("Encoded_Library_Settings", ""),
            "library": audio.get("Encoded_Library", "")}


def exiftool(path):
    r = run(["exiftool", "-j", "-n", "-Duration", path])
    try:
        d = json.loads(r.stdout)[0].get("Duration")
    except (ValueError, IndexError):
        return None
    return float(d) * 1000 if d is not None else None


def gstreamer(path):
    r = run(["gst-discoverer-1.0", path])
    m = re.search(r"Duration: (\d+):(\d+):(\d+)\.(\d+)", r.stdout.decode(errors="replace"))
    if not m:
        return None
    h, mi, s, frac = m.groups()
    return (int(h) * 3600 + int(mi) * 60 + int(s) + int(frac) / 10 ** len(frac)) * 1000


def mutagen(path):
    from mutagen.mp3 import MP3, BitrateMode
    info = MP3(path).info
    return {"ms": info.length * 1000, "mode": str(info.bitrate_mode).split(".")[-1],
            "settings": info.encoder_settings}


def read_all(path):
    return {"mediainfo": mediainfo(path), "exiftool": exiftool(path), "gst": gstreamer(path),
            "mutagen": mutagen(path)}


def fmt(ms):
    return "-" if ms is None else "%.1f" % ms


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", required=True)
    ap.add_argument("--keep")
    ap.add_argument("--only")
    a = ap.parse_args()
    folder = a.keep or tempfile.mkdtemp(prefix="tessary-readers-")
    os.makedirs(folder, exist_ok=True)
    failures = []
    print("%-22s %-11s %8s | %-9s %-8s %-3s | %8s | %8s | %8s %-4s | %s" % (
        "source", "cut", "want ms", "mediainfo", "mode", "set", "exiftool", "gst", "mutagen", "mode", "verdict"))
    for name, encoder, rate, channels, extra in SOURCES:
        if a.only and not re.search(a.only, name):
            continue
        src = make_source(folder, name, encoder, rate, channels, extra)
        info = json.loads(run([a.tool, "info", src], check=True).stdout)
        s = read_all(src)
        frame_ms = (1152 if rate >= 32000 else 576) * 1000.0 / rate
        slack = max(frame_ms, 150)
        want_src = info["durationMs"]
        lame_tagged = bool(s["mediainfo"].get("settings"))  # lame writes no tag where it does not fit
        print("%-22s %-11s %8d | %9s %-8s %-3s | %8s | %8s | %8s %-4s |" % (
            name, "source", want_src, fmt(s["mediainfo"].get("ms")), s["mediainfo"].get("mode", ""),
            "", fmt(s["exiftool"]), fmt(s["gst"]), fmt(s["mutagen"]["ms"]), s["mutagen"]["mode"][:4]))
        miss = {k: abs((v if k != "mediainfo" else v.get("ms") or 0) - want_src)
                for k, v in (("mediainfo", s["mediainfo"]), ("exiftool", s["exiftool"] or 0))}
        for start, end in CUTS:
            out = os.path.join(folder, "%s_%d_%d.mp3" % (name, start, end))
            r = run([a.tool, "cut", src, "--start", str(start), "--end", str(end), "-o", out])
            if r.returncode != 0:
                failures.append("%s %d-%d: cut failed: %s" % (name, start, end, r.stderr.decode()))
                continue
            printed = json.loads(r.stdout)["durationMs"]
            samples = end * rate // 1000 - start * rate // 1000
            want = samples * 1000.0 / rate
            c = read_all(out)
            problems = []
            cut_info = json.loads(run([a.tool, "info", out], check=True).stdout)
            if printed != cut_info["durationMs"]:
                problems.append("cut prints %d ms, info %d ms" % (printed, cut_info["durationMs"]))
            for reader, ms in (("gst", c["gst"]), ("mutagen", c["mutagen"]["ms"])):
                if ms is None or abs(ms - want) > 2:
                    problems.append("%s %s ms" % (reader, fmt(ms)))
            mi = c["mediainfo"]
            if mi.get("ms") is None:
                problems.append("mediainfo: no duration")
            elif abs(mi["ms"] - want) > miss["mediainfo"] + slack:
                problems.append("mediainfo %s ms" % fmt(mi["ms"]))
            if mi.get("mode") != s["mediainfo"].get("mode"):
                problems.append("mediainfo mode %s, source %s" % (mi.get("mode"), s["mediainfo"].get("mode")))
            settings_ok = mi.get("settings", "") == s["mediainfo"].get("settings", "")
            if lame_tagged and not settings_ok:
                problems.append("mediainfo settings %r, source %r" % (mi.get("settings"), s["mediainfo"].get("settings")))
            ex = c["exiftool"]
            if ex is None or abs(ex - want) > miss["exiftool"] + slack:
                problems.append("exiftool %s ms" % fmt(ex))
            print("%-22s %-11s %8.1f | %9s %-8s %-3s | %8s | %8s | %8s %-4s | %s" % (
                name, "%d-%d" % (start, end), want, fmt(mi.get("ms")), mi.get("mode", ""),
                "ok" if settings_ok else "-", fmt(ex), fmt(c["gst"]), fmt(c["mutagen"]["ms"]),
                c["mutagen"]["mode"][:4], "ok" if not problems else "FAIL"))
            failures += ["%s %d-%d: %s" % (name, start, end, p) for p in problems]
    print()
    print("%d failed checks" % len(failures))
    for f in failures:
        print("  " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
