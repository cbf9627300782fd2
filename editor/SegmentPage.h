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

// The segment page: the list of segments of the loaded file (start, end, length, title),
// the template their files are named by, the silence settings, and the buttons of the
// list's work. It keeps the list's rules itself (TSegmentList) and leaves to the window
// what needs the file, the markers, dialogs or the worker: it asks through its signals.
// Delete on the list removes the chosen segment; a title is edited in its cell.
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
    TMilliseconds Duration() const { return FDuration; }

    // The template field's text; empty for the plan's default (DefaultPieceTemplate).
    std::string NameTemplate() const;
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
    // A segment was chosen: the markers are to show it.
    void Chosen(TMilliseconds start, TMilliseconds end);
    void AddClicked();
    void SaveAllClicked();
    void SaveJoinedClicked();
    void ReadSheetClicked();
    void WriteSheetClicked();
    void SplitAtSilencesClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowList();
    void ShowExampleName();
    void OnCurrentRowChanged(int row);
    void OnTitleEdited(int row, int column);
    void EnableButtons();

    QTableWidget* FTable = nullptr;
    QPushButton* FAdd = nullptr;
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
