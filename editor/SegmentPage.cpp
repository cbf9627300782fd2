#include "SegmentPage.h"

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "EditorColours.h"
#include "KeyListTexts.h"
#include "PieceName.h"
#include "PiecePlan.h"
#include "Placing.h"
#include "SegmentTexts.h"
#include "TimeText.h"

namespace {
// The title first: it takes the room the compact times leave.
enum TColumn { TitleColumn, StartColumn, EndColumn, LengthColumn, ColumnCount };

QTableWidgetItem* Cell(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(editable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                            : Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QString Time(TMilliseconds ms) { return QString::fromStdString(CompactTimeText(ms)); }
} // namespace

TSegmentPage::TSegmentPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SegmentPage"));
    CreateList();
    CreateButtons();
    CreateSettings();
    const QList<QWidget*> order = {FTable, FAdd, FRemoveSelection, FRemove, FSaveAll, FSaveJoined,
                                   FReadSheet, FWriteSheet, FSilences, FThreshold, FMinLength, FTemplate};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != FTable)
            FRightColumn.append({w, w->x()});
    Clear();
}

void TSegmentPage::CreateList()
{
    const TSegmentTexts t = BuiltInSegmentTexts();
    FTable = Place(new QTableWidget(0, ColumnCount, this), "SegmentList", 6, 6, DefaultListWidth, 170);
    FTable->setHorizontalHeaderLabels({t.TitleColumn, t.StartColumn, t.EndColumn, t.LengthColumn});
    FTable->verticalHeader()->hide();
    FTable->verticalHeader()->setDefaultSectionSize(18);
    QHeaderView* header = FTable->horizontalHeader();
    header->setHighlightSections(false);
    header->setMinimumSectionSize(30);
    // The times show whole, the title takes the rest: nothing to scroll sideways to.
    header->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    for (int column : {StartColumn, EndColumn, LengthColumn})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    FTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the next control; the arrow keys move within the list.
    FTable->setTabKeyNavigation(false);
    FTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    FTable->setStyleSheet(QStringLiteral("QTableWidget { border: 1px solid %1; }").arg(SkinControlFrame.name()));
    FTable->setAccessibleName(t.ListName);
    connect(FTable, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous)
            OnCurrentRowChanged(row);
    });
    // A click chooses the row for the markers; the keyboard only moves the focus.
    connect(FTable, &QTableWidget::cellClicked, this, [this](int row, int) { ChooseRow(row); });
    connect(FTable, &QTableWidget::cellChanged, this, &TSegmentPage::OnTitleEdited);
}

void TSegmentPage::CreateButtons()
{
    const TSegmentTexts t = BuiltInSegmentTexts();
    auto button = [&](const char* name, const QString& text, int left, int top, int width) {
        return Place(new QPushButton(text, this), name, left, top, width, 22);
    };
    FAdd = button("AddSegmentButton", t.Add, 330, 6, 62);
    FRemoveSelection = button("RemoveSelectionButton", t.RemoveSelection, 396, 6, 62);
    FRemove = button("RemoveSegmentButton", t.Remove, 462, 6, 62);
    const TKeyNames keys = BuiltInKeyNames();
    FAdd->setToolTip(HintWithKeys(t.Add, {keys.AddSegment}));
    FRemoveSelection->setToolTip(HintWithKeys(t.RemoveSelection, {keys.RemoveSelection}));
    FRemove->setToolTip(HintWithKeys(t.Remove, {keys.RemoveSegment}));
    FSaveAll = button("SaveAllButton", t.SaveAll, 330, 32, 94);
    FSaveJoined = button("SaveJoinedButton", t.SaveJoined, 430, 32, 94);
    FReadSheet = button("ReadSheetButton", t.ReadSheet, 330, 58, 62);
    FWriteSheet = button("WriteSheetButton", t.WriteSheet, 396, 58, 62);
    FSilences = button("SilencesButton", t.SplitAtSilences, 462, 58, 62);

    connect(FRemove, &QPushButton::clicked, this, &TSegmentPage::RemoveChosen);
    connect(FAdd, &QPushButton::clicked, this, &TSegmentPage::AddClicked);
    connect(FRemoveSelection, &QPushButton::clicked, this, &TSegmentPage::RemoveSelectionClicked);
    connect(FSaveAll, &QPushButton::clicked, this, &TSegmentPage::SaveAllClicked);
    connect(FSaveJoined, &QPushButton::clicked, this, &TSegmentPage::SaveJoinedClicked);
    connect(FReadSheet, &QPushButton::clicked, this, &TSegmentPage::ReadSheetClicked);
    connect(FWriteSheet, &QPushButton::clicked, this, &TSegmentPage::WriteSheetClicked);
    connect(FSilences, &QPushButton::clicked, this, &TSegmentPage::SplitAtSilencesClicked);
}

void TSegmentPage::CreateSettings()
{
    const TSegmentTexts t = BuiltInSegmentTexts();
    QLabel* thresholdCaption = PlaceLabel(this, "ThresholdCaption", t.ThresholdCaption, 330, 89, 96, Qt::AlignRight);
    FThreshold = Place(new QDoubleSpinBox(this), "ThresholdEdit", 430, 86, 94, 22);
    FThreshold->setRange(-120, 0);
    FThreshold->setDecimals(0);
    FThreshold->setValue(TSilenceSettings{}.ThresholdDb);
    QLabel* minCaption = PlaceLabel(this, "MinSilenceCaption", t.MinLengthCaption, 330, 115, 96, Qt::AlignRight);
    FMinLength = Place(new QSpinBox(this), "MinSilenceEdit", 430, 112, 94, 22);
    FMinLength->setRange(10, 600000);
    FMinLength->setSingleStep(100);
    FMinLength->setValue(static_cast<int>(TSilenceSettings{}.MinLengthMs));
    QLabel* nameCaption = PlaceLabel(this, "NameCaption", t.NameCaption, 330, 141, 50, Qt::AlignRight);
    FTemplate = Place(new QLineEdit(this), "NameTemplateEdit", 384, 138, 140, 21);
    FTemplate->setPlaceholderText(
        t.DefaultTemplate.arg(QString::fromLatin1(TitledPieceName), QString::fromLatin1(DefaultPieceName)));
    FTemplate->setStyleSheet(EditFrameStyle(Qt::black, SkinControlFrame));
    FTemplate->setToolTip(t.NameFields);
    // The first segment's file as the template names it.
    FExample = PlaceLabel(this, "ExampleName", QString(), 334, 162, 190);
    SetTextColour(FExample, QColor(0x60, 0x60, 0x60));
    NameByCaption(thresholdCaption, FThreshold);
    NameByCaption(minCaption, FMinLength);
    NameByCaption(nameCaption, FTemplate);
    connect(FTemplate, &QLineEdit::textChanged, this, &TSegmentPage::ShowExampleName);
}

void TSegmentPage::Clear() { ShowFile(0, {}); }

void TSegmentPage::ShowFile(TMilliseconds duration, const std::string& path)
{
    FDuration = duration;
    FSource = path;
    const TSegmentList before = FList;
    FList = {};
    ShowList();
    if (!(before == FList))
        emit ListChanged(before, FList);
}

void TSegmentPage::SetList(const TSegmentList& list)
{
    if (list == FList)
        return;
    const TSegmentList before = FList;
    FList = list;
    ShowList();
    emit ListChanged(before, FList);
}

void TSegmentPage::AddSelection(TMilliseconds start, TMilliseconds end)
{
    SetList(WithSelection(FList, start, end));
}

void TSegmentPage::RemoveChosen()
{
    if (FDuration > 0)
        SetList(WithoutSegment(FList, FList.Chosen));
}

QWidget* TSegmentPage::ListView() const { return FTable; }

std::string TSegmentPage::NameTemplate() const { return FTemplate->text().toStdString(); }

void TSegmentPage::SetNameTemplate(const std::string& nameTemplate)
{
    FTemplate->setText(QString::fromStdString(nameTemplate.empty() ? std::string(DefaultPieceName) : nameTemplate));
}

TSilenceSettings TSegmentPage::Silence() const
{
    return TSilenceSettings{FThreshold->value(), FMinLength->value()};
}

TPiecesAsk TSegmentPage::PiecesAsk() const
{
    TPiecesAsk ask;
    ask.Source = FSource;
    ask.Duration = FDuration;
    ask.Segments = FList.Items;
    ask.NameTemplate = NameTemplate();
    if (FTagTexts)
        ask.Tags.Values = FTagTexts();
    return ask;
}

std::string TSegmentPage::PieceName(int index) const
{
    return PlannedPieceName(PiecesAsk(), static_cast<std::size_t>(index), TTagValues{});
}

void TSegmentPage::ShowList()
{
    FShowing = true;
    FTable->setRowCount(static_cast<int>(FList.Items.size()));
    for (int row = 0; row < FTable->rowCount(); ++row) {
        const TSegment& s = FList.Items[static_cast<std::size_t>(row)];
        const QString texts[ColumnCount] = {QString::fromStdString(s.Title), Time(s.Start), Time(s.End),
                                            Time(s.Length())};
        // Cells are kept and their texts set: a title's cell changes under its own edit.
        for (int column = 0; column < ColumnCount; ++column) {
            QTableWidgetItem* item = FTable->item(row, column);
            if (item)
                item->setText(texts[column]);
            else
                FTable->setItem(row, column, item = Cell(texts[column], column == TitleColumn));
            // Each cell tells assistive technology its column, an empty title too.
            const QString caption = FTable->horizontalHeaderItem(column)->text();
            item->setData(Qt::AccessibleTextRole,
                          texts[column].isEmpty() ? caption : caption + QLatin1Char(' ') + texts[column]);
        }
    }
    if (FList.Chosen >= 0)
        FTable->setCurrentCell(FList.Chosen, FTable->currentColumn() < 0 ? 0 : FTable->currentColumn());
    else
        FTable->setCurrentCell(-1, -1);
    FShowing = false;
    ShowExampleName();
    EnableButtons();
}

void TSegmentPage::ShowExampleName()
{
    const std::optional<std::string> fault = PieceNameFault(NameTemplate());
    if (fault)
        FExample->setText(BuiltInSegmentTexts().BadTemplate + QString::fromStdString(*fault));
    else
        // With no segment to name, the fields the template may hold.
        FExample->setText(FList.Items.empty() ? BuiltInSegmentTexts().NameFields
                                              : QString::fromStdString(PieceName(0)));
}

void TSegmentPage::showEvent(QShowEvent* event)
{
    // The tag page's texts may have changed meanwhile.
    ShowExampleName();
    QWidget::showEvent(event);
}

void TSegmentPage::resizeEvent(QResizeEvent* event)
{
    const int more = width() - DefaultWidth;
    for (const auto& [control, left] : FRightColumn)
        control->move(left + more, control->y());
    FTable->resize(DefaultListWidth + more, height() - 2 * FTable->y());
    QWidget::resizeEvent(event);
}

void TSegmentPage::OnCurrentRowChanged(int row)
{
    if (FShowing || row < 0 || row == FList.Chosen)
        return;
    SetList(Choosing(FList, row));
}

void TSegmentPage::ChooseRow(int row)
{
    if (row < 0 || row >= static_cast<int>(FList.Items.size()))
        return;
    SetList(Choosing(FList, row));
    const TSegment& s = FList.Items[static_cast<std::size_t>(row)];
    emit Chosen(s.Start, s.End);
}

void TSegmentPage::ChooseCurrent() { ChooseRow(FTable->currentRow()); }

void TSegmentPage::EditCurrentTitle()
{
    const int row = FTable->currentRow();
    if (row < 0)
        return;
    FTable->setCurrentCell(row, TitleColumn);
    FTable->editItem(FTable->item(row, TitleColumn));
}

void TSegmentPage::OnTitleEdited(int row, int column)
{
    if (FShowing || column != TitleColumn)
        return;
    SetList(Retitled(FList, row, FTable->item(row, column)->text().toStdString()));
}

void TSegmentPage::EnableButtons()
{
    const bool loaded = FDuration > 0;
    const bool any = !FList.Items.empty();
    FAdd->setEnabled(loaded);
    FReadSheet->setEnabled(loaded);
    FSilences->setEnabled(loaded);
    FRemoveSelection->setEnabled(loaded);
    FRemove->setEnabled(loaded && FList.Chosen >= 0);
    for (QPushButton* b : {FSaveAll, FWriteSheet})
        b->setEnabled(loaded && any);
    // With no list it saves the whole file without the selection.
    FSaveJoined->setEnabled(loaded);
    FTable->setEnabled(loaded);
}
