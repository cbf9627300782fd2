#!/usr/bin/env bash
# Judges the joins of tessary-cut with outside decoders (mpg123 and ffmpeg) over files made
# by lame and by ffmpeg (libmp3lame) at every MPEG sample rate, mono and stereo, CBR and VBR.
# Prints every case that fails and the seams' signal-to-error (worst and median).
# Run by hand (needs lame, ffmpeg, mpg123 and python3-mutagen); not part of the tests.
# Usage: scripts/judge-joins.sh [--set quick|full] [--only REGEX] [--keep FOLDER]
#                               [--tool path/to/tessary-cut]
exec "$(dirname "$0")/judge-run.sh" judge_joins.py "lame ffmpeg mpg123" "$@"
