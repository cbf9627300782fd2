/*
 * Holds the two texts the tool prints for --version and --help. One is a single version line built
 * from TESSARY_VERSION. The other is the whole usage text: each command's syntax and JSON output,
 * the time formats, how cut and join treat layer 3 against layer 1 and 2 files, the split options,
 * the tag options shared by cut, join and split, the exit statuses and examples. Both are plain
 * strings returned by value and parse nothing, so every statement in them, defaults included,
 * stays true only if kept in step by hand with the parsers and commands.
 */
#include "Usage.h"

#include "TessaryVersion.h"

// Ends in a newline, like the usage text, so both can be printed as they are.
std::string VersionText()
{
    // TESSARY_VERSION has to expand to a string literal, because it is joined to the literals on
    // either side at compile time. A number or an expression there would not compile.
    return "tessary-cut " TESSARY_VERSION "\n";
}

// Some statements in the text can be checked against code in this program. Split's --output-dir
// must name an existing folder, or RunSplit exits 1. --every needs a length above 0. The
// max-pieces default is the 10000 of TSplitArgs. An unreadable cue sheet, points outside the file
// and too many pieces exit 2 through PiecesOfFile and RunSplit. Nothing ties these places
// together, so a change to any of them should reach this text too.
std::string UsageText()
{
    // The raw string literal keeps line breaks, quotes and indentation exactly as written. The
    // option columns are therefore what the terminal shows and have to be aligned here by hand.
    // The text starts right after R"( with "Usage:" and ends with a newline before )", so it has
    // no leading blank line and the caller adds no newline of its own.
    return R"(Usage:
  tessary-cut info FILE
  tessary-cut cut FILE --output OUT [--start T] [--end T] [--overwrite] [--plain]
                  [tag options]
  tessary-cut join FILE --output OUT (--keep A-B[,C-D...] | --remove A-B[,C-D...])
                   [--overwrite] [--plain] [tag options]
  tessary-cut play FILE [--start T] [--end T]
  tessary-cut chapters FILE --output OUT (--cue CUE | --from-json LIST |
                       --at T[,T...] [--titles "A|B|..."]) [--overwrite]
  tessary-cut loudness FILE...
  tessary-cut split FILE... --output-dir DIR (--at T[,T...] | --every T | --cue CUE |
                    --silence [--threshold DB] [--min-silence T]) [--name TEMPLATE]
                    [--max-pieces N] [--overwrite] [--plain] [tag options]
  tessary-cut --help | --version

Commands:
  info   print the stream information, the ID3v1 tag, the ID3v2 tag and its chapters
         ("chapters": [{"id", "title", "startMs", "endMs"}...]) of FILE as one JSON
         object; durationMs and samples give the length gapless players play
         (durationMs: the samples in whole milliseconds, rounded up)
  cut    save the audio between --start and --end as a new MP3 file, without
         re-encoding; prints {"output": ..., "bytes": ..., "durationMs": ...}
         (bytes: all written before the ID3v1 tag; durationMs: the new file's length
         as info reports it)
  join   save the kept ranges of FILE one after another as one new MP3 file (--remove:
         everything but the ranges given); prints {"output", "bytes", "durationMs",
         "seams": [{"atMs", "reencodedFrames"}...]} (atMs: where the seam falls in
         the new file)
  play   play the range and show the position; Ctrl+C stops
  chapters  write FILE again with new chapters and the same audio, byte for byte
         (only the ID3v2 tag is new: its other frames stay): one chapter per track
         of a cue sheet; from 0 and from each time of --at to the next (--titles in
         order, | between); or a list as info prints it (startMs needed; endMs
         defaults to the next start); prints {"output", "bytes", "durationMs",
         "chapters"}
  loudness  measure each FILE as EBU R128 does, on the samples gapless players play:
         prints per file {"file", "integratedLufs", "loudnessRangeLu", "truePeakDbtp",
         "truePeak", "samplePeak", "replayGainTrackGain", "replayGainTrackPeak"} and
         then {"album": {"files", ..., "replayGainAlbumGain", "replayGainAlbumPeak"}}
         for all of them together (ReplayGain 2.0: -18 LUFS; peaks linear; null
         loudness for silence)
  split  cut each FILE into pieces that cover it whole, each cut as cut cuts (so the
         pieces of a layer 3 file played one after another give its samples back);
         prints {"pieces": [{"output", "startMs", "endMs", "bytes", "durationMs"}...]}

File names in the JSON: a name that is not UTF-8 (file names are bytes; GBK names from
  other systems, say) shows with U+FFFD for each byte that is not, so the output stays
  valid UTF-8; the same key with "Bytes" added ("fileNameBytes", "outputBytes") then
  gives the name's every byte: %XX for each but ASCII letters, digits, -._~ and /.

Times (T): a bare whole number is milliseconds (61500); a number with a fraction is
  seconds (10.5); units largest first (250ms, 90s, 10.5s, 1m30s, 10m, 1h, 1h2m3.5s);
  or a time text (000:01:01.500, 1:01.5, 0:01:01).
  --start defaults to 0 and --end to the file's length.
  --overwrite         replace an output that exists (without it nothing is written)

How cut cuts: layer 3 files exactly by default: the new file plays precisely the
  samples from --start to --end in gapless players (it carries a fresh Xing/Info
  frame with the encoder delay and padding). Layer 1 and 2 files are always cut in
  plain mode.
  --plain             plain mode: copy the whole frames between the times as they
                      stand; the cut falls on frame boundaries and times count
                      frame durations from the first audio frame

How join joins: layer 3 files exactly by default: the frames away from each seam are
  copied as they stand and the few frames around it (at most 3 either side) are
  encoded anew with libmp3lame at the source's rate, channel mode and bitrate, so
  that gapless players play the kept samples with no click at the seams. Copied
  frames keep their place, so each removed stretch is a whole number of frames:
  what is removed is rounded to the nearest whole frame (at least one; a removed
  stretch shorter than half a frame between ranges too short to give up samples is
  kept), the difference shared by both sides of the seam (a range too short for
  its share gives what it can). Layer 1 and 2 files, and
  --plain, join whole frames as they stand: each range takes the frames whose start
  time it holds.
  --keep A-B[,C-D...]   the ranges kept, in order and apart; A- runs to the end, -B
                        from the start; ends past the file are held to it
  --remove A-B[,...]    the ranges removed, in order and apart; the rest is kept

Split options:
  --output-dir DIR    where the pieces go
  --at T[,T...]       split points, strictly increasing, inside the file
  --every T           pieces of length T, the last one shorter
  --cue CUE           one piece per TRACK of the cue sheet, from its INDEX 01 to the
                      next track's; title and performer per track, the sheet's TITLE
                      as album and the track number n/N go into the tags
  --silence           split in the middle of each silence: a stretch no louder than
                      --threshold DB (default -50 dBFS) for at least --min-silence T
                      (default 1000 ms); silence at the start and end stays put
  --name TEMPLATE     the pieces' names (default "{n} {title}" when every piece has a
                      title, else {name}_{n}; the source's extension is added, .mp3
                      when it has none): {n} the piece's number (two digits or more),
                      {N} the count, {name} the source's name without extension,
                      {title} {artist} {album} (from the cue sheet, else the source's
                      tag), {start} {end}; characters a file name cannot hold, and /,
                      become _, and so does a leading . or -; a name too long is
                      shortened in its texts, never in a number or a time
  --max-pieces N      refuse, before anything is written, to make more than N
                      pieces in all (default 10000)
  --overwrite         replace pieces that exist (without it nothing is written then)
  The tag options below apply to every piece.

Tag options of cut, join and split (by default the new file gets the source's ID3v2 tag
at its start and its ID3v1 tag at its end, each if the source has one):
  --no-tag            write no ID3v1 tag
  --no-id3v2          write no ID3v2 tag
  --no-chapters       leave the source's chapters out of the ID3v2 tag
  --title TEXT  --artist TEXT  --album TEXT  --year TEXT  --comment TEXT
  --track N           1-255 (decimal, or hex after $ or 0x); anything else: none
                      in the ID3v1 tag, the text as given in the ID3v2 tag
  --genre G           a number 0-147 (255: none) or a genre name in any letter case
  Edited fields go into both tags, each starting from the source's tag (or an empty
  one). The ID3v2 tag keeps the texts whole, as Unicode, and every other frame of the
  source's tag (pictures, lyrics...); the ID3v1 tag stores them as GBK, cut to the
  field's width without splitting a character. The source's chapters follow the audio:
  each is clipped to what is kept and moved to where that plays (one that loses all but
  less than a frame goes; one over a removed stretch becomes one chapter); its
  ReplayGain values (TXXX REPLAYGAIN_..., RVA2) go unless the whole audio is kept.
  The window's save makes the same cut from the same choices, but its defaults differ:
  its include-tag box (checked when the source has either tag) writes both tags or
  neither, and it passes every field it shows (the ID3v2 tag's texts, else the ID3v1
  tag's), so its ID3v1 tag is always built anew from them.

Exit status: 0 done; 1 the file could not be read, the save was refused or failed,
  an output or a piece exists, or the sound could not play; 2 bad arguments (one line,
  then "see tessary-cut --help"; split: also points out of order or outside the file,
  a cue sheet that cannot be read, with its line, more pieces than --max-pieces;
  join: ranges empty, out of order, overlapping or starting past the end, or none kept).

Examples:
  tessary-cut info song.mp3
  tessary-cut cut song.mp3 --start 1:00 --end 2:30.5 --output chorus.mp3
  tessary-cut cut song.mp3 --start 0 --end 30000 -o intro.mp3 --title "Intro" --genre rock
  tessary-cut cut song.mp3 --start 000:01:00.000 --end 000:02:00.000 -o part.mp3 --no-tag
  tessary-cut join talk.mp3 --remove 12:03.2-12:04.9,30:00- -o talk-clean.mp3
  tessary-cut play song.mp3 --start 1:00 --end 1:10
  tessary-cut split concert.mp3 --cue concert.cue --output-dir tracks --name "{n} {title}"
  tessary-cut split lecture.mp3 --every 10m --output-dir parts
)";
}
