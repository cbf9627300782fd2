#pragma once
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "EditorPrompts.h"
#include "EditorWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TMarkerImage;
class TPictureButton;
#include "SegmentBar.h"
class TSidePageControl;
class TTimeField;
class TTitleBar;
class TTrackBar;

// Stands in for the dialogs and message boxes: answers from queues, records every message.
class TFakePrompts final : public TEditorPrompts {
public:
    struct TMessage {
        QString Text, Caption;
        TIcon Icon;
        bool BusyShown; // the window's busy panel was in view when the box came
    };
    QStringList OpenAnswers, SaveAnswers;  // an empty queue answers "cancelled"
    QList<int> PlayStartAnswers;           // an empty queue answers -1
    QList<TMessage> Messages;
    QStringList OpenFolders, SaveFolders, SaveNames;  // where each dialog started, what it suggested

    QString ChooseOpenFile(QWidget*, const QString& folder) override
    {
        OpenFolders.append(folder);
        return OpenAnswers.isEmpty() ? QString() : OpenAnswers.takeFirst();
    }
    QString ChooseSaveFile(QWidget*, const QString& folder, const QString& name) override
    {
        SaveFolders.append(folder);
        SaveNames.append(name);
        return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
    }
    QStringList FolderAnswers, SheetAnswers;  // an empty queue answers "cancelled"
    QString ChooseFolder(QWidget*, const QString&) override
    {
        return FolderAnswers.isEmpty() ? QString() : FolderAnswers.takeFirst();
    }
    QString ChooseSheetFile(QWidget*, const QString&, const QString& name, bool) override
    {
        SaveNames.append(name);
        return SheetAnswers.isEmpty() ? QString() : SheetAnswers.takeFirst();
    }
    void ShowMessage(QWidget* parent, const QString& text, const QString& caption, TIcon icon) override
    {
        const QWidget* busy = parent ? parent->findChild<QWidget*>(QStringLiteral("BusyPanel")) : nullptr;
        Messages.append({text, caption, icon, busy && busy->isVisible()});
    }
    int AskPlayStart(QWidget*) override { return PlayStartAnswers.isEmpty() ? -1 : PlayStartAnswers.takeFirst(); }
    QList<TExisting> ExistingAnswers;  // an empty queue answers Cancel
    QList<QStringList> ExistingAsked;  // the files each question named
    TExisting AskExisting(QWidget*, const QStringList& names) override
    {
        ExistingAsked.append(names);
        return ExistingAnswers.isEmpty() ? TExisting::Cancel : ExistingAnswers.takeFirst();
    }
    QList<bool> MakeFolderAnswers;  // an empty queue answers no
    QStringList MakeFolderAsked;
    bool AskMakeFolder(QWidget*, const QString& folder) override
    {
        MakeFolderAsked.append(folder);
        return !MakeFolderAnswers.isEmpty() && MakeFolderAnswers.takeFirst();
    }
};

// The window's parts, found by their object names; a missing part fails the test.
struct TEditorParts {
    explicit TEditorParts(const QWidget& window);

    TTitleBar* TitleStrip;
    QLabel* ProductLabel;
    TPictureButton *MinimiseButton, *CloseButton;
    TPictureButton *OpenButton, *SaveButton, *AboutButton;
    QPushButton *PlayButton, *StopButton;
    TSegmentBar* Segment;
    QLabel *StartTimeCaption, *EndTimeCaption;
    TTimeField *StartTimeEdit, *EndTimeEdit;
    TMarkerImage *StartMarker, *EndMarker;
    QLabel* PositionTime;
    TTrackBar* PositionBar;
    TSidePageControl* FilePages;
    QWidget *InfoPage, *TagPage;
    QLabel *FileSizeCaption, *FileSizeValue, *EncodingCaption, *EncodingValue, *ChannelCaption, *ChannelValue;
    QLabel *SampleRateCaption, *SampleRateValue, *BitrateCaption, *BitrateValue, *LengthCaption, *LengthValue;
    QCheckBox* IncludeTagCheck;
    QLabel *TitleCaption, *ArtistCaption, *AlbumCaption, *GenreCaption, *TrackCaption, *YearCaption, *CommentCaption;
    QLineEdit *TitleEdit, *ArtistEdit, *AlbumEdit, *TrackEdit, *YearEdit, *CommentEdit;
    QComboBox* GenreCombo;
    QWidget* BusyPanel;
    QLabel *BusyGround, *BusyText;
    QLabel *LoadedIcon, *NoFileIcon, *StatusLine;
    QTimer* PreviewTimer;
};

QString Fixture(const char* name);
QByteArray ReadFile(const QString& path);
// Types a time into the field as a user does: its text replaced, then Enter.
void EnterTime(TTimeField* field, const QString& text);
// A ten-minute CBR file made of the audio frames of a committed fixture, built once.
QString TenMinuteFile();

// A window in a folder of its own (marker pictures copied in, settings written there),
// shown on the offscreen screen.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the file through the open button; the prompts answer with path.
    void Open(const QString& path);
    TEditorParts Parts() const { return TEditorParts(*Editor); }
    // Closes the window and starts a new one in the same folder, as the next run would.
    void StartAnew()
    {
        Editor->close();
        Editor.reset();
        auto prompts = std::make_unique<TFakePrompts>();
        Prompts = prompts.get();
        Editor = std::make_unique<TEditorWindow>(std::move(prompts));
        Editor->show();
    }

    QTemporaryDir Folder;
    TFakePrompts* Prompts = nullptr;
    std::unique_ptr<TEditorWindow> Editor;
};

// The same window with a 3-second fixture open and the window active, as a user finds it
// after opening a file.
class OpenedEditorTest : public EditorTest {
protected:
    void SetUp() override;
};
