// The fields 1..N of one line of an analysis file as views into the line, split by the one
// splitter split_fields uses too, with no copy of the line or of a field. Every number the
// record parsers read from a line goes through integer() and real().
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

// The fields of a line one after another as views into it: runs of commas are one
// separator; after the last field, one empty field and then "0" for every further one.
class field_splitter {
public:
    explicit field_splitter(std::string_view line) : line_(line) {}
    std::string_view next() {
        if (finished_) return "0";
        while (position_ < line_.size() && line_[position_] == ',') ++position_;
        if (position_ >= line_.size()) {
            finished_ = true;
            return {};
        }
        std::size_t end = line_.find(',', position_);
        if (end == std::string_view::npos) end = line_.size();
        const std::string_view field = line_.substr(position_, end - position_);
        position_ = end;
        return field;
    }

private:
    std::string_view line_;
    std::size_t position_ = 0;
    bool finished_ = false;
};

template <int N>
struct line_fields {
    std::string_view field[N + 1];
    explicit line_fields(std::string_view line) {
        field_splitter fields(line);
        for (int i = 1; i <= N; ++i) field[i] = fields.next();
    }
    std::string operator[](int i) const { return std::string(field[i]); }
    int integer(int i) const { return to_int(field[i]); }
    double real(int i) const { return to_double(field[i]); }
};
