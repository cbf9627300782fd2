#!/usr/bin/env bash
# Judges the exact cuts of tessary-cut with outside readers (mpg123/libmpg123, ffmpeg,
# ffprobe, mutagen) over files made by lame and by ffmpeg (libmp3lame) at every MPEG
# sample rate, mono and stereo, CBR and VBR, with and without the LAME tag, with and
# without ID3 tags. Prints the checks run and every case that fails, by how much.
# Run by hand (needs lame, ffmpeg, mpg123 and python3-mutagen); not part of the tests.
# Usage: scripts/judge-exact-cuts.sh [--set quick|full] [--jobs N] [--only REGEX]
#                                    [--keep FOLDER] [--tool path/to/tessary-cut]
exec "$(dirname "$0")/judge-run.sh" judge_exact_cuts.py "lame ffmpeg ffprobe mpg123" "$@"
