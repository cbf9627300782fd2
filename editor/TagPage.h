#pragma once
#include <QWidget>

#include "ID3v1Tag.h"
#include "TagText.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// The tag page: whether a tag is written, and its title, artist, album, genre, track
// number, year and comment. The fields are usable exactly while the include box is checked.
class TTagPage : public QWidget {
    Q_OBJECT
public:
    explicit TTagPage(QWidget* parent = nullptr);

    // Empty fields, no genre, the include box unchecked and off: no file, or one opening.
    void Clear();
    // A file is loaded: the include box comes on, checked when the file has a tag, whose
    // texts then fill the fields.
    void ShowTag(bool hasTag, const TID3v1Tag& tag);
    // What the user typed, as the segment writer takes it.
    TTagTexts Texts() const;

private:
    void OnIncludeToggled(bool include);
    QList<QWidget*> Fields() const;

    QCheckBox* FInclude = nullptr;
    QLineEdit* FTitle = nullptr;
    QLineEdit* FArtist = nullptr;
    QLineEdit* FAlbum = nullptr;
    QComboBox* FGenre = nullptr;
    QLineEdit* FTrack = nullptr;
    QLineEdit* FYear = nullptr;
    QLineEdit* FComment = nullptr;
};
