/*
 * Builds and runs the segment band. The constructor places each child at fixed window coordinates,
 * connects each marker's and field's signals to handlers that take the marker as an argument, and
 * starts with the no-file state. Marker moves go through TimeToMarker, which places the marker by
 * the shared timeline view and then calls SetTime. SetTime updates the selection length, the
 * waveform's selection and the accessibility values, and emits StartChanged or EndChanged only
 * when the time really changes. Changes made by the user also emit MarkersSettled, once per
 * action.
 */
#include "SegmentBar.h"

#include <QLabel>

#include "BuiltInTexts.h"
#include "EditorColours.h"
#include "EditorFonts.h"
#include "EditorPictures.h"
#include "MarkerImage.h"
#include "MarkerLoader.h"
#include "Placing.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TrackBar.h"
#include "Waveform.h"

#include <algorithm>
#include <cmath>

namespace {

QString TimeText(TMilliseconds ms) { return QString::fromStdString(MsToTimeText(ms)); }
}

TSegmentBar::TSegmentBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SegmentBar"));
    // Down to the pages' top edge: the waveform lies below the track bar.
    setGeometry(0, BandTop, DefaultWidth, DefaultHeight);
    const TEditorTexts t = BuiltInEditorTexts();

    // Each y has BandTop subtracted: the numbers are the window's coordinates, and the band itself
    // starts BandTop below the window's top.
    FStartCaption = PlaceLabel(this, "StartTimeCaption", t.StartCaption, 240, 120 - BandTop, 43, Qt::AlignRight);
    SetTextColour(FStartCaption, StartGreen);
    FStartField = Place(new TTimeField(this), "StartTimeEdit", 288, 116 - BandTop, 96, 21);
    FStartField->setStyleSheet(EditFrameStyle(StartGreen, StartGreen));
    FEndCaption = PlaceLabel(this, "EndTimeCaption", t.EndCaption, 246, 144 - BandTop, 37, Qt::AlignRight);
    SetTextColour(FEndCaption, EndRed);
    FEndField = Place(new TTimeField(this), "EndTimeEdit", 288, 140 - BandTop, 96, 21);
    FEndField->setStyleSheet(EditFrameStyle(EndRed, EndRed));
    // The time fields keep the layout's font.
    for (TTimeField* field : {FStartField, FEndField})
        field->setFont(LayoutFont());

    FPositionText = PlaceLabel(this, "PositionTime", t.ZeroTime, 33, PositionTop, 92, Qt::AlignRight);
    // The view maps time onto columns from the thumb's centre at the bar's left end to its centre
    // at the right end, so a time's column is where the thumb's middle lies. Its length is 1 until
    // a file is loaded.
    FView = TTimelineView(BarLeft + ThumbHalf, BarLeft + BarWidth - ThumbHalf, 1);
    FTrackBar = Place(new TTrackBar(this), "PositionBar", BarLeft, BarTop, BarWidth, 20);
    FTrackBar->SetView(&FView);
    // Page steps of the track bar: 10 s and 1 min, from StepMs sizes 2 and 3.
    FTrackBar->SetLargeSteps(static_cast<int>(StepMs(2)), static_cast<int>(StepMs(3)));
    FTrackBar->SetThumbPictures(DrawTrackBarThumbs());
    FTrackBar->SetFrameColour(SkinControlFrame);

    // The markers lie over the track bar's upper edge, so they come after it.
    FStartMarker = Place(new TMarkerImage(this), "StartMarker", 129, 173 - BandTop, 16, 16);
    FStartMarker->setToolTip(t.StartMarkerHint);
    FEndMarker = Place(new TMarkerImage(this), "EndMarker", 560, 173 - BandTop, 16, 16);
    FEndMarker->setToolTip(t.EndMarkerHint);
    FStartMarker->setAccessibleName(t.StartMarkerName);
    FEndMarker->setAccessibleName(t.EndMarkerName);
    FTrackBar->setAccessibleName(t.PositionName);
    NameByCaption(FStartCaption, FStartField);
    NameByCaption(FEndCaption, FEndField);

    // The selection's length, left of the captions: caption in the start row, time below.
    FSelectionCaption = PlaceLabel(this, "SelectionLengthCaption", t.SelectionLengthCaption, 140, 120 - BandTop,
                                   95, Qt::AlignRight);
    FSelectionLength = PlaceLabel(this, "SelectionLength", t.ZeroTime, 140, 144 - BandTop, 95, Qt::AlignRight);
    FSelectionLength->setFont(LayoutFont());
    NameByCaption(FSelectionCaption, FSelectionLength);

    // The waveform spans the view's columns, behind the track bar from the markers' row down
    // to the pages, its middle line on the track bar's groove.
    FWaveform = Place(new TWaveform(this), "Waveform", FView.FirstPixel(), 174 - BandTop, FView.Columns(), WaveHeight);
    FWaveform->SetView(&FView);
    // Lowered so the waveform stays behind the track bar and the markers.
    FWaveform->lower();
    FWaveform->setAccessibleName(t.WaveformName);
    QPalette colours = FWaveform->palette();
    colours.setColor(QPalette::Mid, QColor(160, 190, 215));
    colours.setColor(QPalette::Highlight, SkinControlFrame);
    colours.setColor(QPalette::Dark, QColor(120, 150, 90));
    FWaveform->setPalette(colours);
    // Mouse tracking sends mouse moves even with no button held, so the event filter sees the
    // mouse over both widgets.
    for (QWidget* w : {static_cast<QWidget*>(FWaveform), static_cast<QWidget*>(FTrackBar)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    // The No file state: markers, captions, fields and thumb start off.
    for (QWidget* w : {static_cast<QWidget*>(FStartMarker), static_cast<QWidget*>(FEndMarker),
                       static_cast<QWidget*>(FStartCaption), static_cast<QWidget*>(FEndCaption),
                       static_cast<QWidget*>(FStartField), static_cast<QWidget*>(FEndField),
                       static_cast<QWidget*>(FTrackBar)})
        w->setEnabled(false);

    // Each lambda captures which, so one set of handlers serves both markers.
    for (TWhich which : {TWhich::Start, TWhich::End}) {
        TMarkerImage* marker = Marker(which);
        connect(marker, &TMarkerImage::MouseDown, this,
                [this, which](Qt::MouseButton b, QPoint p) { OnMarkerPressed(which, b, p); });
        connect(marker, &TMarkerImage::MouseMove, this, [this, which](QPoint p) { OnMarkerMoved(which, p); });
        connect(marker, &TMarkerImage::MouseUp, this,
                [this, which](Qt::MouseButton, QPoint p) { OnMarkerReleased(which, p); });
        connect(Field(which), &TTimeField::Committed, this, [this, which] { OnTimeCommitted(which); });
        connect(marker, &TMarkerImage::ValueTextWanted, this, [this, which](const QString& text) { TakeTime(which, text); });
        connect(marker, &TMarkerImage::ValueWanted, this, [this, which](qint64 ms) { MoveMarkerTo(which, ms); });
        connect(marker, &TMarkerImage::Step, this,
                [this, which](int direction, int size) { StepMarker(which == TWhich::Start, direction, size); });
    }
    connect(FTrackBar, &QAbstractSlider::valueChanged, this, &TSegmentBar::OnPositionChanged);
}

TMarkerImage* TSegmentBar::Marker(TWhich which) const
{
    return which == TWhich::Start ? FStartMarker : FEndMarker;
}

TTimeField* TSegmentBar::Field(TWhich which) const { return which == TWhich::Start ? FStartField : FEndField; }

TMarkerDrag& TSegmentBar::Drag(TWhich which) { return which == TWhich::Start ? FStartDrag : FEndDrag; }

// setTabOrder is applied pair by pair, each widget placed after the one before it, so the order of
// the list is the tab order.
void TSegmentBar::JoinTabOrder(const QList<QWidget*>& afterFields, QWidget* next)
{
    QList<QWidget*> order = {FStartField, FEndField};
    order += afterFields;
    order += {FTrackBar, FStartMarker, FEndMarker, next};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// An unchanged time returns at once: no redraw and no signal, so repeated moves to the same time
// are silent.
void TSegmentBar::SetTime(TWhich which, TMilliseconds t)
{
    TMilliseconds& time = which == TWhich::Start ? FStartTime : FEndTime;
    if (time == t)
        return;
    time = t;
    ShowSelection();
    if (which == TWhich::Start)
        emit StartChanged(t);
    else
        emit EndChanged(t);
}

// FStartTime and FEndTime keep their values; only what is shown returns to zero, and the markers
// are greyed out.
void TSegmentBar::Clear()
{
    FLength = 0;
    FView.SetLength(1);
    FTrackBar->setEnabled(false);
    FTrackBar->setValue(0);
    const QString zero = BuiltInEditorTexts().ZeroTime;
    FStartField->SetTextQuietly(zero);
    FEndField->SetTextQuietly(zero);
    FPositionText->setText(zero);
    ResetMarkers(false);
}

void TSegmentBar::ShowLength(TMilliseconds length)
{
    FLength = length;
    FTrackBar->setEnabled(true);
    // The track bar's maximum stays above its minimum 0, so a file without a length gets 1.
    FTrackBar->setMaximum(std::max<std::int32_t>(1, static_cast<std::int32_t>(length)));
    // The view and the thumb share one maximum; for example, a 0 ms file gives both 1.
    FView.SetLength(FTrackBar->maximum());
    FPositionText->setText(QStringLiteral("00:00:00.000"));
    FEndField->SetTextQuietly(TimeText(FTrackBar->maximum()));
    // Only the end time is set to the maximum here; the start time keeps whatever value it had.
    ResetMarkers(true);
    SetTime(TWhich::End, FTrackBar->maximum());
    ShowSelection();
}

void TSegmentBar::ResetTimes()
{
    SetTime(TWhich::Start, 0);
    SetTime(TWhich::End, FTrackBar->maximum());
}

void TSegmentBar::ResetMarkers(bool enable)
{
    // Clearing the drags ends any drag in progress, so a later mouse move or release does nothing.
    FStartDrag = {};
    FEndDrag = {};
    FStartMarker->move(MarkerLeft(FView, 0), FStartMarker->y());
    FEndMarker->move(MarkerLeft(FView, FView.Length()), FEndMarker->y());

    FMarkerPictures[0] = LoadMarkerPicture(TMarkerKind::Start, enable);
    FMarkerPictures[1] = LoadMarkerPicture(TMarkerKind::End, enable);
    ShowMarkerPictures();

    for (QWidget* w : {static_cast<QWidget*>(FStartMarker), static_cast<QWidget*>(FEndMarker),
                       static_cast<QWidget*>(FStartCaption), static_cast<QWidget*>(FEndCaption),
                       static_cast<QWidget*>(FStartField), static_cast<QWidget*>(FEndField)})
        w->setEnabled(enable);
}

TMilliseconds TSegmentBar::Position() const { return FTrackBar->value(); }

void TSegmentBar::SetPosition(TMilliseconds ms) { FTrackBar->setValue(static_cast<std::int32_t>(ms)); }

TMilliseconds TSegmentBar::PositionMaximum() const { return FTrackBar->maximum(); }

void TSegmentBar::SetPositionEnabled(bool enabled) { FTrackBar->setEnabled(enabled); }

// A disabled marker, as when no file is open, takes no time: neither its place nor its time
// changes.
void TSegmentBar::TimeToMarker(TWhich which, TMilliseconds t)
{
    TMarkerImage* marker = Marker(which);
    if (!marker->isEnabled())
        return;
    marker->move(MarkerLeft(FView, t), marker->y());
    SetTime(which, t);
}

void TSegmentBar::PlaceOnView()
{
    for (TWhich which : {TWhich::Start, TWhich::End})
        Marker(which)->move(MarkerLeft(FView, which == TWhich::Start ? FStartTime : FEndTime), Marker(which)->y());
    ShowMarkerPictures();
    FTrackBar->update();
    RedrawWaveform();
}

void TSegmentBar::OnMarkerPressed(TWhich which, Qt::MouseButton button, QPoint pos)
{
    TMarkerImage* marker = Marker(which);
    if (!marker->isEnabled() || button != Qt::LeftButton)
        return;
    TMarkerDrag& d = Drag(which);
    // Grip is the offset of the press from the marker's tip column, in band coordinates;
    // DraggedTime receives it with the mouse's x.
    d.Grip = marker->mapTo(this, pos).x() - (marker->x() + MarkerTipColumn);
    d.Dragging = true;
    marker->raise();
}

void TSegmentBar::OnMarkerMoved(TWhich which, QPoint pos)
{
    TMarkerImage* marker = Marker(which);
    TMarkerDrag& d = Drag(which);
    if (!marker->isEnabled() || !d.Dragging)
        return;
    const bool start = which == TWhich::Start;
    // The other marker is the bound: the start moves within 0..end, the end within start..length.
    const TMilliseconds t = DraggedTime(FView, d, marker->mapTo(this, pos).x(), start ? 0 : FStartTime,
                                        start ? FEndTime : FLength);
    Field(which)->SetTextQuietly(TimeText(t));
    TimeToMarker(which, t);
}

void TSegmentBar::OnMarkerReleased(TWhich which, QPoint pos)
{
    // Read before the final move: a release with no drag in progress, such as a press with another
    // button, emits nothing.
    const bool dragged = Drag(which).Dragging;
    OnMarkerMoved(which, pos);
    Drag(which).Dragging = false;
    if (dragged)
        emit MarkersSettled();
}

void TSegmentBar::ShowSelection()
{
    FSelectionLength->setText(SelectionLengthText());
    FWaveform->SetSelection(FStartTime, FEndTime);
    ShowMarkerValues();
}

// A negative length is shown as zero.
QString TSegmentBar::SelectionLengthText() const { return TimeText(std::max<TMilliseconds>(0, SelectionLength())); }

void TSegmentBar::SetFrameDuration(double ms) { FFrameMs = ms; }

void TSegmentBar::MoveMarkerTo(TWhich which, TMilliseconds t)
{
    if (!Marker(which)->isEnabled())
        return;
    const bool start = which == TWhich::Start;
    // Clamped by the other marker's time. For example, the start asked for 7000 while the end is
    // at 5000 goes to 5000.
    t = std::clamp(t, start ? TMilliseconds{0} : FStartTime, start ? FEndTime : FLength);
    Field(which)->SetTextQuietly(TimeText(t));
    TimeToMarker(which, t);
}

void TSegmentBar::StepMarker(bool start, int direction, int size)
{
    const TWhich which = start ? TWhich::Start : TWhich::End;
    const TMilliseconds now = start ? FStartTime : FEndTime;
    // Sizes 1 to 3 step by 1 s, 10 s and 1 min. Size 0 steps by 1 ms, which is replaced below by a
    // frame step when the frame length is known.
    TMilliseconds target = now + direction * StepMs(size);
    if (size == 0 && FFrameMs > 0) {
        // The neighbouring frame boundary, where a cut can fall.
        auto boundary = [&](std::int64_t k) { return static_cast<TMilliseconds>(std::llround(k * FFrameMs)); };
        // For example, with 26.122 ms frames and the marker at 100, k starts at 3, whose boundary
        // is 78. To the right, 78 <= 100 moves k to 4, and llround(104.488) gives 104. To the
        // left, 78 is already below 100, so the target is 78. The left loop stops at k 0, so the
        // target is never below 0.
        std::int64_t k = static_cast<std::int64_t>(std::floor(now / FFrameMs));
        if (direction > 0) {
            while (boundary(k) <= now)
                ++k;
        } else {
            while (k > 0 && boundary(k) >= now)
                --k;
        }
        target = boundary(k);
    }
    MoveMarkerTo(which, target);
    // Emitted even when the clamp leaves the marker where it was.
    emit MarkersSettled();
}

TMilliseconds TSegmentBar::StepMs(int size)
{
    constexpr TMilliseconds Steps[] = {1, 1000, 10000, 60000};
    // A size outside 0..3 is clamped; for example, 5 steps by a minute.
    return Steps[std::clamp(size, 0, 3)];
}

void TSegmentBar::PositionToMarker(bool start)
{
    SetPosition(start ? FStartTime : FEndTime);
    // Reveal reports whether the view moved; only then are the markers, the thumb and the waveform
    // placed again.
    if (FView.Reveal(Position()))
        PlaceOnView();
}

void TSegmentBar::MarkerToPosition(bool start) { SetMarkerTime(start, Position()); }

void TSegmentBar::SetMarkerTime(bool start, TMilliseconds t)
{
    MoveMarkerTo(start ? TWhich::Start : TWhich::End, t);
    emit MarkersSettled();
}

void TSegmentBar::SetSelection(TMilliseconds start, TMilliseconds end)
{
    // Each marker is clamped by the other: the one that moves away from it goes first.
    if (start > FEndTime) {
        // For example, with the markers at 0..1000 and a segment of 2000..3000, moving the start
        // first would clamp it to 1000, so the end goes to 3000 first.
        MoveMarkerTo(TWhich::End, end);
        MoveMarkerTo(TWhich::Start, start);
    } else {
        MoveMarkerTo(TWhich::Start, start);
        MoveMarkerTo(TWhich::End, end);
    }
    // One signal for both moves.
    emit MarkersSettled();
}

// The position label follows every change of the thumb's value, whether it comes from the user or
// from SetPosition.
void TSegmentBar::OnPositionChanged() { FPositionText->setText(TimeText(FTrackBar->value())); }
