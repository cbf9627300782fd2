#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The text as a JSON string literal, quotes included. Quotes, backslashes and control
// characters are escaped; bytes that are not valid UTF-8 (a file name can hold any)
// become U+FFFD, so the output is always valid UTF-8.
std::string JsonString(std::string_view text);

// Writes one JSON object on one line: {"key": value, ...}.
class TJsonObject {
public:
    TJsonObject& String(std::string_view key, std::string_view value);
    // A file name under key as String writes it; when it is not UTF-8 (file names are
    // bytes), key + "Bytes" follows with every byte of it: %XX for each byte other than
    // ASCII letters, digits, "-._~" and "/".
    TJsonObject& Path(std::string_view key, std::string_view path);
    TJsonObject& Int(std::string_view key, std::int64_t value);
    TJsonObject& Number(std::string_view key, double value);
    TJsonObject& Bool(std::string_view key, bool value);
    TJsonObject& Null(std::string_view key);
    // value is already JSON (a nested object).
    TJsonObject& Raw(std::string_view key, std::string_view json);
    std::string Text() const { return FText + "}"; }

private:
    TJsonObject& Key(std::string_view key);
    std::string FText = "{";
};
