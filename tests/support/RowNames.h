// Names for the rows of table tests, as GoogleTest and ctest show them. A row named by its own
// words or by the text it feeds in is found again by that name in every run, on every machine;
// GoogleTest's own names are indexes, and ctest would otherwise print the row's raw memory.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace kelvar::test {

// The words of a row's description in camel case, letters and digits only: "empty file" gives
// "emptyFile", "CR LF" gives "CR_LF" where two capitals would run together, "UTF-8" gives "UTF8".
inline std::string RowName(std::string_view words)
{
    std::string name;
    bool wordStart = false;
    for (const char c : words) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) || u >= 0x80) {
            wordStart = !name.empty();
            continue;
        }
        if (wordStart && std::isupper(static_cast<unsigned char>(name.back())) && std::isupper(u))
            name += '_';
        name += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return name.empty() ? "unnamed" : name;
}

// A text a row feeds in, spelled so that each text has its own name: letters and digits as they
// stand, blanks as "_", signs, points and separators as words, any other byte as its code ("xE9").
inline std::string TextRowName(std::string_view text)
{
    if (text.empty())
        return "empty";
    std::string name;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalnum(u))
            name += c;
        else if (c == ' ')
            name += '_';
        else if (c == '-')
            name += "minus";
        else if (c == '+')
            name += "plus";
        else if (c == '.')
            name += "point";
        else if (c == ',')
            name += "comma";
        else if (c == ':')
            name += "colon";
        else if (c == '/')
            name += "slash";
        else if (c == '\\')
            name += "backslash";
        else if (c == '\t')
            name += "tab";
        else {
            char code[4];
            std::snprintf(code, sizeof code, "x%02X", u);
            name += code;
        }
    }
    return name;
}

// The name generator of a table whose rows say what they are in `what`.
struct ByWhat {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return RowName(info.param.what);
    }
};

// The name generator of a table whose rows carry their name in `name`.
struct ByName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return RowName(info.param.name);
    }
};

// The name generator of a table whose rows are told apart by the text in `text`.
struct ByText {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return TextRowName(info.param.text);
    }
};

} // namespace kelvar::test
