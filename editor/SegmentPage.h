#pragma once
#include <QWidget>
#include <functional>
#include <string>

#include "Milliseconds.h"
#include "PiecePlan.h"
#include "SegmentList.h"
#include "SilenceFinder.h"
#include "TagValues.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The segment page: the list of segments of the loaded file (title, start, end, length),
// the template their files are named by, the silence settings, and the buttons of the
// list's work. It keeps the list's rules itself (TSegmentList) and leaves to the window
// what needs the file, the markers, dialogs or the worker: it asks through its signals.
// A title is edited in its cell; the window binds the list's keys (Delete removes the
// chosen segment).
class TSegmentPage : public QWidget {
    Q_OBJECT
public:
    explicit TSegmentPage(QWidget* parent = nullptr);

    // No file: an empty list, everything off but the settings.
    void Clear();
    // The file at path (its name's bytes), of this length, is loaded; the list starts empty.
    void ShowFile(TMilliseconds duration, const std::string& path);

    const TSegmentList& List() const { return FList; }
    // Shows the list and tells of the change (ListChanged) when it differs.
    void SetList(const TSegmentList& list);
    void AddSelection(TMilliseconds start, TMilliseconds end);
    void RemoveChosen();
    // Enter on the list: the focused row is chosen and the markers show it.
    void ChooseCurrent();
    // F2 or Enter on the list: the focused row's title opens for editing.
    void EditCurrentTitle();
    TMilliseconds Duration() const { return FDuration; }
    // The list itself, where the window binds the list's own keys.
    QWidget* ListView() const;

    // The template field's text; empty for the plan's default (DefaultPieceTemplate).
    std::string NameTemplate() const;
    // The template as typed; empty puts the default back.
    void SetNameTemplate(const std::string& nameTemplate);
    TSilenceSettings Silence() const;
    // Where a name's title, artist and album come from when the segment has none (the tag
    // page's fields).
    void SetTagTexts(std::function<TTagValues()> texts) { FTagTexts = std::move(texts); }
    // The plan's ask for every segment of the list as its own file: source, segments,
    // template, and the tag page's texts as tag values (no folder).
    TPiecesAsk PiecesAsk() const;
    // The segment's file name by the plan, as the page shows it for the first.
    std::string PieceName(int index) const;

signals:
    // The list changed (added to, removed from, chosen, retitled, replaced): before, after.
    void ListChanged(const TSegmentList& before, const TSegmentList& after);
    // A segment was chosen (a click, Enter): the markers are to show it.
    void Chosen(TMilliseconds start, TMilliseconds end);
    void AddClicked();
    void RemoveSelectionClicked();
    void SaveAllClicked();
    void SaveJoinedClicked();
    void ReadSheetClicked();
    void WriteSheetClicked();
    void SplitAtSilencesClicked();

protected:
    void showEvent(QShowEvent* event) override;
    // The list takes the room a larger window gives; buttons and settings keep to the right.
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateList();
    void CreateButtons();
    void CreateSettings();
    void ChooseRow(int row);
    void ShowList();
    void ShowExampleName();
    void OnCurrentRowChanged(int row);
    void OnTitleEdited(int row, int column);
    void EnableButtons();

    // The page's width at the window's default size, and the controls right of the list
    // with their places at that width.
    static constexpr int DefaultWidth = 528;
    static constexpr int DefaultListWidth = 318;
    QList<QPair<QWidget*, int>> FRightColumn;
    QTableWidget* FTable = nullptr;
    QPushButton* FAdd = nullptr;
    QPushButton* FRemoveSelection = nullptr;
    QPushButton* FRemove = nullptr;
    QPushButton* FSaveAll = nullptr;
    QPushButton* FSaveJoined = nullptr;
    QPushButton* FReadSheet = nullptr;
    QPushButton* FWriteSheet = nullptr;
    QPushButton* FSilences = nullptr;
    QDoubleSpinBox* FThreshold = nullptr;
    QSpinBox* FMinLength = nullptr;
    QLineEdit* FTemplate = nullptr;
    QLabel* FExample = nullptr;

    TSegmentList FList;
    TMilliseconds FDuration = 0;
    std::string FSource;
    std::function<TTagValues()> FTagTexts;
    bool FShowing = false; // the table is being filled by code
};
