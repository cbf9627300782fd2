#pragma once
#include <QString>
#include <QStringList>

// The editor window's message table: filled once when the window is made, never changed.
struct TMessageTable {
    QString Ms_Opening;
    QString Ms_Waiting;
    QString Ms_Error;
    QString Ms_Mono;
    QString Ms_Stereo;
    QString Ms_Info;
    QString Ms_NotMP3;
    QString Ms_NotSaveName;  // ends in CR LF, so the path that follows stands on its own line
    QString Ms_NotSave;
    QString Ms_NotSaveSettings;  // ends in CR LF, before the settings file's path
    QString Ms_Saved;        // the status line after a save: %1 the new file, %2 its length
    QString Ms_PreviewEnded; // the status line when a preview has played to its end
    QString Ms_OpenCancelled; // the status line when Escape stopped an open: %1 the file
    QString Ms_SaveCancelled; // the status line when Escape stopped a save
};

TMessageTable BuiltInMessages();

// The editor window's texts.
struct TEditorTexts {
    QString ProductTitle;       // title strip: the product name and the version
    QString MinimiseHint;       // minimise button
    QString CloseHint;          // close button
    QString PlayCaption;        // play button
    QString StopCaption;        // stop button
    QString PlayHint;           // play button's tooltip: %1 the key that plays the selection alone
    QString StartCaption;       // start marker's caption
    QString EndCaption;         // end marker's caption
    QString ZeroTime;           // play position before a file is open
    QString StandardTab;        // information page's tab
    QString FileSizeCaption;    // information page captions, top to bottom
    QString EncodingCaption;
    QString ChannelCaption;
    QString SampleRateCaption;
    QString BitrateCaption;
    QString LengthCaption;
    QString IncludeCaption;     // include-tag check box
    QString TitleCaption;       // tag page captions
    QString ArtistCaption;
    QString AlbumCaption;
    QString GenreCaption;
    QString TrackCaption;
    QString YearCaption;
    QString CommentCaption;
    // The tag page's notice of the fields the ID3v1 tag will shorten: %1 is their names
    // (the captions without their colons) joined by FieldNameSeparator.
    QString ShortenedInID3v1;
    QString FieldNameSeparator;
    QString StartMarkerHint;    // start marker picture
    QString EndMarkerHint;      // end marker picture
    QString Instructions;       // line at the window's foot until a file is open
    // Captions drawn into the three large button pictures.
    QString OpenButton;
    QString SaveButton;
    QString AboutButton;
    // The selection's length beside the time fields.
    QString SelectionLengthCaption;
    // Names for assistive technology of controls that show no text of their own.
    QString OpenName;
    QString SaveName;
    QString AboutName;
    QString PositionName;
    QString StartMarkerName;
    QString EndMarkerName;
    QString WaveformName;
    QString PagesName;
    QString StatusName;
};

TEditorTexts BuiltInEditorTexts();

// The play-start dialog's texts.
struct TPlayStartTexts {
    QString Name;         // the dialog's name for assistive technology
    QString FromStart;    // the three choices, top to bottom
    QString FromEnd;
    QString FromCurrent;
    QString Ok;
    QString Cancel;
    QString CloseHint;
};

TPlayStartTexts BuiltInPlayStartTexts();

// The About box's texts; the addresses and the notice line are this project's own.
struct TAboutTexts {
    QString Name;             // the box's name for assistive technology
    QString ProductName;
    QString Edition;          // the edition and the version
    QString Homepage;         // address
    QString HomepageCaption;  // caption of the homepage link
    QString Email;            // address
    QString EmailCaption;     // caption of the e-mail link
    QString Notice;
    QString Ok;
    QString CloseHint;
};

TAboutTexts BuiltInAboutTexts();

// The font the Chinese texts ask for, and the size they use.
QString BuiltInFontFamily();
// The installed Chinese faces that stand in for that font where it is missing, best first,
// so that no glyph shows as a box.
QStringList BuiltInFontStandIns();
constexpr int BuiltInFontPoints = 9;

// Design texts the built-in texts leave alone.
QString ApplicationTitle();   // "Tessary", the product name
QString Id3TabCaption();      // "ID3Tags V1"
QString OpenDialogTitle();    // "Open MP3 file"
QString SaveDialogTitle();    // "Save Mp3 file"
QString Mp3DialogFilter();    // Qt's form of "MP3(*.mp3)|*.mp3"
