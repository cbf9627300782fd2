/*
 * Runs the loudness command. It reads its own arguments, then measures each file in turn and
 * prints one JSON line per file with its ReplayGain track values. A last line holds the album
 * measures over the files that could be measured. A file that fails is reported on err and
 * skipped, which sets the status to 1, but the album line is printed all the same.
 */
#include "LoudnessCommand.h"

#include <cmath>
#include <memory>
#include <ostream>

#include "AnalyseSource.h"
#include "FileLoudness.h"
#include "Json.h"
#include "Mp3Error.h"
#include "ReplayGain.h"
#include "Usage.h"

namespace {

double Hundredths(double value)
{
    // For example, -14.236 becomes -1423.6, rounds to -1424, and gives -14.24.
    return std::round(value * 100.0) / 100.0;
}

// The measures of one file or of all: loudness and range to 0.01 LU, peaks to 0.01 dB
// and, linear, as ReplayGain writes them; null for silence.
TJsonObject& AddMeasures(TJsonObject& json, const TLoudness& loudness, const char* gainKey, const char* peakKey)
{
    // The linear peaks are rounded to six decimals instead of two.
    json.Number("integratedLufs", Hundredths(loudness.IntegratedLufs))
        .Number("loudnessRangeLu", Hundredths(loudness.RangeLu))
        .Number("truePeakDbtp", Hundredths(loudness.TruePeakDb()))
        .Number("truePeak", std::round(loudness.TruePeak * 1e6) / 1e6)
        .Number("samplePeak", std::round(loudness.SamplePeak * 1e6) / 1e6);
    // The gain is written only for audible loudness; the peak is written either way.
    if (loudness.Audible())
        json.String(gainKey, ReplayGainText(loudness.IntegratedLufs));
    else
        json.Null(gainKey);
    return json.String(peakKey, ReplayGainPeakText(loudness.TruePeak));
}

// The file measured, or nothing with err told why.
std::unique_ptr<TLoudnessMeter> Measure(const std::string& file, std::ostream& err)
{
    const std::optional<TMp3Analysis> analysis = AnalyseSource(file, err);
    if (!analysis)
        return nullptr;
    try {
        // Only EMp3Error is caught here; any other exception goes on to the caller.
        return std::make_unique<TLoudnessMeter>(MeasureFileLoudness(file, analysis->Timeline));
    } catch (const EMp3Error& e) {
        err << "tessary-cut: " << e.what() << '\n';
        return nullptr;
    }
}

} // namespace

int RunLoudness(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            out << UsageText();
            return 0;
        }
        // After "--", every argument, even "-x" or "--help", is taken as a file.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            err << "tessary-cut: unknown option \"" << arg << "\"\n\n" << UsageText();
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) {
        err << "tessary-cut: missing FILE\n\n" << UsageText();
        return 2;
    }
    std::vector<std::unique_ptr<TLoudnessMeter>> meters;
    // measured holds borrowed pointers into meters, which owns the meters and lives until the
    // album has been computed.
    std::vector<const TLoudnessMeter*> measured;
    int status = 0;
    for (const std::string& file : files) {
        // A null entry is still pushed for a failed file; only measured skips it.
        meters.push_back(Measure(file, err));
        if (!meters.back()) {
            status = 1;
            continue;
        }
        measured.push_back(meters.back().get());
        TJsonObject json;
        json.Path("file", file);
        out << AddMeasures(json, meters.back()->Result(), "replayGainTrackGain", "replayGainTrackPeak").Text()
            << '\n';
    }
    TJsonObject album;
    // files counts only the measured files; for example, it is 2 when one of three files failed.
    album.Int("files", static_cast<std::int64_t>(measured.size()));
    AddMeasures(album, AlbumLoudness(measured), "replayGainAlbumGain", "replayGainAlbumPeak");
    out << TJsonObject().Raw("album", album.Text()).Text() << '\n';
    return status;
}
