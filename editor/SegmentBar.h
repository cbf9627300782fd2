#pragma once
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "MarkerDrag.h"
#include "Milliseconds.h"
#include "TimelineView.h"
#include "WavePeaks.h"

class QLabel;
class TWaveform;
class TMarkerImage;
class TTimeField;
class TTrackBar;

// The segment band of the editor: the play-position track bar with its time, the start
// and end markers above it and their time fields, and the waveform behind the track bar.
// It keeps the segment's start and end (ms) and their rules: 0 <= start <= end <= length,
// a marker's place and its time follow each other; a typed time is read on Enter or when
// its field is left, and one that cannot stand is put back with the reason (TimeRefused).
//
// One timeline view (what stretch of the file is in view, on which columns) places the
// thumb, both markers and the waveform's columns; every time to pixel conversion goes
// through it. It spans the window's width, so its x coordinates are the window's.
class TSegmentBar : public QWidget {
    Q_OBJECT
public:
    explicit TSegmentBar(QWidget* parent);

    TMilliseconds StartTime() const { return FStartTime; }
    TMilliseconds EndTime() const { return FEndTime; }
    const TMarkerDrag& StartDrag() const { return FStartDrag; }
    const TMarkerDrag& EndDrag() const { return FEndDrag; }
    const TTimelineView& View() const { return FView; }

    // No file, or one being opened: the thumb off at 0, both fields and the position time
    // at zero, the markers back at the ends and off.
    void Clear();
    // A file of this length (ms) is loaded: the thumb comes on with the length as its
    // maximum, the markers come on at the ends and the end field shows the length.
    void ShowLength(TMilliseconds length);
    // The segment becomes the whole thumb range: start 0, end the thumb's maximum.
    void ResetTimes();
    // Markers to the ends of the view, coloured (enable) or grey pictures, usable or not,
    // with their captions and time fields. Times and field texts stay.
    void ResetMarkers(bool enable);

    // The play-position thumb, in ms.
    TMilliseconds Position() const;
    void SetPosition(TMilliseconds ms);
    TMilliseconds PositionMaximum() const;
    void SetPositionEnabled(bool enabled);

    // Tab order: start field, end field, the given controls, the track bar, the start and
    // end markers, then next.
    void JoinTabOrder(const QList<QWidget*>& afterFields, QWidget* next);

    // The loudness picture along the timeline, between the markers' row and the pages.
    TWaveform* Waveform() const { return FWaveform; }
    // How far one step of a marker by the keyboard goes: one frame of the loaded file.
    void SetFrameDuration(double ms);
    // Moves a marker to the left (-1) or right by a step of the size (0 one frame, 1 one
    // second, 2 ten seconds, 3 one minute), within its bounds, its field following.
    void StepMarker(bool start, int direction, int size);
    // The steps of the sizes above 0, in ms; the thumb takes them too (its smallest is 1 ms).
    static TMilliseconds StepMs(int size);
    // The thumb to a marker's time, the view paging to it when it is out of sight.
    void PositionToMarker(bool start);
    // Puts a marker at time t, within its bounds, its field following.
    void SetMarkerTime(bool start, TMilliseconds t);
    // Puts a marker at the track bar's position, within its bounds.
    void MarkerToPosition(bool start);
    // Both markers to a segment's times, within the bar.
    void SetSelection(TMilliseconds start, TMilliseconds end);
    TMilliseconds SelectionLength() const { return FEndTime - FStartTime; }
    QString SelectionLengthText() const;

    // The waveform's level pictures (see TWavePeaks); the waveform is redrawn from them.
    void ClearPeaks();
    void SetPeakLayer(TWavePeaks::TLayer layer, std::shared_ptr<const TLoudnessEnvelope> envelope,
                      TMilliseconds from, TMilliseconds to);
    // Spans of the timeline (from, to in ms) shown as strips along the waveform's foot.
    void SetSegments(std::vector<std::pair<TMilliseconds, TMilliseconds>> spans);

    // Zoom and scroll. A zoom keeps the time at column x on column x; steps above 0 zoom in
    // (each by a factor of 2), below 0 out.
    void ZoomAt(int x, int steps);
    // Zooms about the mouse when it is over the timeline, else about the thumb.
    void ZoomAboutFocus(int steps);
    void ShowWholeFile();
    // Moves the view by a share of its width (positive: later).
    void ScrollView(double widths);
    // The thumb moved by a preview: the view pages along to keep it in sight.
    void FollowPosition();
    // What is in view, in words: its first and last time and how much a column holds.
    QString ViewText() const;

signals:
    void StartChanged(TMilliseconds ms);
    void EndChanged(TMilliseconds ms);
    // The view is deeper than the fine peaks: the stretch from .. to wants decoding in
    // full into this many columns.
    void DetailWanted(TMilliseconds from, TMilliseconds to, int columns);
    // The markers came to rest after a change of the user's: a drag ended, a typed time was
    // taken, a key or a chosen segment moved them. One change, however many moves it made.
    void MarkersSettled();
    // A typed time was not taken, for this reason; its field shows the time it had.
    void TimeRefused(const QString& reason);
    // A typed time was taken (what a refusal said before no longer holds).
    void TimeTaken();
    // The user zoomed or scrolled the view (a preview paging along is not reported).
    void ViewMoved();

protected:
    // Ctrl+wheel zooms about the mouse; the wheel (or Shift+wheel) scrolls a zoomed view.
    void wheelEvent(QWheelEvent* event) override;
    // The time under the mouse, as a tooltip over the waveform and the track bar.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TWhich { Start, End };

    void OnMarkerPressed(TWhich which, Qt::MouseButton button, QPoint pos);
    void OnMarkerMoved(TWhich which, QPoint pos);
    void OnMarkerReleased(TWhich which, QPoint pos);
    void OnTimeCommitted(TWhich which);
    // A typed time, from a field or from assistive technology: read as the time fields read
    // (a bare whole number is seconds) and checked against the other marker and the length; one that cannot stand is
    // refused with the reason (TimeRefused) and changes nothing.
    bool TakeTime(TWhich which, const QString& typed);
    // The markers' times, bounds and time texts as assistive technology reads them.
    void ShowMarkerValues();
    void OnPositionChanged();

    void TimeToMarker(TWhich which, TMilliseconds t);
    // Both markers, the thumb and the waveform to the columns of their times in the view.
    void PlaceOnView();
    void RedrawWaveform();
    void SetTime(TWhich which, TMilliseconds t);
    void MoveMarkerTo(TWhich which, TMilliseconds t);
    void ShowSelection();
    TMarkerImage* Marker(TWhich which) const;
    TTimeField* Field(TWhich which) const;
    TMarkerDrag& Drag(TWhich which);

    QLabel* FStartCaption = nullptr;
    TTimeField* FStartField = nullptr;
    QLabel* FEndCaption = nullptr;
    TTimeField* FEndField = nullptr;
    QLabel* FPositionText = nullptr;
    TTrackBar* FTrackBar = nullptr;
    TMarkerImage* FStartMarker = nullptr;
    TMarkerImage* FEndMarker = nullptr;
    QLabel* FSelectionCaption = nullptr;
    QLabel* FSelectionLength = nullptr;
    TWaveform* FWaveform = nullptr;
    double FFrameMs = 0;

    TMilliseconds FStartTime = 0;
    TMilliseconds FEndTime = 0;
    TMilliseconds FLength = 0;  // of the loaded file; 0 without one
    TTimelineView FView;
    TWavePeaks FPeaks;
    TMarkerDrag FStartDrag;
    TMarkerDrag FEndDrag;
};
