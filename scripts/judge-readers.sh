#!/usr/bin/env bash
# Judges how the readers users check files with read tessary-cut's exact cuts: mediainfo,
# exiftool, GStreamer's discoverer and mutagen, over files made by lame (CBR with and
# without the LAME tag, VBR, 8 kHz MPEG 2.5, low-bitrate mono) and by ffmpeg (CBR, VBR).
# Prints a row a file and every failed check. Run by hand (needs lame, ffmpeg, mediainfo,
# exiftool, gst-discoverer-1.0 and python3-mutagen); not part of the tests.
# Usage: scripts/judge-readers.sh [--only REGEX] [--keep FOLDER] [--tool path/to/tessary-cut]
exec "$(dirname "$0")/judge-run.sh" judge_readers.py "lame ffmpeg mediainfo exiftool gst-discoverer-1.0" "$@"
