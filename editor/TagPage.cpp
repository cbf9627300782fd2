/*
 * Builds the tag page's include box, six text fields and genre list, and keeps them in step with
 * the song's tags and the user's edits. ShowTags fills each field from the ID3v2 record, falling
 * back per field to the ID3v1 text, and keeps the ID3v2 source in FId3v2 for Values to consult.
 * Values, CutTags and Snapshot read the fields back, and Restore writes a snapshot into them.
 * Clear, Restore, every text change and every toggle of the include box call ShowShortened, which
 * rewrites the red notice. Edited fires only for user actions: a finished text edit, a chosen
 * genre, a click on the box.
 */
#include "TagPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "BuiltInTexts.h"
#include "ID3v1Fit.h"
#include "EditorColours.h"
#include "Placing.h"

namespace {
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The ID3v2 text where there is one, else the ID3v1 text.
const std::string& Fuller(const std::string& id3v2, const std::string& id3v1)
{
    // An empty ID3v2 text counts as absent: ID3v2 title "" with ID3v1 title "Song" shows "Song".
    return id3v2.empty() ? id3v1 : id3v2;
}
}

TTagPage::TTagPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TagPage"));
    const TEditorTexts t = BuiltInEditorTexts();
    FInclude = Place(new QCheckBox(t.IncludeCaption, this), "IncludeTagCheck", 104, 14, 105, 17);

    const QString style = EditFrameStyle(Qt::black, SkinControlFrame);
    // A limit of 0 or less keeps QLineEdit's own maximum length; every field below passes 0.
    auto edit = [&](const char* name, int left, int top, int width, int limit) {
        auto* e = Place(new QLineEdit(this), name, left, top, width, 21);
        if (limit > 0)
            e->setMaxLength(limit);
        e->setStyleSheet(style);
        return e;
    };
    // Captions end 6 pixels left of their field.
    auto caption = [&](const char* name, const QString& text, int right, int top) {
        // The 100-pixel box spans right-100 to right, so right 98 gives -2 to 98; the text sits 2
        // pixels lower than the field's top.
        return PlaceLabel(this, name, text, right - 100, top + 2, 100, Qt::AlignRight);
    };
    QLabel* titleCaption = caption("TitleCaption", t.TitleCaption, 98, 38);
    FTitle = edit("TitleEdit", 104, 38, 369, 0);
    QLabel* artistCaption = caption("ArtistCaption", t.ArtistCaption, 98, 66);
    FArtist = edit("ArtistEdit", 104, 66, 369, 0);
    QLabel* albumCaption = caption("AlbumCaption", t.AlbumCaption, 98, 94);
    FAlbum = edit("AlbumEdit", 104, 94, 369, 0);  // the album box has no limit
    QLabel* genreCaption = caption("GenreCaption", t.GenreCaption, 98, 122);
    FGenre = Place(new QComboBox(this), "GenreCombo", 104, 122, 133, 21);
    FGenre->setEditable(false);
    FGenre->setMaxVisibleItems(16);
    // An item's index is its genre number.
    for (const char* genre : Mp3Genres)
        FGenre->addItem(QString::fromLatin1(genre));
    // No genre is chosen until a file's tags are shown.
    FGenre->setCurrentIndex(-1);
    QLabel* trackCaption = caption("TrackCaption", t.TrackCaption, 330, 122);
    FTrack = edit("TrackEdit", 336, 122, 49, 0);
    QLabel* yearCaption = caption("YearCaption", t.YearCaption, 426, 122);
    FYear = edit("YearEdit", 432, 122, 41, 0);
    QLabel* commentCaption = caption("CommentCaption", t.CommentCaption, 98, 150);
    FComment = edit("CommentEdit", 104, 150, 369, 0);
    // Beside the include box, on two lines where it needs them.
    FShortened = Place(new QLabel(this), "ShortenedNotice", 215, 2, 300, 34);
    FShortened->setWordWrap(true);
    SetTextColour(FShortened, QColor(0xA0, 0, 0));
    FShortened->hide();
    const std::pair<QLabel*, QWidget*> named[] = {{titleCaption, FTitle}, {artistCaption, FArtist},
                                                  {albumCaption, FAlbum}, {genreCaption, FGenre},
                                                  {trackCaption, FTrack}, {yearCaption, FYear},
                                                  {commentCaption, FComment}};
    // The include box has no separate caption, so its accessible name comes from its own text
    // below.
    for (const auto& [label, field] : named)
        NameByCaption(label, field);
    FInclude->setAccessibleName(t.IncludeCaption);

    const QList<QWidget*> order = {FInclude, FTitle, FArtist, FAlbum, FGenre, FTrack, FYear, FComment};
    // Each pair links neighbours: include box, title, artist, album, genre, track, year, comment.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Runs for changes made by code as well as by the user.
    connect(FInclude, &QCheckBox::toggled, this, &TTagPage::OnIncludeToggled);
    for (QLineEdit* e : TextFields()) {
        // textChanged also fires for setText, so filling the fields from a file refreshes the
        // notice too.
        connect(e, &QLineEdit::textChanged, this, &TTagPage::ShowShortened);
        // The edit is taken: the field's own undo keys go back to the window's history.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            e->setModified(false);
            emit Edited();
        });
    }
    // activated and clicked fire only for the user, so setCurrentIndex and setChecked from code
    // send no Edited.
    connect(FGenre, &QComboBox::activated, this, &TTagPage::Edited);
    connect(FInclude, &QCheckBox::clicked, this, &TTagPage::Edited);
    FInclude->setEnabled(false);
    // The box is already unchecked, so no toggled signal would fire; the call disables the fields
    // and hides the notice directly.
    OnIncludeToggled(false);
}

QList<QWidget*> TTagPage::Fields() const { return {FTitle, FArtist, FAlbum, FGenre, FTrack, FYear, FComment}; }

QList<QLineEdit*> TTagPage::TextFields() const { return {FTitle, FArtist, FAlbum, FTrack, FYear, FComment}; }

void TTagPage::OnIncludeToggled(bool include)
{
    // The combo is included here but not in TextFields, which lists only the line edits.
    for (QWidget* field : Fields())
        field->setEnabled(include);
    ShowShortened();
}

void TTagPage::ShowShortened()
{
    const TEditorTexts t = BuiltInEditorTexts();
    // In the order of TTagField.
    const QString captions[] = {t.TitleCaption,   t.ArtistCaption, t.AlbumCaption, t.YearCaption,
                                t.CommentCaption, t.TrackCaption,  t.GenreCaption};
    QStringList names;
    // With the include box off the list is empty, so the notice is cleared and hidden.
    const std::vector<TTagField> shortened = IncludeTags() ? ID3v1ShortenedFields(Values()) : std::vector<TTagField>{};
    for (TTagField field : shortened) {
        // The enum value indexes the array, so the array's order must match the enum's.
        QString caption = captions[static_cast<int>(field)];
        // A caption such as "Title:" is named "Title" in the notice.
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        names << caption;
    }
    // The names joined by the separator fill the notice's %1: Title and Comment give "Title" +
    // separator + "Comment".
    FShortened->setText(names.isEmpty() ? QString() : t.ShortenedInID3v1.arg(names.join(t.FieldNameSeparator)));
    FShortened->setVisible(!names.isEmpty());
}

void TTagPage::Clear()
{
    // Unchecking emits toggled when the box was on, which disables the fields.
    FInclude->setChecked(false);
    FInclude->setEnabled(false);
    for (QLineEdit* e : TextFields())
        e->clear();
    FGenre->setCurrentIndex(-1);
    // Dropping the source means Values no longer keeps a previous song's unlisted genre.
    FId3v2 = {};
    ShowShortened();
}

void TTagPage::ShowTags(bool hasID3v1, const TID3v1Tag& tag, const TId3v2Source& id3v2)
{
    // Stored before the early return, so Values and Id3v2Source see this song even when no tags
    // are shown.
    FId3v2 = id3v2;
    FInclude->setEnabled(true);
    // A change of state runs OnIncludeToggled, which enables or disables the fields.
    FInclude->setChecked(hasID3v1 || id3v2.Present());
    if (!FInclude->isChecked())
        return;
    // A missing tag gives empty values, so Fuller falls through to an empty text.
    const TTagValues v1 = hasID3v1 ? TagValuesOf(tag) : TTagValues{};
    const TTagValues v2 = id3v2.Present() ? id3v2.Record()->Fields : TTagValues{};
    const auto shown = [&](TTagField field) { return Text(Fuller(v2.Text(field), v1.Text(field))); };
    FTitle->setText(shown(TTagField::Title));
    FArtist->setText(shown(TTagField::Artist));
    FAlbum->setText(shown(TTagField::Album));
    FTrack->setText(shown(TTagField::Track));
    FYear->setText(shown(TTagField::Year));
    FComment->setText(shown(TTagField::Comment));
    // -1, no selection, for a genre without a name in the list
    FGenre->setCurrentIndex(GenreNumber(Fuller(v2.Text(TTagField::Genre), v1.Text(TTagField::Genre))));
    ShowShortened();
}

bool TTagPage::IncludeTags() const { return FInclude->isChecked(); }

TTagValues TTagPage::Values() const
{
    TTagValues values;
    values.Title = FTitle->text().toStdString();
    values.Artist = FArtist->text().toStdString();
    values.Album = FAlbum->text().toStdString();
    values.Year = FYear->text().toStdString();
    values.Track = FTrack->text().toStdString();
    values.Comment = FComment->text().toStdString();
    // The list cannot show a genre it does not name: with none chosen, such a genre of the
    // song stays.
    const std::string source = FId3v2.Present() ? FId3v2.Record()->Fields.Text(TTagField::Genre) : std::string();
    // Nothing chosen: Genre is set empty only when the song's ID3v2 genre is empty or a listed
    // one; an unlisted one leaves Genre as TTagValues built it.
    if (FGenre->currentIndex() >= 0)
        values.Genre = Mp3Genres[FGenre->currentIndex()];
    else if (source.empty() || GenreNumber(source) >= 0)
        values.Genre = std::string();
    return values;
}

TCutTags TTagPage::CutTags() const
{
    // Both tag flags follow the one include box.
    return TCutTags{IncludeTags(), IncludeTags(), Values()};
}

TTagSnapshot TTagPage::Snapshot() const
{
    TTagSnapshot snapshot;
    snapshot.Include = IncludeTags();
    snapshot.Title = FTitle->text();
    snapshot.Artist = FArtist->text();
    snapshot.Album = FAlbum->text();
    snapshot.Track = FTrack->text();
    snapshot.Year = FYear->text();
    snapshot.Comment = FComment->text();
    // The genre is kept as its list index, not its name.
    snapshot.Genre = FGenre->currentIndex();
    return snapshot;
}

void TTagPage::Restore(const TTagSnapshot& snapshot)
{
    // A disabled box means no file is loaded, so a snapshot cannot check it then.
    FInclude->setChecked(FInclude->isEnabled() && snapshot.Include);
    const std::pair<QLineEdit*, const QString*> texts[] = {
        {FTitle, &snapshot.Title}, {FArtist, &snapshot.Artist}, {FAlbum, &snapshot.Album},
        {FTrack, &snapshot.Track}, {FYear, &snapshot.Year},     {FComment, &snapshot.Comment}};
    // Only what differs is set: setting a text ends the field's own undo.
    for (const auto& [field, text] : texts)
        if (field->text() != *text)
            field->setText(*text);
    // An index outside the list becomes -1, no selection.
    FGenre->setCurrentIndex(snapshot.Genre >= 0 && snapshot.Genre < FGenre->count() ? snapshot.Genre : -1);
    ShowShortened();
}
