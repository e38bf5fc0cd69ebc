// The rows of the document's 1-based tables. Each table is a vector whose element 0 is
// unused, with its count kept beside it under the name the files give it (m_member and
// m_member_count). The two can truly differ: a count is read before its rows, and a load
// or a side file cut short leaves fewer rows than counted. Loops and index checks go by
// the rows both counted and held.
#pragma once

#include <algorithm>
#include <vector>

// Rows 1..rows_held of a 1-based table: the count, but never more than the table holds
// and never below 0.
template <class T>
int rows_held(const std::vector<T>& table, int count) {
    return std::clamp(count, 0, std::max(0, static_cast<int>(table.size()) - 1));
}

// The indices 1..n of the rows both counted and held, for a range-for.
class row_indices {
public:
    explicit row_indices(int last) : m_last(last) {}
    struct iterator {
        int index;
        int operator*() const { return index; }
        iterator& operator++() {
            ++index;
            return *this;
        }
        bool operator!=(const iterator& other) const { return index != other.index; }
    };
    iterator begin() const { return {1}; }
    iterator end() const { return {m_last + 1}; }

private:
    int m_last;
};

template <class T>
row_indices held_rows(const std::vector<T>& table, int count) {
    return row_indices(rows_held(table, count));
}

// Whether a vector has an element `index` (0-based: the load-case tables, the membership
// flags).
template <class T>
bool in_range(const std::vector<T>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size());
}

// Whether row `index` is both counted and held.
template <class T>
bool row_held(const std::vector<T>& table, int count, int index) {
    return index >= 1 && index <= rows_held(table, count);
}
