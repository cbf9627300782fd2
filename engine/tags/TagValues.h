#pragma once
#include <array>
#include <optional>
#include <string>

// The fields a tag holds for the user.
enum class TTagField { Title, Artist, Album, Year, Comment, Track, Genre };

inline constexpr std::array<TTagField, 7> TagFields = {TTagField::Title,   TTagField::Artist,
                                                       TTagField::Album,   TTagField::Year,
                                                       TTagField::Comment, TTagField::Track,
                                                       TTagField::Genre};

// Tag values as UTF-8: which fields are set, and to what. Values that edit a tag leave an
// unset field as the tag has it and clear an empty one; values read from a tag have every
// field set. The genre is a name: an ID3v2 tag keeps any text, an ID3v1 tag the number
// of a name in Mp3Genres.
struct TTagValues {
    std::optional<std::string> Title, Artist, Album, Year, Comment, Track, Genre;

    std::optional<std::string>& operator[](TTagField field);
    const std::optional<std::string>& operator[](TTagField field) const;
    bool Any() const;
    // The field's text; empty when it is unset.
    const std::string& Text(TTagField field) const;

    bool operator==(const TTagValues&) const = default;
};

// base with every field that edits set replaced by the edit.
TTagValues Overlaid(TTagValues base, const TTagValues& edits);
