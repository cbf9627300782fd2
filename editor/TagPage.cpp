#include "TagPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "BuiltInTexts.h"
#include "EditorColours.h"
#include "Placing.h"

namespace {
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
}

TTagPage::TTagPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TagPage"));
    const TEditorTexts t = BuiltInEditorTexts();
    FInclude = Place(new QCheckBox(t.IncludeCaption, this), "IncludeTagCheck", 104, 14, 105, 17);

    const QString style = EditFrameStyle(Qt::black, SkinControlFrame);
    auto edit = [&](const char* name, int left, int top, int width, int limit) {
        auto* e = Place(new QLineEdit(this), name, left, top, width, 21);
        if (limit > 0)
            e->setMaxLength(limit);
        e->setStyleSheet(style);
        return e;
    };
    // Captions end 6 pixels left of their field.
    auto caption = [&](const char* name, const QString& text, int right, int top) {
        PlaceLabel(this, name, text, right - 100, top + 2, 100, Qt::AlignRight);
    };
    caption("TitleCaption", t.TitleCaption, 98, 38);
    FTitle = edit("TitleEdit", 104, 38, 369, 30);
    caption("ArtistCaption", t.ArtistCaption, 98, 66);
    FArtist = edit("ArtistEdit", 104, 66, 369, 30);
    caption("AlbumCaption", t.AlbumCaption, 98, 94);
    FAlbum = edit("AlbumEdit", 104, 94, 369, 0);  // the album box has no limit
    caption("GenreCaption", t.GenreCaption, 98, 122);
    FGenre = Place(new QComboBox(this), "GenreCombo", 104, 122, 133, 21);
    FGenre->setEditable(false);
    FGenre->setMaxVisibleItems(16);
    // An item's index is its genre number.
    for (const char* genre : Mp3Genres)
        FGenre->addItem(QString::fromLatin1(genre));
    FGenre->setCurrentIndex(-1);
    caption("TrackCaption", t.TrackCaption, 330, 122);
    FTrack = edit("TrackEdit", 336, 122, 49, 3);
    caption("YearCaption", t.YearCaption, 426, 122);
    FYear = edit("YearEdit", 432, 122, 41, 4);
    caption("CommentCaption", t.CommentCaption, 98, 150);
    FComment = edit("CommentEdit", 104, 150, 369, 30);

    const QList<QWidget*> order = {FInclude, FTitle, FArtist, FAlbum, FGenre, FTrack, FYear, FComment};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Runs for changes made by code as well as by the user.
    connect(FInclude, &QCheckBox::toggled, this, &TTagPage::OnIncludeToggled);
    FInclude->setEnabled(false);
    OnIncludeToggled(false);
}

QList<QWidget*> TTagPage::Fields() const { return {FTitle, FArtist, FAlbum, FGenre, FTrack, FYear, FComment}; }

void TTagPage::OnIncludeToggled(bool include)
{
    for (QWidget* field : Fields())
        field->setEnabled(include);
}

void TTagPage::Clear()
{
    FInclude->setChecked(false);
    FInclude->setEnabled(false);
    for (QLineEdit* e : {FTitle, FArtist, FAlbum, FTrack, FYear, FComment})
        e->clear();
    FGenre->setCurrentIndex(-1);
}

void TTagPage::ShowTag(bool hasTag, const TID3v1Tag& tag)
{
    FInclude->setEnabled(true);
    FInclude->setChecked(hasTag);
    if (!hasTag)
        return;
    const TTagTexts texts = TagTextsOf(tag);
    FTitle->setText(Text(texts.Title));
    FArtist->setText(Text(texts.Artist));
    FAlbum->setText(Text(texts.Album));
    if (!texts.Track.empty())
        FTrack->setText(Text(texts.Track));
    FYear->setText(Text(texts.Year));
    FComment->setText(Text(texts.Comment));
    FGenre->setCurrentIndex(texts.GenreIndex);  // -1, no selection, for a genre without a name
}

TTagTexts TTagPage::Texts() const
{
    TTagTexts texts;
    texts.Include = FInclude->isChecked();
    texts.Title = FTitle->text().toStdString();
    texts.Artist = FArtist->text().toStdString();
    texts.Album = FAlbum->text().toStdString();
    texts.Year = FYear->text().toStdString();
    texts.Track = FTrack->text().toStdString();
    texts.Comment = FComment->text().toStdString();
    texts.GenreIndex = FGenre->currentIndex();
    return texts;
}
