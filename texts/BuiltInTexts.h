#pragma once
#include <QString>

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
};

TMessageTable BuiltInMessages();

// The Chinese texts that replace the editor layout's English design texts.
struct TEditorTexts {
    QString ProductTitle;     // Label11
    QString MinimiseHint;     // RzBmpButton2
    QString CloseHint;        // RzBmpButton1
    QString PlayCaption;      // BtnPlayStart
    QString StopCaption;      // BtnStop
    QString StartCaption;     // LabelStart
    QString EndCaption;       // LabelEnd
    QString ZeroTime;         // Label1
    QString StandardTab;      // TabSheet2
    QString FileSizeCaption;  // Label23
    QString EncodingCaption;  // Label13
    QString ChannelCaption;   // Label14
    QString SampleRateCaption;// Label15
    QString BitrateCaption;   // Label16
    QString LengthCaption;    // Label17
    QString IncludeCaption;   // RzCheckBox1
    QString TitleCaption;     // Label3
    QString ArtistCaption;    // Label4
    QString AlbumCaption;     // Label5
    QString GenreCaption;     // Label9
    QString TrackCaption;     // Label8
    QString YearCaption;      // Label6
    QString CommentCaption;   // Label7
    // The tag page's notice of the fields the ID3v1 tag will shorten: %1 is their names
    // (the captions without their colons) joined by FieldNameSeparator.
    QString ShortenedInID3v1;
    QString FieldNameSeparator;
    QString StartMarkerHint;  // ImageStart
    QString EndMarkerHint;    // ImageEnd
    QString Instructions;     // Label12
    // Captions drawn into the three large button pictures.
    QString OpenButton;
    QString SaveButton;
    QString AboutButton;
};

TEditorTexts BuiltInEditorTexts();

// The font the Chinese texts ask for, and the size they use.
QString BuiltInFontFamily();
constexpr int BuiltInFontPoints = 9;

// Design texts the built-in texts leave alone.
QString ApplicationTitle();   // "Tessary"
QString Id3TabCaption();      // "ID3Tags V1"
QString OpenDialogTitle();    // "Open MP3 file"
QString SaveDialogTitle();    // "Save Mp3 file"
QString Mp3DialogFilter();    // Qt's form of "MP3(*.mp3)|*.mp3"
