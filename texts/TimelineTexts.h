#pragma once
#include <QString>

// The timeline's own texts: why a typed time was not taken, what a reopened file brought
// back, the names of undoable changes.
struct TTimelineTexts {
    QString UnreadableTime;     // %1 the typed text
    QString StartAfterEnd;      // %1 the end's time
    QString EndBeforeStart;     // %1 the start's time
    QString PastTheLength;      // %1 the file's length
    QString WorkRestored;       // %1 start, %2 end
    QString WorkRestoredWithSegments;  // %1 start, %2 end, %3 how many segments
    QString Undone;             // %1 the change's name
    QString Redone;             // %1 the change's name
    QString MoveStartChange;    // undo names
    QString MoveEndChange;
    QString MoveMarkersChange;
    QString SegmentListChange;
    QString TagFieldChange;
    QString ViewRange;          // status line after a zoom or scroll: %1 from, %2 to, %3 ms per pixel
    QString WholeView;          // the same when the whole file is in view: %1 its length
};

TTimelineTexts BuiltInTimelineTexts();
