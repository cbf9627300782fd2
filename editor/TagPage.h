#pragma once
#include <QWidget>

#include <cstdint>
#include <vector>

#include "ID3v1Tag.h"
#include "CutRequest.h"
#include "Id3v2Tag.h"
#include "TagSnapshot.h"
#include "TagText.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The tag page: whether tags are written, and their title, artist, album, genre, track
// number, year and comment. The fields are usable exactly while the include box is checked.
// The cut carries the song's ID3v2 tag with these fields (texts whole) and an ID3v1 tag
// (GBK, cut to its field sizes); a notice names the fields the ID3v1 tag will shorten.
class TTagPage : public QWidget {
    Q_OBJECT
public:
    explicit TTagPage(QWidget* parent = nullptr);

    // Empty fields, no genre, the include box unchecked and off: no file, or one opening.
    void Clear();
    // A file is loaded: the include box comes on, checked when the file has a tag. The
    // fields show the ID3v2 tag's texts, or the ID3v1 tag's where the ID3v2 tag has none.
    void ShowTags(bool hasID3v1, const TID3v1Tag& tag, const TId3v2Source& id3v2);
    // Whether the cut carries tags (the include box).
    bool IncludeTags() const;
    // What the user typed, every field set but a genre the list cannot show and the user
    // left alone (it stays as the song has it).
    TTagValues Values() const;
    // The tags of a cut: both or neither, as the include box says, with Values.
    TCutTags CutTags() const;
    // The song's ID3v2 tag as read when it was opened.
    const TId3v2Source& Id3v2Source() const { return FId3v2; }

    TTagSnapshot Snapshot() const;
    // The fields as taken; the include box stays off while no file is loaded.
    void Restore(const TTagSnapshot& snapshot);

signals:
    // The user's edit was taken: a text by Enter or leaving its field, a genre chosen, the
    // include box clicked.
    void Edited();

private:
    void OnIncludeToggled(bool include);
    void ShowShortened();
    QList<QWidget*> Fields() const;
    QList<QLineEdit*> TextFields() const;

    QCheckBox* FInclude = nullptr;
    QLineEdit* FTitle = nullptr;
    QLineEdit* FArtist = nullptr;
    QLineEdit* FAlbum = nullptr;
    QComboBox* FGenre = nullptr;
    QLineEdit* FTrack = nullptr;
    QLineEdit* FYear = nullptr;
    QLineEdit* FComment = nullptr;
    QLabel* FShortened = nullptr;
    TId3v2Source FId3v2;
};
