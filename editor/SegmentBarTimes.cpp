// The segment bar's typed times: from the time fields and from assistive technology, which
// sees the markers as sliders whose value is their time text.
#include "SegmentBar.h"

#include <optional>

#include "MarkerImage.h"
#include "TimeArg.h"
#include "TimeField.h"
#include "TimeText.h"
#include "TimelineTexts.h"

namespace {
QString TimeText(TMilliseconds ms) { return QString::fromStdString(MsToTimeText(ms)); }
}

void TSegmentBar::OnTimeCommitted(TWhich which)
{
    TTimeField* field = Field(which);
    if (!TakeTime(which, field->text()))
        field->Revert();
}

bool TSegmentBar::TakeTime(TWhich which, const QString& text)
{
    if (!Marker(which)->isEnabled())
        return false;
    const bool start = which == TWhich::Start;
    const QString typed = text.trimmed();
    const std::optional<TMilliseconds> read = ParseTimeArg(typed.toStdString(), TBareNumber::Seconds);
    const TTimelineTexts texts = BuiltInTimelineTexts();
    QString refusal;
    if (!read)
        refusal = texts.UnreadableTime.arg(typed);
    else if (start && *read > FEndTime)
        refusal = texts.StartAfterEnd.arg(TimeText(FEndTime));
    else if (!start && *read < FStartTime)
        refusal = texts.EndBeforeStart.arg(TimeText(FStartTime));
    else if (*read > FLength)
        refusal = texts.PastTheLength.arg(TimeText(FLength));
    if (!refusal.isEmpty()) {
        emit TimeRefused(refusal);
        return false;
    }
    Field(which)->SetTextQuietly(TimeText(*read));
    TimeToMarker(which, *read);
    emit TimeTaken();
    emit MarkersSettled();
    return true;
}

void TSegmentBar::ShowMarkerValues()
{
    FStartMarker->SetValue(FStartTime, 0, FEndTime, TimeText(FStartTime));
    FEndMarker->SetValue(FEndTime, FStartTime, FLength, TimeText(FEndTime));
}
