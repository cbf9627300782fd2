/*
 * Plays a range of an MP3 file and shows the position until playing ends. After analysis and
 * PlayRange, a loop polls the cutter every 50 ms and redraws the position about once a second. It
 * leaves on a stop signal (exit 130), when the player reports it stopped, after 5 s without a
 * position, or past a deadline. The signal handler and the loop share only StopRequested, which
 * TStopSignals wires up for as long as it lives.
 */
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

#include "Commands.h"
#include "Mp3Cutter.h"
#include "Mpg123Player.h"
#include "SaveResult.h"
#include "TimeText.h"

namespace {

// volatile sig_atomic_t lets the handler write the flag while the polling loop reads it, with no
// other synchronisation.
volatile std::sig_atomic_t StopRequested = 0;

extern "C" void OnStopSignal(int) { StopRequested = 1; }

// Ctrl+C and a polite kill only set a flag; the loop stops the sound itself, so the audio
// device is always released properly.
class TStopSignals {
public:
    TStopSignals()
    {
        // Cleared on each construction, so a stop left over from an earlier play does not end this
        // one at once.
        StopRequested = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        // The previous handlers are saved and restored by the destructor, so the flag catches
        // signals only while this object lives.
        sigaction(SIGINT, &action, &FOldInt);
        sigaction(SIGTERM, &action, &FOldTerm);
    }
    ~TStopSignals()
    {
        sigaction(SIGINT, &FOldInt, nullptr);
        sigaction(SIGTERM, &FOldTerm, nullptr);
    }
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

private:
    struct sigaction FOldInt {}, FOldTerm {};
};

class TPositionLine {
public:
    TPositionLine(std::ostream& out, TMilliseconds end)
        : FOut(out), FEnd(MsToTimeText(end)), FTerminal(isatty(STDOUT_FILENO) == 1) {}
    void Show(TMilliseconds position)
    {
        FOut << (FTerminal ? "\r" : "") << MsToTimeText(position) << " / " << FEnd
             << (FTerminal ? "" : "\n") << std::flush;
        FShown = true;
    }
    void Finish()
    {
        if (FTerminal && FShown)
            FOut << '\n' << std::flush;
    }

private:
    std::ostream& FOut;
    std::string FEnd;
    bool FTerminal;
    bool FShown = false;
};

} // namespace

int RunPlay(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    using namespace std::chrono;
    TMp3Cutter cutter(std::make_unique<TMpg123Player>());
    try {
        cutter.AnalyseFile(args.File);
    } catch (const EMp3Error& e) {
        err << "tessary-cut: " << e.what() << '\n';
        return 1;
    }
    const TMp3Analysis& analysis = cutter.Analysis();
    if (!analysis.Valid) {
        err << "tessary-cut: " << NotAnMp3Text(args.File) << '\n';
        return 1;
    }
    const TMilliseconds start = args.Start.value_or(0);
    const TMilliseconds end = args.End.value_or(analysis.DurationMs);

    TStopSignals signals;
    if (!cutter.PlayRange(start, end)) {
        err << "tessary-cut: the player refused the range " << MsToTimeText(start) << " to "
            << MsToTimeText(end) << " (the file lasts " << MsToTimeText(analysis.DurationMs)
            << ")\n";
        cutter.StopPlaying();
        return 1;
    }
    TPositionLine line(out, end);
    // Generous bound so that a player that never reports the end cannot hang the tool.
    const auto began = steady_clock::now();
    // Example: a 10 s range may run until 40 s after the loop began.
    const auto deadline = began + milliseconds(end - start) + seconds(30);
    auto nextShow = began;
    auto lastPlaying = began;
    int status = 0;
    for (;;) {
        if (StopRequested) {
            cutter.StopPlaying();
            line.Finish();
            err << "tessary-cut: stopped\n";
            return 130;
        }
        if (cutter.IsStopped())
            break;
        const auto now = steady_clock::now();
        const TMilliseconds position = cutter.PlayPosition();
        // A negative position counts as not playing. If that lasts 5 s without IsStopped, the play
        // ends as a failure.
        if (position >= 0) {
            lastPlaying = now;
            if (now >= nextShow) {
                line.Show(position);
                // Stepping nextShow rather than resetting it to now keeps the shows on a
                // one-second beat.
                nextShow += seconds(1);
            }
        } else if (now - lastPlaying > seconds(5)) {
            err << "tessary-cut: the player stopped playing without reaching the end\n";
            status = 1;
            break;
        }
        if (now > deadline) {
            err << "tessary-cut: the player did not finish in time\n";
            status = 1;
            break;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
    cutter.StopPlaying();
    if (status == 0)
        line.Show(end);
    line.Finish();
    return status;
}
