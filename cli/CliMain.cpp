#include "CliMain.h"

#include <exception>
#include <ostream>

#include "CliArgs.h"
#include "PrintableText.h"
#include "Commands.h"
#include "LoudnessCommand.h"
#include "Usage.h"

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& terminal)
{
    // Messages quote cue lines, tag texts and file names: their control characters never
    // reach the terminal as they are.
    TPrintableStream err(terminal);
    if (!args.empty() && args[0] == "loudness")
        return RunLoudness({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "chapters")
        return RunChaptersCommand(args, out, err);
    TParsedArgs parsed = ParseCliArgs(args);
    if (!parsed.Error.empty()) {
        err << "tessary-cut: " << parsed.Error << "\nsee tessary-cut --help\n";
        return 2;
    }
    try {
        switch (parsed.Args.Command) {
        case TCliCommand::Help: out << UsageText(); return 0;
        case TCliCommand::Version: out << VersionText(); return 0;
        case TCliCommand::Info: return RunInfo(parsed.Args, out, err);
        case TCliCommand::Cut: return RunCut(parsed.Args, out, err);
        case TCliCommand::Play: return RunPlay(parsed.Args, out, err);
        case TCliCommand::Split: return RunSplit(parsed.Args, out, err);
        case TCliCommand::Join: return RunJoin(parsed.Args, out, err);
        }
    } catch (const std::exception& e) {
        // Engine and player errors already name the file and the system's reason.
        err << "tessary-cut: " << e.what() << '\n';
    }
    return 1;
}
