#pragma once
#include <QJsonObject>
#include <QStringList>

#include <string>

#include "ScratchDir.h"

// What one run of the built tessary-cut gave.
struct TToolRun {
    int Exit = -1;
    std::string Out, Err;
    // Out as a JSON object (empty when it is none).
    QJsonObject Json() const;
};

TToolRun RunTool(const QStringList& args);

std::string Fixture(const char* name);
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
