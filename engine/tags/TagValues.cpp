/*
 * Maps each TTagField to its member so that Any, Text and Overlaid can loop over TagFields; the
 * const operator[] holds the one switch and the non-const one reuses it.
 */
#include "TagValues.h"

#include <algorithm>
#include <utility>

std::optional<std::string>& TTagValues::operator[](TTagField field)
{
    // Casting const away is sound here, since this overload is only reached through a non-const
    // object.
    return const_cast<std::optional<std::string>&>(std::as_const(*this)[field]);
}

const std::optional<std::string>& TTagValues::operator[](TTagField field) const
{
    switch (field) {
    case TTagField::Title: return Title;
    case TTagField::Artist: return Artist;
    case TTagField::Album: return Album;
    case TTagField::Year: return Year;
    case TTagField::Comment: return Comment;
    case TTagField::Track: return Track;
    case TTagField::Genre: break;
    }
    // Genre is returned after the switch so that every path returns a reference.
    return Genre;
}

bool TTagValues::Any() const
{
    return std::any_of(TagFields.begin(), TagFields.end(),
                       [this](TTagField field) { return (*this)[field].has_value(); });
}

const std::string& TTagValues::Text(TTagField field) const
{
    // Static, so the reference returned for an unset field outlives the call.
    static const std::string none;
    const std::optional<std::string>& value = (*this)[field];
    return value ? *value : none;
}

TTagValues Overlaid(TTagValues base, const TTagValues& edits)
{
    for (TTagField field : TagFields)
        if (edits[field])
            base[field] = edits[field];
    return base;
}
