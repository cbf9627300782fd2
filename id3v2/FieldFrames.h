#pragma once
#include <array>
#include <optional>
#include <string>

// A version 2.3 or 2.4 tag in TagLib's form (see TagLibForm) parted in two: the frames of
// the seven fields, and those a save rewrites or drops (chapters and their tables, the
// source's ReplayGain texts: TXXX REPLAYGAIN_...), which TagLib reads and edits, as a
// tag of their own; and every other frame as it stands, which a cut carries over byte for byte. TagLib then never holds a
// cover picture or thousands of small frames as objects: a big tag costs its bytes alone.
struct TFieldFrames {
    std::string FieldTag;    // header and the fields' frames (empty: no parting was made)
    std::string OtherFrames; // whole frames, back to back
};

// Frames that describe the source's whole audio (its length, seek tables): in a cut they
// would be wrong, so a cut leaves them out (and the parting drops them).
inline constexpr std::array<const char*, 4> WholeAudioFrameIds{"TLEN", "MLLT", "SEEK", "ASPI"};

// Nothing parted (FieldTag empty) for other versions, or when the frames do not lead one to
// the next and the last to the padding or the end.
TFieldFrames PartFieldFrames(const std::string& tag);

// frames (whole frames of a version 3 or 4 tag, back to back, as OtherFrames holds them)
// without those of the given id; none when there is none of them.
std::optional<std::string> WithoutFrames(const std::string& frames, int version, const char* id);

// The header of a tag of version (3 or 4) whose frames and padding take bodySize bytes, in
// the form a cut writes (no flags).
std::string TagHeader(int version, std::size_t bodySize);
