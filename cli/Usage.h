/*
 * Declares two functions, each returning a text as a std::string.
 */
#pragma once
#include <string>

std::string UsageText();
std::string VersionText();
