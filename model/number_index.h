// An index from record number to the first 1-based array index holding it: a plain table
// when the numbers are dense (as analysis files number their records), else a hash map.
#pragma once

#include <unordered_map>
#include <vector>

class number_index {
public:
    void clear() {
        dense_.clear();
        sparse_.clear();
        built_ = false;
    }
    bool empty() const { return !built_; }

    // Indexes numbers[1..count]; the first index of a number is kept.
    template <class Records, class NumberOf>
    void build(const Records& records, int last, NumberOf number_of) {
        clear();
        if (last < 1) return;
        built_ = true;
        int low = number_of(records[1]), high = low;
        for (int i = 2; i <= last; ++i) {
            const int n = number_of(records[i]);
            if (n < low) low = n;
            if (n > high) high = n;
        }
        if (low >= 0 && high <= 4 * last + 1024) {
            dense_.assign(static_cast<std::size_t>(high) + 1, 0);
            for (int i = last; i >= 1; --i) dense_[number_of(records[i])] = i;
        } else {
            sparse_.reserve(static_cast<std::size_t>(last));
            for (int i = 1; i <= last; ++i) sparse_.emplace(number_of(records[i]), i);
        }
    }

    // The indexed position of a number, 0 when it has none.
    int find(int number) const {
        if (!dense_.empty()) {
            return number >= 0 && number < static_cast<int>(dense_.size()) ? dense_[number] : 0;
        }
        const auto hit = sparse_.find(number);
        return hit == sparse_.end() ? 0 : hit->second;
    }

private:
    std::vector<int> dense_;
    std::unordered_map<int, int> sparse_;
    bool built_ = false;
};
