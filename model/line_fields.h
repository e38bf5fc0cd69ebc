// The fields 1..N of one line of an analysis file as views into the line, split as
// split_fields splits (runs of commas are one separator; after the last field, one empty
// field and then "0"), with no copy of the line or of a field. Every number the record
// parsers read from a line goes through integer() and real().
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

template <int N>
struct line_fields {
    std::string_view field[N + 1];
    explicit line_fields(std::string_view line) {
        std::size_t position = 0;
        bool finished = false;
        for (int i = 1; i <= N; ++i) {
            if (finished) {
                field[i] = "0";
                continue;
            }
            while (position < line.size() && line[position] == ',') ++position;
            if (position >= line.size()) {
                field[i] = std::string_view();
                finished = true;
                continue;
            }
            std::size_t end = line.find(',', position);
            if (end == std::string_view::npos) end = line.size();
            field[i] = line.substr(position, end - position);
            position = end;
        }
    }
    std::string operator[](int i) const { return std::string(field[i]); }
    int integer(int i) const { return to_int(field[i]); }
    double real(int i) const { return to_double(field[i]); }
};
