/*
 * Runs the built tessary-cut as a child process and gathers its exit code and both output streams
 * into a TToolRun, with helpers for fixture paths and byte-exact file reads and writes.
 */
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QProcess>

#include <fstream>
#include <iterator>

QJsonObject TToolRun::Json() const
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(Out)).object();
}

TToolRun RunTool(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(TESSARY_BIN "/tessary-cut"), args);
    TToolRun run;
    // If the tool never starts, the result keeps Exit at -1 and both outputs empty.
    if (!process.waitForStarted(60000)) {
        ADD_FAILURE() << "tessary-cut did not start";
        return run;
    }
    // Closing stdin gives the tool end of input, so a read from it cannot block the run.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "tessary-cut did not finish";
    }
    run.Out = process.readAllStandardOutput().toStdString();
    run.Err = process.readAllStandardError().toStdString();
    // A crash, or the kill above, reports -1 instead of an exit code.
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

std::string Fixture(const char* name)
{
    return std::string(TESSARY_FIXTURES) + "/" + name;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
