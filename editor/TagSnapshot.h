#pragma once
#include <QString>

// The tag page's fields as the user left them, to take and put back (undo): the include
// box, the texts, the genre's place in the list (-1 none).
struct TTagSnapshot {
    bool Include = false;
    QString Title, Artist, Album, Track, Year, Comment;
    int Genre = -1;

    bool operator==(const TTagSnapshot&) const = default;
};
