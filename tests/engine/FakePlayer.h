/*
 * Stands in for a media player in engine tests. Each call appends its name to a TState that the
 * test owns and updates that state's flags; position calls also append their argument. Play
 * reaches Playing only after a successful Open with RefusePlay unset, while Stop and Close always
 * return to Stopped.
 */
#pragma once
#include <string>
#include <vector>

#include "MediaPlayer.h"
#include "Mp3Error.h"

// A media player that records the calls it gets and plays nothing.
class TFakePlayer : public TMediaPlayer {
public:
    // Owned by the test, so the failure flags can be set before use and Calls and the fields read
    // afterwards.
    struct TState {
        std::vector<std::string> Calls;
        std::string FileName;
        bool FailOpen = false;
        bool RefusePlay = false;
        bool IsOpen = false;
        TPlayerMode Mode = TPlayerMode::Stopped;
        TMilliseconds Position = 0;
        TMilliseconds EndPos = 0;
    };

    // Keeps only a reference, so the state must outlive the player.
    explicit TFakePlayer(TState& state) : S(state) {}

    void SetFileName(const std::string& fileName) override
    {
        S.Calls.push_back("SetFileName");
        S.FileName = fileName;
    }
    void Open() override
    {
        S.Calls.push_back("Open");
        // The call is logged before the throw, so a failed Open still shows in Calls and leaves
        // IsOpen false.
        if (S.FailOpen)
            throw EMp3Error("Fake player: cannot open " + S.FileName);
        S.IsOpen = true;
    }
    void SetPosition(TMilliseconds ms) override
    {
        S.Calls.push_back("SetPosition " + std::to_string(ms));
        S.Position = ms;
    }
    void SetEndPos(TMilliseconds ms) override
    {
        S.Calls.push_back("SetEndPos " + std::to_string(ms));
        S.EndPos = ms;
    }
    void Play() override
    {
        S.Calls.push_back("Play");
        if (S.IsOpen && !S.RefusePlay)
            S.Mode = TPlayerMode::Playing;
    }
    TPlayerMode Mode() override { return S.Mode; }
    TMilliseconds Position() override { return S.Position; }
    void Stop() override
    {
        S.Calls.push_back("Stop");
        S.Mode = TPlayerMode::Stopped;
    }
    void Close() override
    {
        S.Calls.push_back("Close");
        S.IsOpen = false;
        S.Mode = TPlayerMode::Stopped;
    }

private:
    TState& S;
};
