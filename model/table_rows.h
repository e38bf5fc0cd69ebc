// The document's 1-based tables. A table holds its rows (element 0 unused, so row i reads
// as the files number it) and its count, under the name the files give the table
// (m_member, counted by m_member.count()). The two can truly differ, and the type keeps
// them apart: a count is read before its rows, a counting pass may leave it at -1, rows
// are freed with the count kept, and a load or a side file cut short leaves fewer rows
// than counted. Loops and index checks go by the rows both counted and held.
#pragma once

#include <algorithm>
#include <vector>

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
class one_based_table {
public:
    // ---- the count ----------------------------------------------------------------------
    // The count as the file, the loader or the editor gives it; never checked against the
    // rows held.
    int count() const { return m_count; }
    void set_count(int count) { m_count = count; }

    // ---- the rows -----------------------------------------------------------------------
    // Rows held, counted or not (0 when not even element 0 is).
    int held() const { return std::max(0, static_cast<int>(m_rows.size()) - 1); }
    // Rows both counted and held: the count, but never more than held and never below 0.
    int rows() const { return std::clamp(m_count, 0, held()); }
    // Whether row `index` is both counted and held.
    bool valid(int index) const { return index >= 1 && index <= rows(); }
    // Whether row `index` is held, the count aside (a check before reaching into a row).
    bool holds(int index) const { return index >= 1 && index <= held(); }
    // Rows 1..rows(), for a range-for over the indices.
    row_indices indices() const { return row_indices(rows()); }

    // Element access; element 0 is the unused one.
    T& operator[](int index) { return m_rows[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return m_rows[static_cast<std::size_t>(index)]; }

    // Every element held, element 0 and rows past the count included (for resetting them all).
    std::vector<T>& entries() { return m_rows; }
    const std::vector<T>& entries() const { return m_rows; }

    // ---- filling (the count changes only through set_count) ------------------------------
    // Element 0 and rows 1..n, all `row` (nothing at all when n < 0).
    void hold(int n, const T& row = T()) {
        m_rows.assign(static_cast<std::size_t>(std::max(n + 1, 0)), row);
    }
    // Element 0 and rows 1..n, keeping the rows already held up to n.
    void resize_held(int n) { m_rows.resize(static_cast<std::size_t>(std::max(n + 1, 0))); }
    // One more row held (the first call holds element 0).
    void push_back(const T& row) { m_rows.push_back(row); }
    // Frees every row, element 0 included; the count stays.
    void free_rows() { std::vector<T>().swap(m_rows); }

private:
    std::vector<T> m_rows;
    int m_count = 0;
};

// Whether a vector has an element `index` (0-based: the load-case tables, the membership
// flags).
template <class T, class A>
bool in_range(const std::vector<T, A>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size());
}

// For a vector whose count is kept elsewhere (the load-case names by m_case_count, the
// reactions of a load case by its group's support count, the print rows by their shared
// count, the membership flags): rows 1..rows_held, the count, but never more than the
// vector holds and never below 0.
template <class T, class A>
int rows_held(const std::vector<T, A>& table, int count) {
    return std::clamp(count, 0, std::max(0, static_cast<int>(table.size()) - 1));
}

// The indices 1..rows_held(table, count), for a range-for.
template <class T, class A>
row_indices held_rows(const std::vector<T, A>& table, int count) {
    return row_indices(rows_held(table, count));
}
