#pragma once
#include <string>

// The named temporary files a save makes (where the file system has no unnamed ones, and
// for the files of one request that wait to be committed together) carry their writer's
// process id and stay locked (flock) while it writes, so that a later run can tell its own
// leftovers (from a save killed outright) from files still being written and from other
// programs' hidden files.

// The mkostemp pattern of a save's temporary file in folder for the output called name:
// "<folder>/.<name>.tessary-<pid>.XXXXXX".
std::string TempPattern(const std::string& folder, const std::string& name);

// Removes from folder the temporary files of saves that ended without removing them: those
// named by TempPattern, regular files of this user, whose writing process is gone and whose
// lock is free. Anything it cannot prove so is left alone; failures are silent.
void RemoveTempLeftovers(const std::string& folder);

// The one call the tool's and the window's start make for the folders they work in (and
// every save for its output's folder): RemoveTempLeftovers, once per folder in a process.
void RemoveTempLeftoversOnce(const std::string& folder);
