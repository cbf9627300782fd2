#include "SegmentPage.h"

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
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
enum TColumn { StartColumn, EndColumn, LengthColumn, TitleColumn, ColumnCount };

QTableWidgetItem* Cell(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(editable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                            : Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QString Time(TMilliseconds ms) { return QString::fromStdString(MsToTimeText(ms)); }
} // namespace

TSegmentPage::TSegmentPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SegmentPage"));
    const TSegmentTexts t = BuiltInSegmentTexts();

    FTable = Place(new QTableWidget(0, ColumnCount, this), "SegmentList", 6, 6, 318, 170);
    FTable->setHorizontalHeaderLabels({t.StartColumn, t.EndColumn, t.LengthColumn, t.TitleColumn});
    FTable->verticalHeader()->hide();
    FTable->verticalHeader()->setDefaultSectionSize(18);
    FTable->horizontalHeader()->setHighlightSections(false);
    FTable->horizontalHeader()->setStretchLastSection(true);
    // A time shows whole; the title takes the rest and scrolls past the edge.
    const int timeWidth = FTable->fontMetrics().horizontalAdvance(Time(0)) + 10;
    for (int column : {StartColumn, EndColumn, LengthColumn})
        FTable->setColumnWidth(column, timeWidth);
    FTable->horizontalHeader()->setMinimumSectionSize(40);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    FTable->setStyleSheet(QStringLiteral("QTableWidget { border: 1px solid %1; }").arg(SkinControlFrame.name()));
    FTable->setAccessibleName(t.ListName);

    auto button = [&](const char* name, const QString& text, int left, int top, int width) {
        return Place(new QPushButton(text, this), name, left, top, width, 22);
    };
    FAdd = button("AddSegmentButton", t.Add, 330, 6, 62);
    FRemove = button("RemoveSegmentButton", t.Remove, 396, 6, 62);
    const TKeyNames keys = BuiltInKeyNames();
    FAdd->setToolTip(HintWithKeys(t.Add, {keys.AddSegment}));
    FRemove->setToolTip(HintWithKeys(t.Remove, {keys.RemoveSegment}));
    FReadSheet = button("ReadSheetButton", t.ReadSheet, 462, 6, 62);
    FSaveAll = button("SaveAllButton", t.SaveAll, 330, 32, 94);
    FSaveJoined = button("SaveJoinedButton", t.SaveJoined, 430, 32, 94);
    FWriteSheet = button("WriteSheetButton", t.WriteSheet, 330, 58, 94);
    FSilences = button("SilencesButton", t.SplitAtSilences, 430, 58, 94);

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
    // The first segment's file as the template names it.
    FExample = PlaceLabel(this, "ExampleName", QString(), 334, 162, 190);
    SetTextColour(FExample, QColor(0x60, 0x60, 0x60));
    NameByCaption(thresholdCaption, FThreshold);
    NameByCaption(minCaption, FMinLength);
    NameByCaption(nameCaption, FTemplate);

    const QList<QWidget*> order = {FTable, FAdd, FRemove, FReadSheet, FSaveAll, FSaveJoined,
                                   FWriteSheet, FSilences, FThreshold, FMinLength, FTemplate};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Delete on the list alone: in a title being edited it deletes a character.
    auto* remove = new QShortcut(QKeySequence(Qt::Key_Delete), FTable, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &TSegmentPage::RemoveChosen);
    connect(FRemove, &QPushButton::clicked, this, &TSegmentPage::RemoveChosen);
    connect(FAdd, &QPushButton::clicked, this, &TSegmentPage::AddClicked);
    connect(FSaveAll, &QPushButton::clicked, this, &TSegmentPage::SaveAllClicked);
    connect(FSaveJoined, &QPushButton::clicked, this, &TSegmentPage::SaveJoinedClicked);
    connect(FReadSheet, &QPushButton::clicked, this, &TSegmentPage::ReadSheetClicked);
    connect(FWriteSheet, &QPushButton::clicked, this, &TSegmentPage::WriteSheetClicked);
    connect(FSilences, &QPushButton::clicked, this, &TSegmentPage::SplitAtSilencesClicked);
    connect(FTable, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row != previous)
                    OnCurrentRowChanged(row);
            });
    connect(FTable, &QTableWidget::cellChanged, this, &TSegmentPage::OnTitleEdited);
    connect(FTemplate, &QLineEdit::textChanged, this, &TSegmentPage::ShowExampleName);
    Clear();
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

std::string TSegmentPage::NameTemplate() const { return FTemplate->text().toStdString(); }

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
        const QString texts[ColumnCount] = {Time(s.Start), Time(s.End), Time(s.Length()),
                                            QString::fromStdString(s.Title)};
        // Cells are kept and their texts set: a title's cell changes under its own edit.
        for (int column = 0; column < ColumnCount; ++column) {
            if (QTableWidgetItem* item = FTable->item(row, column))
                item->setText(texts[column]);
            else
                FTable->setItem(row, column, Cell(texts[column], column == TitleColumn));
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
        FExample->setText(FList.Items.empty() ? QString() : QString::fromStdString(PieceName(0)));
}

void TSegmentPage::showEvent(QShowEvent* event)
{
    // The tag page's texts may have changed meanwhile.
    ShowExampleName();
    QWidget::showEvent(event);
}

void TSegmentPage::OnCurrentRowChanged(int row)
{
    if (FShowing || row < 0 || row == FList.Chosen)
        return;
    SetList(Choosing(FList, row));
    const TSegment& s = FList.Items[static_cast<std::size_t>(row)];
    emit Chosen(s.Start, s.End);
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
    FRemove->setEnabled(loaded && FList.Chosen >= 0);
    for (QPushButton* b : {FSaveAll, FSaveJoined, FWriteSheet})
        b->setEnabled(loaded && any);
    FTable->setEnabled(loaded);
}
