// The two segment markers, their time fields and the play-position track bar.
#include "UnitMP3Editor.h"

#include <QLabel>

#include "MarkerImage.h"
#include "MarkerLoader.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TrackBar.h"
#include "Mp3Cutter.h"

namespace {
// The smallest pixel gap kept between the two markers' left edges: each move of one marker sets
// the other's limit this many pixels away.
constexpr int MarkerGap = 7;

QString TimeText(std::int64_t ms) { return QString::fromStdString(MsToTimeText(ms)); }
}

TMarkerImage* TFrmMP3Editor::MarkerImage(TMarkerWhich which) const
{
    return which == TMarkerWhich::Start ? ImageStart : ImageEnd;
}

TMarkerDrag& TFrmMP3Editor::Drag(TMarkerWhich which)
{
    return which == TMarkerWhich::Start ? FStartDrag : FEndDrag;
}

// Puts both markers at their resting places, worked out from the track bar's left edge and width,
// replacing any drag limits set earlier. It then reloads their pictures in the enabled or disabled
// look.
void TFrmMP3Editor::ResetMarkers(bool enable)
{
    const int barLeft = TrackBarPos->x();
    const int barWidth = TrackBarPos->width();
    FStartDrag = StartMarkerAtRest(barLeft, barWidth, this);
    FEndDrag = EndMarkerAtRest(barLeft, barWidth, this);
    ImageStart->move(FStartDrag.CurLeft, ImageStart->y());
    ImageEnd->move(FEndDrag.CurLeft, ImageEnd->y());

    ImageStart->SetPicture(LoadMarkerPicture(TMarkerKind::Start, enable));
    ImageEnd->SetPicture(LoadMarkerPicture(TMarkerKind::End, enable));

    // The markers, their captions and their time fields are switched together; the other methods
    // test the marker's isEnabled to decide whether to act.
    for (QWidget* w : {static_cast<QWidget*>(ImageStart), static_cast<QWidget*>(ImageEnd),
                       static_cast<QWidget*>(LabelStart), static_cast<QWidget*>(LabelEnd),
                       static_cast<QWidget*>(RzMaskEdit1), static_cast<QWidget*>(RzMaskEdit2)})
        w->setEnabled(enable);
}

void TFrmMP3Editor::MarkerToTime(TMarkerWhich which)
{
    if (!MarkerImage(which)->isEnabled())
        return;
    // The marker's left edge is turned into a time on the track bar's range, and that marker's
    // field then shows it.
    const std::int64_t t = MarkerLeftToTime(Drag(which), TrackBarPos->maximum());
    if (which == TMarkerWhich::Start) {
        FStartTime = t;
        RzMaskEdit1->SetTextMarked(TimeText(t));
    } else {
        FEndTime = t;
        RzMaskEdit2->SetTextMarked(TimeText(t));
    }
}

void TFrmMP3Editor::TimeToMarker(TMarkerWhich which, std::int64_t t)
{
    TMarkerImage* image = MarkerImage(which);
    if (!image->isEnabled())
        return;
    TMarkerDrag& d = Drag(which);
    // The end is placed against the file's duration. For example, a start moved to left 100 sets
    // the end marker's MinLeft to 107.
    const int left = TimeToMarkerLeft(d, t, FMp3->Analysis().DurationMs);
    d.CurLeft = left;
    image->move(left, image->y());
    if (which == TMarkerWhich::Start) {
        FStartTime = t;
        FEndDrag.MinLeft = left + MarkerGap;
    } else {
        FEndTime = t;
        FStartDrag.MaxLeft = left - MarkerGap;
    }
}

void TFrmMP3Editor::MarkerMouseDown(TMarkerWhich which, Qt::MouseButton button, QPoint pos)
{
    TMarkerImage* image = MarkerImage(which);
    if (!image->isEnabled() || button != Qt::LeftButton)
        return;
    TMarkerDrag& d = Drag(which);
    // The press point is kept in the reference control's coordinates, the same coordinates each
    // later move is measured in.
    d.LastPoint = d.RefControl->mapFromGlobal(image->mapToGlobal(pos));
    d.Dragging = true;
    // The marker is raised so that the dragged one draws above the other where they meet.
    image->raise();
}

void TFrmMP3Editor::MarkerMouseMove(TMarkerWhich which, QPoint pos)
{
    TMarkerImage* image = MarkerImage(which);
    TMarkerDrag& d = Drag(which);
    if (!image->isEnabled() || !d.Dragging)
        return;
    const QPoint p = d.RefControl->mapFromGlobal(image->mapToGlobal(pos));
    // DragTargetLeft gives the new left edge for the mouse's x, within the drag's limits.
    const int left = DragTargetLeft(d, image->x(), p.x());
    // A mouse that ran past a limit has to come back to the marker before it moves again.
    if (left == image->x())
        return;
    image->move(left, image->y());
    // LastPoint advances only when the marker has actually moved.
    d.LastPoint = p;
    d.CurLeft = left;
    // Moving one marker narrows the other's room, so the two keep at least MarkerGap between them.
    if (which == TMarkerWhich::Start)
        FEndDrag.MinLeft = left + MarkerGap;
    else
        FStartDrag.MaxLeft = left - MarkerGap;
    MarkerToTime(which);
}

void TFrmMP3Editor::MarkerMouseUp(TMarkerWhich which, QPoint pos)
{
    // A release at a new point counts as one last move, and then the drag ends.
    MarkerMouseMove(which, pos);
    Drag(which).Dragging = false;
}

void TFrmMP3Editor::ImageStartMouseDown(Qt::MouseButton button, QPoint pos)
{
    MarkerMouseDown(TMarkerWhich::Start, button, pos);
}
void TFrmMP3Editor::ImageStartMouseMove(QPoint pos) { MarkerMouseMove(TMarkerWhich::Start, pos); }
void TFrmMP3Editor::ImageStartMouseUp(Qt::MouseButton, QPoint pos) { MarkerMouseUp(TMarkerWhich::Start, pos); }
void TFrmMP3Editor::ImageEndMouseDown(Qt::MouseButton button, QPoint pos)
{
    MarkerMouseDown(TMarkerWhich::End, button, pos);
}
void TFrmMP3Editor::ImageEndMouseMove(QPoint pos) { MarkerMouseMove(TMarkerWhich::End, pos); }
void TFrmMP3Editor::ImageEndMouseUp(Qt::MouseButton, QPoint pos) { MarkerMouseUp(TMarkerWhich::End, pos); }

void TFrmMP3Editor::RzMaskEdit1Change(TTimeField* sender)
{
    if (sender->Tag != 0)
        return;
    const bool start = sender == RzMaskEdit1;
    // The start field is bounded by 0 and the end time, and the end field by the start time and
    // the duration. For example, with the start at 10000 ms, an end typed as 5000 ms becomes 10000
    // ms.
    const std::int64_t low = start ? 0 : FStartTime;
    const std::int64_t high = start ? FEndTime : FMp3->Analysis().DurationMs;
    std::int64_t t = TimeTextToMs(NormalizeTimeText(sender->FieldText().toStdString()));
    if (t < low)
        t = low;
    else if (t > high)
        t = high;
    const QString cleaned = TimeText(t);
    // The field is rewritten only when normalizing or clamping changed the text, so text already
    // in form keeps the caret untouched.
    if (cleaned != sender->FieldText())
        sender->RewriteKeepingCaret(cleaned);
    // The marker then follows the clamped time and updates the other marker's limit.
    TimeToMarker(start ? TMarkerWhich::Start : TMarkerWhich::End, t);
}

// The position label shows the track bar's value as a time text.
void TFrmMP3Editor::TrackBarPosChange() { Label1->setText(TimeText(TrackBarPos->value())); }
