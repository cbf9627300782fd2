#pragma once
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "EditorPrompts.h"
#include "UnitMP3Editor.h"

// Stands in for the dialogs and message boxes: answers from queues, records every message.
class TFakePrompts final : public TEditorPrompts {
public:
    struct TMessage {
        QString Text, Caption;
        TIcon Icon;
    };
    QStringList OpenAnswers, SaveAnswers;  // an empty queue answers "cancelled"
    QList<int> PlayStartAnswers;           // an empty queue answers -1
    QList<TMessage> Messages;

    QString ChooseOpenFile(QWidget*) override { return OpenAnswers.isEmpty() ? QString() : OpenAnswers.takeFirst(); }
    QString ChooseSaveFile(QWidget*) override { return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst(); }
    void ShowMessage(QWidget*, const QString& text, const QString& caption, TIcon icon) override
    {
        Messages.append({text, caption, icon});
    }
    int AskPlayStart(QWidget*) override { return PlayStartAnswers.isEmpty() ? -1 : PlayStartAnswers.takeFirst(); }
};

QString Fixture(const char* name);
QByteArray ReadFile(const QString& path);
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
    // Types text at the given caret position of a time field, as keystrokes.
    void TypeAt(TTimeField* field, int position, const QString& text);

    QTemporaryDir Folder;
    TFakePrompts* Prompts = nullptr;
    std::unique_ptr<TFrmMP3Editor> Editor;
};
